#include "engine/pref_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/files.hpp"

namespace engine {

namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(std::int32_t), "prefs store ints as 32-bit values");

namespace {

// "TRDP" in the database header marks a file as our preference store.
constexpr std::int32_t kApplicationId = 0x54524450;
constexpr int kSchemaVersion = 1;
// How long an open or commit waits for a lock held by another connection before giving up.
constexpr int kBusyTimeoutMs = 1000;

// Durability: WAL journal with synchronous=NORMAL. A commit appends its pages to the WAL with
// write() before COMMIT returns, so once commit() is back the data is in the kernel and survives
// the process being killed at any instant; a kill mid-commit leaves a WAL tail without a commit
// frame, which SQLite ignores on the next open. What NORMAL gives up is the fsync per commit, so
// a power cut or kernel crash may lose the last frames (never the file's consistency). We commit
// up to once per frame, and an fsync every frame would cost far more than the frame on phone
// flash. Closing the store checkpoints the WAL with fsync, so a clean quit is fully durable.
constexpr const char* kPragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    // "int", "float" or "string". Checked by the loader, which skips a bad row, rather than by a
    // CHECK constraint, which quick_check would report as damage to the whole file.
    " type TEXT NOT NULL,"
    " value"  // no declared type: no affinity, so SQLite never converts "007" or -0.0
    ") WITHOUT ROWID;";

std::string quotedPath(const fs::path& path) { return "\"" + path.string() + "\""; }
std::string quotedKey(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::string errorText(sqlite3* db, int rc) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// Steps a statement that returns no rows and resets it for the next use.
bool run(sqlite3* db, sqlite3_stmt* stmt, std::string& why) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) why = errorText(db, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

PrefType typeOfValue(std::size_t variantIndex) {
  switch (variantIndex) {
    case 0:
      return PrefType::Int;
    case 1:
      return PrefType::Float;
    default:
      return PrefType::String;
  }
}

std::optional<PrefType> parseType(std::string_view text) {
  if (text == "int") return PrefType::Int;
  if (text == "float") return PrefType::Float;
  if (text == "string") return PrefType::String;
  return std::nullopt;
}

bool pathExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// What a path that is there but not a regular file is, for the log; empty for a regular file.
std::string notAFile(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (fs::is_regular_file(status)) return {};
  if (fs::is_directory(status)) return std::string("a directory: ") + std::strerror(EISDIR);
  if (fs::is_fifo(status)) return "a FIFO";
  return "a device or socket";
}

// Reads the file (up to `limit` bytes) and its journal with plain reads; false with the reason on
// an error. Opened without blocking and checked to be regular files, so a FIFO cannot hang it.
bool readsWhole(const fs::path& file, std::string& why, std::size_t limit = SIZE_MAX) {
  for (const fs::path& path : {file, fs::path(file.string() + "-wal")}) {
    if (path != file && !pathExists(path)) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      why = path.filename().string() + ": " + std::strerror(errno);
      return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      why = path.filename().string() + ": not a regular file";
      ::close(fd);
      return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char buffer[65536];
    std::size_t total = 0;
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = path.filename().string() + ": " + std::strerror(errno);
        ::close(fd);
        return false;
      }
      total += static_cast<std::size_t>(n);
      if (total >= limit) break;
    }
    ::close(fd);
  }
  return true;
}

// Before SQLite opens the file: it must be reachable without following a link to nowhere (SQLite
// would create the store wherever the link points) or a linked journal (its writes would land
// wherever that points), it and its journal must be regular files (SQLite would block on a FIFO
// and fail on a directory only after its first writes), and its first bytes must be readable, so
// that an access or I/O error is never taken for damage.
bool reachable(const fs::path& file, std::string& why) {
  std::error_code ec;
  const auto linkStatus = fs::symlink_status(file, ec);
  if (fs::is_symlink(linkStatus) && !fs::exists(fs::status(file, ec))) {
    why = "it is a link to nothing; no store is created where it points";
    return false;
  }
  for (const char* sidecar : {"-wal", "-shm"}) {
    const fs::path path = file.string() + sidecar;
    const auto status = fs::symlink_status(path, ec);
    if (fs::is_symlink(status)) {
      why = std::string("its ") + sidecar + " file is a link";
      return false;
    }
    if (fs::exists(status)) {
      if (const std::string what = notAFile(path); !what.empty()) {
        why = std::string("its ") + sidecar + " file is not a regular file but " + what;
        return false;
      }
    }
  }
  if (!fs::exists(linkStatus)) return true;  // a new store
  if (const std::string what = notAFile(file); !what.empty()) {
    why = "it is not a store file but " + what;
    return false;
  }
  // The first bytes (the header) at least must be readable.
  return readsWhole(file, why, 100);
}

