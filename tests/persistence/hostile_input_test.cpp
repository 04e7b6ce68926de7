// The app against what a hostile user or a failing disk hands it, case by case: a prefs store
// that cannot be used never costs the career (a second process holding the store's lock among
// them), a career save that fails fails the run, a path that is not a regular file never hangs
// the app, and numbers out of range are refused rather than wrapped.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "career/save/career_defaults.hpp"
#include "career/save/json_wrapper.hpp"
#include "tests/persistence/fault_run.hpp"

namespace {

namespace fs = std::filesystem;
using tridrive::fault_run::Fault;
using tridrive::fault_run::makeTempDir;
using tridrive::fault_run::Outcome;
using tridrive::fault_run::runWithFault;
using tridrive::fault_run::slurp;

// Long enough for a run that waits out the store's busy timeout; a hang is killed at the limit.
constexpr auto kLimit = std::chrono::seconds(30);

fs::path writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<std::string> app(const fs::path& data, const fs::path& script) {
  return {TRIDRIVE_APP, "--headless", "--script", script.string(), "--data-dir", data.string()};
}

// Scripts of the career runs, in a directory of their own.
struct Scripts {
  fs::path dir = makeTempDir("hostile-scripts");
  // A career that earned the daily gift: 955000 coins on disk.
  fs::path earn = writeFile(dir / "earn.scn",
                            "scene CareerMenu\nframes 2\ncall * CarGameManager.DailyRewardCoins 5000\n"
                            "expect save Coins 955000\nexpect save saved\n");
  // The menu opened on a store that cannot be used: the career as it was, the player told, and a
  // save refused (the file is read-only for the run; the start's own level selection is refused
  // too, so the status is not read before the gift).
  fs::path unusable = writeFile(dir / "unusable.scn",
                                "scene CareerMenu\nframes 2\nexpect text #coinsText \"955000\"\n"
                                "expect active #popup true\n"
                                "call * CarGameManager.DailyRewardCoins 100\nexpect save failing\n"
                                "expect save Coins 955000\n");
  // The next normal start: the same career, no first run.
  fs::path normal = writeFile(dir / "normal.scn",
                              "scene CareerMenu\nframes 2\nexpect text #coinsText \"955000\"\n"
                              "expect pref FirstTime 100\nexpect save saved\n");
  // A gift whose save cannot reach the disk: the script sees it, and the run fails at its end.
  fs::path giftUnsaved = writeFile(dir / "gift.scn",
                                   "scene CareerMenu\nframes 2\ncall * CarGameManager.DailyRewardCoins 5000\n"
                                   "expect save failing\nexpect active #popup true\n");
  ~Scripts() { fs::remove_all(dir); }
};

const Scripts& hostileScripts() {
  static const Scripts s;
  return s;
}

// A second process holding the store's lock: it opens the store, takes an exclusive lock in
// exclusive locking mode (which keeps readers out as well) and waits until it is killed.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& store) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      sqlite3* db = nullptr;
      const bool locked =
          sqlite3_open(store.c_str(), &db) == SQLITE_OK &&
          sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;",
                       nullptr, nullptr, nullptr) == SQLITE_OK;
      const char answer = locked ? 'y' : 'n';
      if (write(ready[1], &answer, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char answer = 'n';
    locked_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool locked() const { return locked_; }
  void release() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool locked_ = false;
};

bool hasFile(const fs::path& dir, const std::string& part) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(part) != std::string::npos) return true;
  return false;
}

void setUserVersion(const fs::path& store, int version) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  const std::string sql = "PRAGMA user_version=" + std::to_string(version);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Ways a prefs store is intact but cannot be used. Each starts from a store and a career that
// earned coins, breaks the store, runs the career menu, and mends the store again.
struct UnusableStore {
  const char* name;
  std::function<void(const fs::path& data)> breakStore;  // may be empty (a shim fault does it)
  Fault fault;                                           // on the run, when set
  bool lockedByAnotherProcess = false;
};

// The store as the earning run left it, kept to put back once a case is done.
void putStoreBack(const fs::path& data, const std::string& bytes) {
  for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
    fs::remove_all(data / name);
  writeFile(data / "prefs.sqlite", bytes);
}

