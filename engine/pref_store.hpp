#pragma once
// The app's persistent key-value store: 32-bit ints, 32-bit floats and strings under string keys,
// kept in one SQLite file in the data directory.
//
// Reads and writes work on an in-memory copy loaded when the store opens, so they cost a hash
// lookup and never touch the disk. Writes are visible at once and are remembered as pending
// changes; commit() writes all of them in one transaction. The World commits at the end of every
// frame and when the app pauses or quits, so the file always holds whole frames.
//
// Not thread-safe: the store belongs to the main loop like the rest of the World.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/log.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefType { Int, Float, String };

/// "int", "float" or "string", as log lines name the types.
std::string_view prefTypeName(PrefType type);

class PrefStore {
 public:
  /// Opens or creates the store file. A file that was read and shown to be damaged, not a
  /// database or another program's database is moved aside to "<file>.corrupt-<n>" and a fresh
  /// store starts. A file that cannot be reached (no access, an I/O error, a link to nothing, a
  /// linked journal, a newer schema) is left alone and the store works in memory only; a
  /// read-only but readable file is read and then kept in memory only. Every such case is logged
  /// as an error and counts as a save failure (see failure()).
  /// `log` must outlive the store (the destructor's commit may report a failure).
  PrefStore(std::filesystem::path file, Log& log);
  /// Commits what is pending.
  ~PrefStore();

  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  /// Absent keys read 0, 0.0f and "". A key of another type reads the same default and logs a
  /// warning naming the key and both types.
  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;

  /// A write replaces the key's value and type. Writing the value a key already holds is no
  /// change and leaves nothing pending.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  /// The stored type, or nothing for an absent key (the scenario runner compares in it).
  std::optional<PrefType> typeOf(std::string_view key) const;
  std::size_t size() const { return values_.size(); }

  void deleteKey(std::string_view key);
  void deleteAll();

  /// Writes every change since the last commit in one transaction; no SQL at all when nothing
  /// changed. A failed commit is rolled back, logged, and its changes stay pending for the next;
  /// it sets failure() and tells the failure listeners. False when the writes are not stored.
  bool commit();
  /// Commits, then moves the journal into the main file with fsync, so everything written so far
  /// survives a power cut. True when every write is durably stored.
  bool flush();

  /// Why writes are not being stored: empty while every commit works; set by a failed commit
  /// (cleared by the next one that works) and, for good, when the store runs in memory only.
  const std::string& failure() const { return failure_; }
  bool failing() const { return !failure_.empty(); }
  /// How many commits (or flushes) have failed since the store opened.
  int failedCommits() const { return failedCommits_; }
  /// Called with the reason whenever saving starts failing (the first failure after one that
  /// worked, or the first write in memory-only mode). Returns an id for removeFailureListener.
  int addFailureListener(std::function<void(const std::string&)> listener);
  void removeFailureListener(int id);
  /// Keys written or deleted since the last commit, plus one for a pending deleteAll().
  std::size_t pendingChanges() const { return dirty_.size() + (clearPending_ ? 1 : 0); }

  /// False when the store could not open any file and keeps its values in memory only.
  bool persistent() const { return db_ != nullptr; }
  /// Why the store keeps its values in memory only (empty while it is persistent).
  const std::string& memoryOnlyReason() const { return memoryOnlyReason_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  // Heterogeneous lookup so that string_view keys need no temporary std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  // Opening, in order: open the file, check it is ours (or new), set it up, load it.
  enum class OpenResult { Ok, NotOurs, Busy, Failed, ReadOnly };
  OpenResult openFile(std::string& why);
  OpenResult loadAll(std::string& why);
  void closeDb();
  std::filesystem::path moveAside();

  template <typename T>
  T read(std::string_view key, PrefType wanted) const;
  void write(std::string_view key, Value value);
  void markDirty(std::string_view key);
  bool writePending(std::string& why);
  void reportFailure(const std::string& reason);
  void goMemoryOnly(std::string reason);

  std::filesystem::path file_;
  Log& log_;
  std::optional<std::string> foundBytes_;  // the file as found, while opening (see moveAside)
  ValueMap values_;
  KeySet dirty_;                  // written or deleted since the last commit
  bool clearPending_ = false;     // deleteAll() since the last commit: the table is emptied first
  std::string failure_;           // see failure()
  std::string memoryOnlyReason_;  // why the store keeps its values in memory only
  int failedCommits_ = 0;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> failureListeners_;
  int nextListenerId_ = 1;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commitTx_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

/// Flushes the store and returns an empty string when every write is stored, else a sentence for
/// the player ("preferences were not saved: ..."); apps print it and exit non-zero.
std::string unsavedPrefsProblem(PrefStore& prefs);
/// A failure listener for apps: prints the reason on stderr as it happens.
void printPrefFailure(const std::string& reason);

}  // namespace engine