// The store file's bytes as found, before SQLite touches it (opening switches the journal mode,
// which rewrites the header), so that a damaged file moved aside is kept exactly as it was.
// Nothing for a file too large to hold or one that cannot be read.
std::optional<std::string> bytesAsFound(const fs::path& file) {
  constexpr std::size_t kMaxEvidenceBytes = 64 * 1024 * 1024;
  if (!pathExists(file)) return std::nullopt;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > kMaxEvidenceBytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || bytes.size() > kMaxEvidenceBytes) {
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}
}  // namespace

std::string_view prefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "unknown";
}

// ---------------------------------------------------------------------------------------------
// Opening

PrefStore::PrefStore(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
  std::string why;
  if (!reachable(file_, why)) {
    goMemoryOnly("cannot use " + quotedPath(file_) + " (" + why + "); left it as it is");
    return;
  }
  foundBytes_ = bytesAsFound(file_);
  OpenResult result = openFile(why);
  if (result == OpenResult::NotOurs) {
    closeDb();
    values_.clear();
    dirty_.clear();
    // A read that failed once (EIO) makes an intact file look damaged: look again, and read every
    // byte ourselves, before judging it. Only a file read whole and still refused is moved.
    std::string again;
    result = openFile(again);
    if (result == OpenResult::NotOurs && !readsWhole(file_, again)) result = OpenResult::Failed;
    if (result != OpenResult::NotOurs) {
      if (result != OpenResult::Ok) why = again;
      log_.warning("PrefStore: reading " + quotedPath(file_) + " failed once (" + why + ")");
    }
  }
  if (result == OpenResult::ReadOnly) {
    // Readable but not writable: the player's values are shown, changes cannot be kept.
    closeDb();
    dirty_.clear();
    goMemoryOnly(quotedPath(file_) + " is read-only; its " + std::to_string(values_.size()) +
                 " values were read, changes will not be saved");
    return;
  }
  if (result == OpenResult::NotOurs) {
    closeDb();
    values_.clear();
    dirty_.clear();
    const fs::path aside = moveAside();
    foundBytes_.reset();
    if (aside.empty()) {
      goMemoryOnly(quotedPath(file_) + " is not a usable preference store (" + why +
                   ") and could not be moved aside");
      return;
    }
    log_.error("PrefStore: " + quotedPath(file_) + " is not a usable preference store (" + why +
               "); moved it to " + quotedPath(aside) + " and started a fresh store");
    result = openFile(why);
  }
  if (result != OpenResult::Ok) {
    closeDb();
    values_.clear();
    dirty_.clear();
    goMemoryOnly("cannot open " + quotedPath(file_) + " (" + why + "); left it as it is");
  }
  foundBytes_.reset();
}

PrefStore::~PrefStore() {
  flush();
  closeDb();
}

void PrefStore::goMemoryOnly(std::string reason) {
  memoryOnlyReason_ = std::move(reason);
  log_.error("PrefStore: " + memoryOnlyReason_ +
             "; keeping preferences in memory only, they will not be saved");
}

