#pragma once
// The career save file "data.json" in the app's data directory, and the rules by which each of the
// record's three holders reads and writes it. Every holder owns its own `GameData` copy and reads
// the file itself; there is no merging, the last writer wins.
//
//   Holder               Read                                          Write
//   CarGameManager       missing file: logs "Unable to read the save   after every change in the menu
//   (career menu)        data, file does not exist", takes a new       or the paint shop
//                        empty record; damaged file: logs the reason,
//                        keeps the copy it had
//   RaceUI (race)        as CarGameManager                             at race completion, next level,
//                                                                      sound/music toggles; re-reads
//                                                                      the file after each save
//   CareerSoundManager   starts from a new empty record, then takes    never (asserts)
//   (persistent)         the file's record; missing file: no log;
//                        damaged file: logs the reason, stays empty
//
// A damaged file is left in place and its bytes are copied aside to numbered evidence copies
// "data.json.bad-1", "-2", ... (at most kMaxDamagedCopies, the oldest dropped; the same damage is
// copied once however many holders read it). A save never replaces a file that could not be read
// as a record unless its bytes were copied aside first; one whose bytes cannot be read at all is
// not replaced (the save is refused and logged). Damaged means anything that is not a whole
// career record: text that is not JSON, valid JSON without "gameData" or without the keys every
// career holds (coins, cars, the per-level lists), a key twice in one object, bytes after the
// record, wrong value types, numbers out of range, nesting or size beyond the record's. A file larger than
// any record is not read at all; a save moves it aside whole (renamed to the next evidence copy) instead of
// copying it. Saves go through the engine's atomic write: a crash during a save leaves the previous file
// whole. A "data.json" that is a link has its target replaced (the link stays); a link to nothing is not
// written through.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "career/save/game_data.hpp"

namespace engine {
class Files;
}

namespace career {

enum class SaveHolder { CarGameManager, RaceUI, CareerSoundManager };

enum class ReadOutcome {
  Loaded,   // the holder's copy is the file's record
  Missing,  // no file: the copy is a new empty record
  Damaged,  // unreadable or not a career record: the copy is as the holder's rule says
};

class CareerSave {
 public:
  static constexpr std::string_view kFileName = "data.json";
  /// Evidence copies are this name followed by "-<n>", n counting up from 1.
  static constexpr std::string_view kDamagedCopyName = "data.json.bad";
  static constexpr int kMaxDamagedCopies = 5;
  /// "data.json.bad-<n>".
  static std::string damagedCopyName(int n);

  /// `files` is the world's data directory and outlives this object.
  CareerSave(const engine::Files& files, SaveHolder holder) : files_(files), holder_(holder) {}

  SaveHolder holder() const { return holder_; }
  /// Where the file lives (the menu logs it at start).
  std::filesystem::path path() const;
  bool exists() const;

  /// Replaces `data` with the file's record following the holder's rule above.
  ReadOutcome ReadJsonData(GameData& data) const;

  /// Writes `data` whole over the file. False, with the reason logged and the previous file
  /// untouched, when it cannot be written or the file is read-only for the run. Every outcome is
  /// reported to the data directory's save status (Files::saves()), so a run whose last save
  /// failed fails as a whole. For RaceUI a successful save is followed by a read.
  [[nodiscard]] bool SaveJsonData(GameData& data) const;

  /// First-run step: deletes a stale file left from an earlier install, logging "Delete File".
  /// Returns false only when a file was there and could not be removed.
  bool deleteStaleFile() const;

 private:
  /// Makes sure these bytes of a damaged file are kept in an evidence copy; false when not.
  bool keepDamagedCopy(const std::string& bytes) const;
  /// Before a save: true when the file in place may be replaced (absent, a record, or damaged
  /// with its bytes kept aside); otherwise false with the reason in `why`.
  bool mayReplaceCurrentFile(std::string& why) const;
  /// Larger than any record (see kMaxSaveFileBytes): never read into memory.
  bool oversized() const;
  std::vector<int> damagedCopies() const;
  int newestDamagedCopy() const;
  void dropOldDamagedCopies(int newest) const;

  const engine::Files& files_;
  SaveHolder holder_;
};

}  // namespace career