TEST(HostileStores, AStoreThatCannotBeUsedNeverCostsTheCareer) {
  const UnusableStore cases[] = {
      {"locked by another process", {}, {}, true},
      {"no access for this user (chmod 000)", {}, {"openany", -1, "prefs.sqlite", EACCES}},
      {"one read fails (EIO)", {}, {"read", 1, "prefs.sqlite", EIO}},
      {"prefs.sqlite is a directory",
       [](const fs::path& d) {
         fs::remove(d / "prefs.sqlite");
         fs::create_directory(d / "prefs.sqlite");
       },
       {}},
      {"its -wal is a directory",
       [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite-wal"); },
       {}},
      {"prefs.sqlite is a FIFO",
       [](const fs::path& d) {
         fs::remove(d / "prefs.sqlite");
         ASSERT_EQ(mkfifo((d / "prefs.sqlite").c_str(), 0644), 0);
       },
       {}},
      {"its -wal is a FIFO",
       [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "prefs.sqlite-wal").c_str(), 0644), 0); },
       {}},
      {"a newer schema version", [](const fs::path& d) { setUserVersion(d / "prefs.sqlite", 2); }, {}},
  };
  int kept = 0;
  for (const UnusableStore& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = makeTempDir("hostile-store");
    ASSERT_EQ(runWithFault(app(data, hostileScripts().earn), data, {}, kLimit).exitCode, 0);
    const std::string career = slurp(data / "data.json");
    const std::string store = slurp(data / "prefs.sqlite");
    if (c.breakStore) c.breakStore(data);
    std::optional<LockHolder> holder;
    if (c.lockedByAnotherProcess) {
      holder.emplace(data / "prefs.sqlite");
      ASSERT_TRUE(holder->locked());
    }

    const Outcome run = runWithFault(app(data, hostileScripts().unusable), data, c.fault, kLimit);
    holder.reset();
    if (!c.fault.op.empty()) {
      EXPECT_TRUE(run.fired);
    }
    // Every expectation of the script held; the run fails only because nothing could be stored.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("unusable.scn: preferences were not saved"), std::string::npos) << run.err;
    EXPECT_EQ(slurp(data / "data.json"), career) << "the career on disk was changed";
    EXPECT_FALSE(hasFile(data, "data.json.")) << "the career was moved aside";

    putStoreBack(data, store);
    const Outcome next = runWithFault(app(data, hostileScripts().normal), data, {}, kLimit);
    EXPECT_EQ(next.exitCode, 0) << next.err;
    kept += slurp(data / "data.json") == career && next.exitCode == 0;
    fs::remove_all(data);
  }
  std::printf("[ hostile  ] %zu unusable stores, %d careers kept\n", std::size(cases), kept);
}

// A FIFO (or a directory) where a file the app reads at start should be: the app goes on without
// it (settings keep their defaults) or refuses it with exit 2, and never waits for a writer.
TEST(HostileStores, FifosAndDirectoriesNeverHangTheApp) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& data, const fs::path& dir)> make;  // the script to run
    int exitCode;
    const char* says;  // on stderr
  };
  const fs::path dir = makeTempDir("hostile-paths");
  const fs::path plain = writeFile(dir / "plain.scn", "pref int Coins 3\nprint pref Coins\n");
  const auto fifo = [](const fs::path& path) {
    EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
    return path;
  };
  const Case cases[] = {
      {"settings.ini is a FIFO",
       [&](const fs::path& d, const fs::path&) {
         fifo(d / "settings.ini");
         return plain;
       },
       0, ""},
      {"settings.ini is a directory",
       [&](const fs::path& d, const fs::path&) {
         fs::create_directory(d / "settings.ini");
         return plain;
       },
       0, ""},
      {"the script is a FIFO", [&](const fs::path&, const fs::path& s) { return fifo(s / "fifo.scn"); }, 2,
       "FIFO"},
      {"the script is a directory",
       [&](const fs::path&, const fs::path& s) {
         fs::create_directory(s / "folder.scn");
         return s / "folder.scn";
       },
       2, "directory"},
      {"the script is /dev/zero", [](const fs::path&, const fs::path&) { return fs::path("/dev/zero"); }, 2,
       "not a regular file"},
      {"the script is larger than 16 MB",
       [](const fs::path&, const fs::path& s) {
         return writeFile(s / "huge.scn", std::string(16 * 1024 * 1024 + 1, '#'));
       },
       2, "larger than"},
      {"the script is missing", [](const fs::path&, const fs::path& s) { return s / "none.scn"; }, 2,
       "no such file"},
      {"the script starts with a byte-order mark",
       [](const fs::path&, const fs::path& s) {
         return writeFile(s / "bom.scn", "\xEF\xBB\xBFpref int Coins 3\nexpect pref Coins 3\n");
       },
       0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = makeTempDir("hostile-path-data");
    const fs::path scriptDir = makeTempDir("hostile-path-script");
    const fs::path script = c.make(data, scriptDir);
    const Outcome run = runWithFault(app(data, script), data, {}, kLimit);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    if (c.exitCode == 0 && script == plain) {
      EXPECT_EQ(run.out, "Coins = 3\n");
    }
    fs::remove_all(data);
    fs::remove_all(scriptDir);
  }
  fs::remove_all(dir);
}