PrefStore::OpenResult PrefStore::openFile(std::string& why) {
  const bool existed = pathExists(file_);
  // Damage shows as one of these codes at the first read of bytes that were read whole; anything
  // else (no access, I/O errors, a full disk, a missing directory) is not the file's fault, so it
  // is left where it is. A failed system call behind a "corrupt" verdict (a page read that hit
  // EIO) is an I/O error too.
  const auto classify = [&](int rc) {
    if (db_ && sqlite3_system_errno(db_) != 0) return OpenResult::Failed;
    switch (rc & 0xff) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
      case SQLITE_ERROR:  // ours, but without our table
        return existed ? OpenResult::NotOurs : OpenResult::Failed;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return OpenResult::Busy;
      default:
        return OpenResult::Failed;
    }
  };
  const auto fail = [&](int rc) {
    why = errorText(db_, rc);
    return classify(rc);
  };

  int rc = sqlite3_open_v2(file_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // One-value queries on fixed SQL text; the first one is where a garbage file is noticed.
  const auto queryInt = [&](const char* sql, std::int64_t& out) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(stmt);
      if (code == SQLITE_ROW) {
        out = sqlite3_column_int64(stmt, 0);
        code = SQLITE_OK;
      }
    }
    if (code != SQLITE_OK) why = errorText(db_, code);
    sqlite3_finalize(stmt);
    return code;
  };

  std::int64_t applicationId = 0;
  if ((rc = queryInt("PRAGMA application_id", applicationId)) != SQLITE_OK) return classify(rc);
  // Keys come back byte for byte as this app writes them, in UTF-8. A file that keeps its text in
  // UTF-16 (fixed in its header, even while empty) would hand them back re-encoded, and every key
  // written would read as absent on the next start.
  {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA encoding", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const auto* text =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : nullptr;
    const std::string encoding = text ? text : "";
    if (rc != SQLITE_ROW) why = errorText(db_, rc);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return classify(rc);
    if (encoding != "UTF-8") {
      why = "it keeps its text as " + encoding + ", not the UTF-8 this app writes";
      return OpenResult::NotOurs;
    }
  }
  const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  if (applicationId == kApplicationId) {
    // A newer app's store is not ours to read or to replace: leave it for that version.
    std::int64_t version = 0;
    if ((rc = queryInt("PRAGMA user_version", version)) != SQLITE_OK) return classify(rc);
    if (version > kSchemaVersion) {
      why = "it was written by a newer version of the app (schema " + std::to_string(version) +
            ", this one reads up to " + std::to_string(kSchemaVersion) + ")";
      return OpenResult::Failed;
    }
  } else {
    std::int64_t objects = 0;
    if ((rc = queryInt("SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK) return classify(rc);
    if (applicationId != 0 || objects != 0) {
      why = "it is another program's database";
      return OpenResult::NotOurs;
    }
    // An empty database (new or zero-length file): make it ours.
    const std::string init = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(kApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; " +
                             kCreateSchema + " COMMIT;";
    if ((rc = sqlite3_exec(db_, init.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
      why = errorText(db_, rc);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return classify(rc) == OpenResult::Busy ? OpenResult::Busy : OpenResult::Failed;
    }
  }
  if (!readOnly && (rc = sqlite3_exec(db_, kPragmas, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);

  // The store is small, so a structural check at every start is cheap and catches damage that a
  // plain read of the table would not notice (broken pages past the ones the read touches).
  {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string verdict;
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      verdict = text ? text : "";
    } else {
      why = errorText(db_, rc);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return classify(rc);
    if (verdict != "ok") {
      std::replace(verdict.begin(), verdict.end(), '\n', ' ');
      if (verdict.size() > 200) verdict = verdict.substr(0, 200) + "...";
      // Pages that could not be read say nothing about the file's content.
      const bool unreadable = sqlite3_system_errno(db_) != 0 ||
                              verdict.find("unable to read") != std::string::npos ||
                              verdict.find("I/O error") != std::string::npos;
      why = (unreadable ? "cannot read it whole: " : "damaged: ") + verdict;
      return unreadable ? OpenResult::Failed : OpenResult::NotOurs;
    }
  }

  // Ours only with our table exactly as we create it and nothing beside it: another column, a
  // constraint or a trigger could refuse every write, and each commit would fail for good.
  {
    std::string expected = kCreateSchema;
    constexpr std::string_view kIfNotExists = "CREATE TABLE IF NOT EXISTS";
    expected.replace(0, kIfNotExists.size(), "CREATE TABLE");  // SQLite keeps the text without it
    if (!expected.empty() && expected.back() == ';') expected.pop_back();
    sqlite3_stmt* stmt = nullptr;
    int objects = 0;
    bool same = true;
    rc = sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_schema", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++objects;
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        same = same && sql && expected == sql;
      }
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) why = errorText(db_, rc);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return classify(rc);
    if (objects != 1 || !same) {
      why = "its table is not the one this app writes";
      return OpenResult::NotOurs;
    }
  }

  if (const OpenResult loaded = loadAll(why); loaded != OpenResult::Ok) return loaded;
  if (readOnly) return OpenResult::ReadOnly;

  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commitTx_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const auto& [stmt, sql] : statements) {
    if ((rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)) != SQLITE_OK) {
      return fail(rc);
    }
  }
  return OpenResult::Ok;
}

PrefStore::OpenResult PrefStore::loadAll(std::string& why) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    why = errorText(db_, rc);
    if ((rc & 0xff) == SQLITE_BUSY) return OpenResult::Busy;
    return sqlite3_system_errno(db_) != 0 || (rc & 0xff) == SQLITE_IOERR ? OpenResult::Failed
                                                                         : OpenResult::NotOurs;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // Keys and strings are taken byte for byte with their lengths (they may hold NULs).
    const auto* keyData = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0));
    std::string key(keyData ? keyData : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const auto type = parseType(typeText ? typeText : "");
    const int storage = sqlite3_column_type(stmt, 2);
    // A row we cannot read is left out, and deleted from the file by the next commit.
    const auto skip = [&](std::string_view what) {
      log_.warning("PrefStore: skipped key " + quotedKey(key) + " in " + quotedPath(file_) + ": " +
                   std::string(what) + "; it reads as absent");
      dirty_.insert(key);
    };
    if (!type) {
      skip("unknown type");
      continue;
    }
    switch (*type) {
      case PrefType::Int: {
        const std::int64_t v = sqlite3_column_int64(stmt, 2);
        if (storage != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
          skip("not a 32-bit int");
          continue;
        }
        values_.insert_or_assign(std::move(key), Value(static_cast<std::int32_t>(v)));
        break;
      }
      case PrefType::Float:
        // SQLite stores a NaN as NULL, so NULL reads back as NaN.
        if (storage == SQLITE_NULL) {
          values_.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
        } else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
          values_.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(stmt, 2))));
        } else {
          skip("not a number");
        }
        break;
      case PrefType::String: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 2));
        values_.insert_or_assign(
            std::move(key),
            Value(std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)))));
        break;
      }
    }
  }
  if (rc != SQLITE_DONE) why = errorText(db_, rc);
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) return OpenResult::Ok;
  values_.clear();
  dirty_.clear();
  if ((rc & 0xff) == SQLITE_BUSY) return OpenResult::Busy;
  return sqlite3_system_errno(db_) != 0 || (rc & 0xff) == SQLITE_IOERR ? OpenResult::Failed
                                                                       : OpenResult::NotOurs;
}

void PrefStore::closeDb() {
  for (sqlite3_stmt** stmt : {&begin_, &commitTx_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  // Closing the last connection checkpoints the WAL into the main file and removes it.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Renames the file (and its WAL and shared-memory sidecars, which belong to it) to the first free
// "<file>.corrupt-<n>". Nothing is deleted, so the player's data can still be looked at.
fs::path PrefStore::moveAside() {
  for (int n = 1; n < 10000; ++n) {
    const fs::path aside = file_.string() + ".corrupt-" + std::to_string(n);
    if (pathExists(aside)) continue;
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) return {};
    for (const char* sidecar : {"-wal", "-shm"}) {
      const fs::path from = file_.string() + sidecar;
      if (pathExists(from)) fs::rename(from, aside.string() + sidecar, ec);
    }
    // The checks opened the file read-write, which may have changed its header: the evidence
    // copy gets back the bytes that were there before.
    if (foundBytes_) {
      const auto now = bytesAsFound(aside);
      std::string why;
      if ((!now || *now != *foundBytes_) && !Files::writeFileAtomically(aside, *foundBytes_, &why))
        log_.warning("PrefStore: " + quotedPath(aside) + " may differ from the damaged file (" + why + ")");
    }
    return aside;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Reads and writes (memory only)

template <typename T>
T PrefStore::read(std::string_view key, PrefType wanted) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return T{};
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  log_.warning("PrefStore: key " + quotedKey(key) + " holds " +
               std::string(prefTypeName(typeOfValue(it->second.index()))) + ", read as " +
               std::string(prefTypeName(wanted)) + "; using the default");
  return T{};
}

int PrefStore::getInt(std::string_view key) const { return read<std::int32_t>(key, PrefType::Int); }
float PrefStore::getFloat(std::string_view key) const { return read<float>(key, PrefType::Float); }
std::string PrefStore::getString(std::string_view key) const {
  return read<std::string>(key, PrefType::String);
}

void PrefStore::setInt(std::string_view key, int value) {
  write(key, Value(static_cast<std::int32_t>(value)));
}
void PrefStore::setFloat(std::string_view key, float value) { write(key, Value(value)); }
void PrefStore::setString(std::string_view key, std::string_view value) {
  write(key, Value(std::string(value)));
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PrefType> PrefStore::typeOf(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return typeOfValue(it->second.index());
}

void PrefStore::write(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Floats compare by bits so that a NaN written again, or -0 over +0, is judged correctly.
    const bool same =
        it->second.index() == value.index() &&
        (std::holds_alternative<float>(value) ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                                                    std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                                              : it->second == value);
    if (same) return;
    it->second = std::move(value);
  }
  markDirty(key);
}

void PrefStore::markDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  markDirty(key);
}

void PrefStore::deleteAll() {
  // An empty store with nothing pending matches the file already.
  if (values_.empty() && dirty_.empty()) return;
  values_.clear();
  dirty_.clear();
  clearPending_ = true;
}

// ---------------------------------------------------------------------------------------------
// Commit

bool PrefStore::commit() {
  if (dirty_.empty() && !clearPending_) return !failing();
  if (!db_) {
    // In-memory mode: there is nowhere to write, so nothing stays pending, and the writes are lost.
    dirty_.clear();
    clearPending_ = false;
    ++failedCommits_;
    reportFailure(memoryOnlyReason_.empty() ? "the store is in memory only" : memoryOnlyReason_);
    return false;
  }
  std::string why;
  if (writePending(why)) {
    dirty_.clear();
    clearPending_ = false;
    if (failing()) {
      failure_.clear();
      log_.info("PrefStore: saving to " + quotedPath(file_) + " works again");
    }
    return true;
  }
  if (!sqlite3_get_autocommit(db_)) {
    std::string ignored;
    run(db_, rollback_, ignored);
  }
  ++failedCommits_;
  reportFailure("could not save " + std::to_string(pendingChanges()) + " changes to " + quotedPath(file_) +
                " (" + why + "); they stay pending and are retried at the next commit");
  return false;
}

bool PrefStore::flush() {
  if (!commit()) return false;
  if (!db_) return !failing();
  // Moves the journal into the main file and syncs it (the commit itself only wrote the journal).
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  if ((rc & 0xff) == SQLITE_BUSY) {
    // Another connection is reading: the commit is in the journal and a later checkpoint (ours at
    // close, or theirs) moves it; nothing is lost by waiting.
    log_.warning("PrefStore: " + quotedPath(file_) + " is in use elsewhere; its journal is synced later");
    return true;
  }
  ++failedCommits_;
  reportFailure("could not sync " + quotedPath(file_) + " (" + errorText(db_, rc) +
                "); the last changes may not survive a power cut");
  return false;
}

void PrefStore::reportFailure(const std::string& reason) {
  const bool already = failing();
  failure_ = reason;
  if (already) return;  // reported once until saving works again
  log_.error("PrefStore: " + reason);
  // A copy: a listener may remove itself.
  const auto listeners = failureListeners_;
  for (const auto& [id, listener] : listeners) listener(reason);
}

int PrefStore::addFailureListener(std::function<void(const std::string&)> listener) {
  failureListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void PrefStore::removeFailureListener(int id) {
  std::erase_if(failureListeners_, [id](const auto& entry) { return entry.first == id; });
}

void printPrefFailure(const std::string& reason) {
  std::fprintf(stderr, "tridrive: preferences are not being saved: %s\n", reason.c_str());
}

std::string unsavedPrefsProblem(PrefStore& prefs) {
  if (prefs.flush()) return {};
  return "preferences were not saved: " + prefs.failure();
}

bool PrefStore::writePending(std::string& why) {
  if (!run(db_, begin_, why)) return false;
  if (clearPending_ && !run(db_, eraseAll_, why)) return false;
  for (const std::string& key : dirty_) {
    const auto it = values_.find(key);
    sqlite3_stmt* stmt = it == values_.end() ? erase_ : upsert_;
    // Static text: bound values are copied only when SQLite needs them past the step.
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (it != values_.end()) {
      const Value& value = it->second;
      const std::string_view type = prefTypeName(typeOfValue(value.index()));
      sqlite3_bind_text(stmt, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(stmt, 3, *i);
      } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    if (!run(db_, stmt, why)) return false;
  }
  return run(db_, commitTx_, why);
}

}  // namespace engine