// Seeds from the command line and for the sweep are whole numbers from 0 to 2^63-1, as the
// script's `seed` verb takes them; anything else is refused with exit 2, never wrapped.
TEST(HostileCommandLines, SeedsOutOfRangeAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {
      {{"--list-scenes", "--seed", "-1"}, 2},
      {{"--list-scenes", "--seed", "18446744073709551616"}, 2},
      {{"--list-scenes", "--seed", "18446744073709551615"}, 2},
      {{"--list-scenes", "--seed", "9223372036854775808"}, 2},
      {{"--list-scenes", "--seed", "1e36"}, 2},
      {{"--list-scenes", "--seed", "+5"}, 2},
      {{"--list-scenes", "--seed", "0x10"}, 2},
      {{"--list-scenes", "--seed", ""}, 2},
      {{"sweep", "--scene", "Marcury", "--races", "1", "--seed", "-1"}, 2},
      {{"sweep", "--scene", "Marcury", "--races", "1", "--seed", "1e36"}, 2},
      {{"--list-scenes", "--seed", "9223372036854775807"}, 0},
      {{"--list-scenes", "--seed", "0"}, 0},
  };
  const fs::path data = makeTempDir("hostile-seed");
  for (const Case& c : cases) {
    std::vector<std::string> argv{TRIDRIVE_APP, "--data-dir", data.string()};
    if (c.args.front() == "sweep") argv = {TRIDRIVE_APP};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(argv.back());
    const Outcome run = runWithFault(argv, data, {}, kLimit);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.exitCode == 2) {
      EXPECT_NE(run.err.find("--seed"), std::string::npos) << run.err;
    }
  }
  fs::remove_all(data);
}

// A career save that fails (each way the disk can fail it) is seen by the script and fails the
// run; the file keeps the career as it was before the gift.
TEST(HostileDisks, AFailedCareerSaveFailsTheRun) {
  const Fault cases[] = {
      {"fsync", -1, "data.json", EIO},  {"write", -1, "data.json", EIO},   {"full", 0, "data.json", 0, 0},
      {"rename", -1, "data.json", EIO}, {"open", -1, "data.json", EACCES},
  };
  for (const Fault& fault : cases) {
    SCOPED_TRACE(fault.op);
    const fs::path data = makeTempDir("hostile-disk");
    ASSERT_EQ(runWithFault(app(data, hostileScripts().earn), data, {}, kLimit).exitCode, 0);
    const std::string career = slurp(data / "data.json");
    const Outcome run = runWithFault(app(data, hostileScripts().giftUnsaved), data, fault, kLimit);
    EXPECT_TRUE(run.fired);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("gift.scn: the save files were not saved: data.json: "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("tridrive: a save failed: data.json: "), std::string::npos) << run.err;
    EXPECT_EQ(slurp(data / "data.json"), career);
    fs::remove_all(data);
  }
}

// Hand-made save files that the JSON library alone would take for a record (or an empty one):
// each is damaged, kept byte for byte in an evidence copy, and never read as the player's career.
TEST(HostileSaveFiles, DuplicateKeysBareRecordsAndTailsAreDamage) {
  const std::string valid = career::writeJsonText(career::JsonWrapper{
      career::defaultGameData({0.5f, 0.5f, 0.5f, 1.0f}, "0123456789ABCDEF0123456789abcdef", 1766472300)});
  const std::string body = valid.substr(0, valid.rfind('}'));  // open at the top level
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"the record followed by an empty duplicate", body + ",\n    \"gameData\": {}\n}\n"},
      {"a duplicate key inside a car",
       [&] {
         std::string t = valid;
         t.insert(t.find("\"carName\""), "\"carName\": \"X\",\n");
         return t;
       }()},
      {"a duplicate coin field",
       [&] {
         std::string t = valid;
         t.insert(t.find("\"Coins\""), "\"Coins\": null,\n");
         return t;
       }()},
      {"an empty record", "{\"gameData\": {}}"},
      {"a record without its cars", "{\"gameData\": {\"Coins\": null, \"levels\": {}}}"},
      {"a record whose levels lack their lists",
       [&] {
         std::string t = valid;
         const auto at = t.find("\"stars\"");
         t.erase(at, t.find('[', at) - at);
         t.insert(at, "\"starz\": ");
         return t;
       }()},
      {"a NUL byte and garbage after the record", valid + std::string(1, '\0') + "garbage"},
      {"text after the record", valid + "x"},
      {"a second record after the first", valid + valid},
  };
  int kept = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = makeTempDir("hostile-file");
    writeFile(data / "data.json", c.text);
    EXPECT_EQ(runWithFault({TRIDRIVE_PROBE, "read", data.string()}, data, {}, kLimit).out, "damaged\n");
    // The menu's save over it first keeps the damaged bytes.
    const Outcome save = runWithFault({TRIDRIVE_PROBE, "save", data.string(), "2"}, data, {}, kLimit);
    EXPECT_EQ(save.exitCode, 0) << save.err;
    EXPECT_EQ(slurp(data / "data.json.bad-1"), c.text) << "the evidence copy differs from the file";
    kept += slurp(data / "data.json.bad-1") == c.text;
    EXPECT_EQ(runWithFault({TRIDRIVE_PROBE, "read", data.string()}, data, {}, kLimit).out, "mark 2\n");
    fs::remove_all(data);
  }
  std::printf("[ hostile  ] %zu hand-made save files, %d kept as evidence\n", std::size(cases), kept);
}

}  // namespace
