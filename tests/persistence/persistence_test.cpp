// The persistence layer under attack: every write, fsync, close, rename and directory fsync of a
// prefs commit (the app running a script) and of a career save (a probe holding the menu's
// record) is failed in turn by a preloaded shim, the disk is filled at many sizes, writers are
// killed in the middle of each write, and reads fail. After each run the store and the file are
// read back cleanly: the run either stored the new state and said so, or said it failed and the
// disk holds a whole state (the last good one, or the new one when only the directory sync
// after the rename failed). Nothing is ever lost, moved aside or claimed as saved when it was not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "career/save/json_wrapper.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/pref_store.hpp"
#include "tests/engine/temp_dir.hpp"
#include "tests/persistence/fault_run.hpp"

namespace {

namespace fs = std::filesystem;
using tridrive::fault_run::Fault;
using tridrive::fault_run::makeTempDir;
using tridrive::fault_run::Outcome;
using tridrive::fault_run::runWithFault;
using tridrive::fault_run::slurp;

// What one target of the persistence layer does: set up the last good state, run the change
// under a fault, read back what the disk holds.
struct Target {
  const char* name;
  const char* match;  // the files the faults act on
  std::function<void(const fs::path&)> setUp;
  std::function<std::vector<std::string>(const fs::path&)> change;
  std::function<std::string(const fs::path&)> readBack;  // "old", "new" or what was found
  const char* failureSays;                               // on stderr when the change failed
  std::function<bool(const Outcome&)> keptInMemory;      // the run still held its change
};

fs::path writeScript(const fs::path& dir, const std::string& name, const std::string& text) {
  const fs::path path = dir / name;
  std::ofstream(path) << text;
  return path;
}

// Written once a process, removed when it exits.
const fs::path& scripts() {
  static const testing_support::TempDir holder("tridrive-fault-scripts");
  static const fs::path dir = [] {
    const fs::path& d = holder.path();
    writeScript(d, "old.scn",
                "pref int Coins 777\npref string Name \"" + std::string(3000, 'o') + "\"\nframes 1\n");
    writeScript(d, "new.scn",
                "pref int Coins 5\npref string Name \"" + std::string(3000, 'n') +
                    "\"\nframes 2\nprint pref Coins\n");
    writeScript(d, "read.scn", "print pref Coins\n");
    return d;
  }();
  return dir;
}

std::vector<std::string> app(const fs::path& data, const char* script) {
  return {TRIDRIVE_APP, "--headless", "--script", (scripts() / script).string(), "--data-dir", data.string()};
}

std::string prefsState(const fs::path& data) {
  const Outcome run = runWithFault(app(data, "read.scn"), data, {});
  for (const auto& entry : fs::directory_iterator(data)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return "moved aside";
  }
  if (run.out == "Coins = 777\n") return "old";
  if (run.out == "Coins = 5\n") return "new";
  return "read back \"" + run.out + "\" " + run.err;
}

std::string saveState(const fs::path& data) {
  const Outcome run = runWithFault({TRIDRIVE_PROBE, "read", data.string()}, data, {});
  if (run.out == "mark 1\n") return "old";
  if (run.out == "mark 2\n") return "new";
  return "read back \"" + run.out + "\"";
}

const Target kPrefs{"prefs commit",
                    "prefs.sqlite",
                    [](const fs::path& d) { ASSERT_EQ(runWithFault(app(d, "old.scn"), d, {}).exitCode, 0); },
                    [](const fs::path& d) { return app(d, "new.scn"); },
                    prefsState,
                    "preferences were not saved",
                    [](const Outcome& run) { return run.out == "Coins = 5\n"; }};

const Target kSave{"career save",
                   "data.json",
                   [](const fs::path& d) {
                     ASSERT_EQ(runWithFault({TRIDRIVE_PROBE, "save", d.string(), "1"}, d, {}).exitCode, 0);
                   },
                   [](const fs::path& d) {
                     return std::vector<std::string>{TRIDRIVE_PROBE, "save", d.string(), "2"};
                   },
                   saveState,
                   "Unable to write the save data",
                   [](const Outcome& run) { return run.exitCode != 4; }};

// Tallies for the summary line each test prints.
struct Tally {
  int faults = 0;
  int kills = 0;
  int lost = 0;
  int reportedButStored = 0;  // the failure came after the new state was in place
};

// One change under one fault, judged: a claimed success must have stored the new state; a
// failure must be reported and leave a whole state behind.
void judge(const Target& target, const Fault& fault, Tally& tally, const Outcome& run, const fs::path& data) {
  const std::string state = target.readBack(data);
  SCOPED_TRACE(std::string(target.name) + ": " + fault.op + " #" + std::to_string(fault.nth) +
               (fault.bytes >= 0 ? " bytes " + std::to_string(fault.bytes) : "") + "; exit " +
               std::to_string(run.exitCode) + "; stderr: " + run.err.substr(0, 400));
  const bool whole = state == "old" || state == "new";
  if (!whole) ++tally.lost;
  EXPECT_TRUE(whole) << state;
  if (run.killed) return;
  if (!target.keptInMemory(run)) ++tally.lost;
  EXPECT_TRUE(target.keptInMemory(run)) << "the change was not kept in memory: " << run.out;
  if (run.exitCode == 0) {
    if (state != "new") ++tally.lost;
    EXPECT_EQ(state, "new") << "success was claimed for a change that was not stored";
  } else {
    EXPECT_NE(run.err.find(target.failureSays), std::string::npos) << "the failure was not reported";
    if (state == "new") ++tally.reportedButStored;
  }
}

// Fails each matching call of `op` in turn (up to `limit` of them).
Tally failEachCall(const Target& target, const std::string& op, int error, int limit = 40) {
  Tally tally;
  const fs::path data = makeTempDir("fault-data");
  target.setUp(data);
  const Outcome counting = runWithFault(target.change(data), data, {op, 0, target.match, error});
  const long calls = std::min<long>(counting.calls, limit);
  for (long nth = 1; nth <= calls; ++nth) {
    fs::remove_all(data);
    fs::create_directory(data);
    target.setUp(data);
    const Fault fault{op, nth, target.match, error};
    const Outcome run = runWithFault(target.change(data), data, fault);
    EXPECT_TRUE(run.fired) << op << " #" << nth << " was never reached";
    ++tally.faults;
    judge(target, fault, tally, run, data);
  }
  fs::remove_all(data);
  std::printf(
      "[ faults   ] %s, %s: %ld calls, %d faults injected, %d reported after the new state was in place, "
      "%d lost\n",
      target.name, op.c_str(), counting.calls, tally.faults, tally.reportedButStored, tally.lost);
  return tally;
}

class Persistence : public ::testing::TestWithParam<const Target*> {};

TEST_P(Persistence, EachWriteFsyncCloseRenameAndDirectorySyncFailsInTurn) {
  const Target& target = *GetParam();
  int faults = 0;
  int lost = 0;
  bool any = false;
  for (const auto& [op, error] : std::vector<std::pair<std::string, int>>{{"write", EIO},
                                                                          {"fsync", EIO},
                                                                          {"close", EIO},
                                                                          {"rename", EIO},
                                                                          {"dirsync", EIO},
                                                                          {"open", EACCES}}) {
    const Tally t = failEachCall(target, op, error);
    faults += t.faults;
    lost += t.lost;
    any = any || t.faults > 0;
  }
  EXPECT_TRUE(any);
  EXPECT_EQ(lost, 0);
  RecordProperty("faults", faults);
}

TEST_P(Persistence, AFullDiskAtAnySizeLosesNothing) {
  const Target& target = *GetParam();
  Tally tally;
  const fs::path data = makeTempDir("fault-full");
  for (long long bytes : {0LL, 1LL, 17LL, 100LL, 512LL, 1000LL, 4096LL, 5000LL, 8192LL, 12000LL, 32768LL,
                          70000LL, 150000LL, 200100LL}) {
    fs::remove_all(data);
    fs::create_directory(data);
    target.setUp(data);
    Fault fault{"full", 0, target.match, 0, bytes};
    const Outcome run = runWithFault(target.change(data), data, fault);
    if (!run.fired) continue;  // it all fitted
    ++tally.faults;
    judge(target, fault, tally, run, data);
  }
  fs::remove_all(data);
  std::printf("[ faults   ] %s, full disk: %d runs ran out of room, %d lost\n", target.name, tally.faults,
              tally.lost);
  EXPECT_GT(tally.faults, 3);
  EXPECT_EQ(tally.lost, 0);
}

// SIGKILL at each write (half written), fsync, close, rename and directory sync the change makes.
TEST_P(Persistence, AKillAtEachStepLeavesAWholeState) {
  const Target& target = *GetParam();
  Tally tally;
  const fs::path data = makeTempDir("fault-kill");
  for (const char* op : {"write", "fsync", "close", "rename", "dirsync"}) {
    fs::remove_all(data);
    fs::create_directory(data);
    target.setUp(data);
    const long calls = runWithFault(target.change(data), data, {op, 0, target.match}).calls;
    for (long nth = 1; nth <= std::min<long>(calls, 40); ++nth) {
      fs::remove_all(data);
      fs::create_directory(data);
      target.setUp(data);
      Fault fault{op, nth, target.match};
      fault.stall = true;
      const Outcome run = runWithFault(target.change(data), data, fault);
      ASSERT_TRUE(run.killed) << op << " #" << nth << " did not stall";
      ++tally.kills;
      judge(target, fault, tally, run, data);
      // A new run after the kill works and stores the change.
      const Outcome after = runWithFault(target.change(data), data, {});
      EXPECT_EQ(after.exitCode, 0) << after.err;
      EXPECT_EQ(target.readBack(data), "new");
    }
  }
  fs::remove_all(data);
  std::printf("[ faults   ] %s: %d kills, %d lost\n", target.name, tally.kills, tally.lost);
  EXPECT_GT(tally.kills, 0);
  EXPECT_EQ(tally.lost, 0);
}

// A read that fails (EIO) while the store or the file is opened leaves it where it is: the store
// is never moved aside, the career file never replaced unseen.
TEST_P(Persistence, AFailedReadNeverCostsTheStoredState) {
  const Target& target = *GetParam();
  Tally tally;
  const fs::path data = makeTempDir("fault-read");
  target.setUp(data);
  const long reads = runWithFault(target.change(data), data, {"read", 0, target.match}).calls;
  for (long nth = 1; nth <= std::min<long>(reads, 40); ++nth) {
    fs::remove_all(data);
    fs::create_directory(data);
    target.setUp(data);
    const Fault fault{"read", nth, target.match, EIO};
    const Outcome run = runWithFault(target.change(data), data, fault);
    ++tally.faults;
    judge(target, fault, tally, run, data);
  }
  fs::remove_all(data);
  std::printf("[ faults   ] %s: %ld reads, %d failed in turn, %d lost\n", target.name, reads, tally.faults,
              tally.lost);
  EXPECT_GT(tally.faults, 0);
  EXPECT_EQ(tally.lost, 0);
}

INSTANTIATE_TEST_SUITE_P(Layer, Persistence, ::testing::Values(&kPrefs, &kSave), [](const auto& info) {
  return std::string(info.param == &kPrefs ? "Prefs" : "CareerSave");
});

// A store that can be read but not written (the open for writing is refused) shows the player's
// values; the writes of the run are reported as not saved and the file keeps its values.
TEST(PersistencePrefs, AReadOnlyStoreIsReadAndItsWritesReportedUnsaved) {
  const fs::path data = makeTempDir("fault-readonly");
  kPrefs.setUp(data);
  const Fault readOnly{"open", 1, "prefs.sqlite", EACCES};
  const Outcome read = runWithFault(app(data, "read.scn"), data, readOnly);
  EXPECT_TRUE(read.fired);
  EXPECT_EQ(read.out, "Coins = 777\n") << read.err;
  const Outcome write = runWithFault(app(data, "new.scn"), data, readOnly);
  EXPECT_EQ(write.exitCode, 1);
  EXPECT_NE(write.err.find("read-only"), std::string::npos) << write.err;
  EXPECT_EQ(prefsState(data), "old");
  fs::remove_all(data);
}

// A store without access (as after chmod 000) is left alone: no fresh store replaces it, the
// run says its writes were not saved, and the values are there once access is back.
TEST(PersistencePrefs, AStoreWithoutAccessIsLeftAloneAndTheRunFails) {
  const fs::path data = makeTempDir("fault-noaccess");
  kPrefs.setUp(data);
  const std::string before = slurp(data / "prefs.sqlite");
  const Outcome run = runWithFault(app(data, "new.scn"), data, {"openany", -1, "prefs.sqlite", EACCES});
  EXPECT_TRUE(run.fired);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(slurp(data / "prefs.sqlite"), before);
  EXPECT_EQ(prefsState(data), "old");
  fs::remove_all(data);
}

// The career file whose bytes cannot be read is not replaced: the save is refused and says why.
// Every read of the file fails (an I/O error), or every open (no access, as after chmod 000): the
// holder cannot read it, so the save must not replace it.
TEST(PersistenceSave, AFileThatCannotBeReadIsNotReplaced) {
  for (const Fault& fault :
       {Fault{"read", -1, "data.json", EIO}, Fault{"openany", -1, "data.json", EACCES}}) {
    SCOPED_TRACE(fault.op);
    const fs::path data = makeTempDir("fault-unreadable");
    kSave.setUp(data);
    const Outcome refused = runWithFault({TRIDRIVE_PROBE, "save", data.string(), "2"}, data, fault);
    EXPECT_TRUE(refused.fired);
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_NE(refused.err.find("cannot be read, so it is not replaced"), std::string::npos) << refused.err;
    EXPECT_EQ(saveState(data), "old");
    fs::remove_all(data);
  }
}

// The demo race writes prefs too: when none of them can be stored it says so and exits non-zero.
TEST(PersistenceApp, TheDemoReportsPrefsThatWereNotStored) {
  const fs::path data = makeTempDir("fault-demo");
  const Outcome run =
      runWithFault({TRIDRIVE_APP, "--data-dir", data.string()}, data, {"write", -1, "prefs.sqlite", EIO});
  EXPECT_TRUE(run.fired);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("tridrive: preferences were not saved: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("tridrive: preferences are not being saved: "), std::string::npos) << run.err;
  fs::remove_all(data);
}

// Temporary files left by killed saves are cleared by the next save that works.
TEST(PersistenceSave, TemporariesOfKilledSavesAreClearedByTheNextSave) {
  const fs::path data = makeTempDir("fault-leftovers");
  kSave.setUp(data);
  for (int i = 0; i < 3; ++i) {
    Fault fault{"fsync", 1, "data.json"};
    fault.stall = true;
    ASSERT_TRUE(runWithFault(kSave.change(data), data, fault).killed);
  }
  const auto temporaries = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(data))
      n += entry.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
  };
  EXPECT_EQ(temporaries(), 3);
  EXPECT_EQ(runWithFault(kSave.change(data), data, {}).exitCode, 0);
  EXPECT_EQ(temporaries(), 0);
  fs::remove_all(data);
}

// ---------------------------------------------------------------------------------------------
// Hostile save files, in process: a valid record mutated at random many times. Each read must
// come back loaded or damaged (never crash or throw); each damaged file must be kept in an
// evidence copy before any save replaces it.

// Hostile prefs stores: a store file mutated at random (bytes flipped, cut short, zeroed pages).
// Each open must load it or move it aside whole (the moved file holds exactly the bytes that were
// there) and start afresh; never crash.
TEST(HostilePrefsStores, MutatedStoresAreLoadedOrMovedAsideWhole) {
  const fs::path data = makeTempDir("hostile-prefs");
  const fs::path file = data / "prefs.sqlite";
  {
    engine::Log log;
    engine::PrefStore prefs(file, log);
    for (int i = 0; i < 400; ++i) prefs.setString("key." + std::to_string(i), std::string(50 + i, 'v'));
    prefs.setInt("Coins", 777);
  }
  const std::string valid = slurp(file);
  std::minstd_rand random(7);
  int tried = 0;
  int movedAside = 0;
  int lost = 0;
  for (int i = 0; i < 300; ++i) {
    std::string bytes = valid;
    switch (i % 3) {
      case 0:
        for (int flips = 1 + static_cast<int>(random() % 8); flips > 0; --flips) {
          bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        }
        break;
      case 1:
        bytes.resize(random() % bytes.size());
        break;
      default: {
        const std::size_t page = (random() % (bytes.size() / 4096)) * 4096;
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page),
                  bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), page + 4096)), '\0');
        break;
      }
    }
    fs::remove_all(data);
    fs::create_directory(data);
    std::ofstream(file, std::ios::binary) << bytes;
    ++tried;
    engine::Log log;
    {
      engine::PrefStore prefs(file, log);
      EXPECT_TRUE(prefs.persistent());
      prefs.setInt("After", 1);
    }
    if (fs::exists(data / "prefs.sqlite.corrupt-1")) {
      ++movedAside;
      if (slurp(data / "prefs.sqlite.corrupt-1") != bytes) ++lost;
    } else if (!log.history().empty() && log.contains("moved it to", true)) {
      ++lost;
    }
  }
  fs::remove_all(data);
  std::printf("[ hostile  ] %d mutated prefs stores, %d moved aside, %d lost\n", tried, movedAside, lost);
  EXPECT_GT(movedAside, 50);
  EXPECT_EQ(lost, 0);
}

TEST(HostileSaveFiles, MutatedRecordsAreLoadedOrKeptAsEvidence) {
  const fs::path data = makeTempDir("hostile");
  engine::Log log;
  engine::setCurrentLog(&log);
  const engine::Files files(data);
  const std::string valid = career::writeJsonText(career::JsonWrapper{
      career::defaultGameData({0.5f, 0.5f, 0.5f, 1.0f}, "0123456789ABCDEF0123456789abcdef", 1766472300)});
  const std::vector<std::string> insertions = {"1e400", "-1e400", std::string(400, '9'), std::string(60, '['),
                                               "\"\\ud800\"", "\xEF\xBB\xBF", "null", "{}", "\xff\xfe", "\"",
                                               ",", "}", std::string(1, '\0'), "0x1F", "NaN", "-0", "[]",
                                               // a duplicate that the JSON library would keep
                                               ", \"gameData\": {}", "\"Coins\": null, "};
  std::minstd_rand random(2026);
  int tried = 0;
  int damaged = 0;
  int lost = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string text = valid;
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 4) {
        case 0:
          text.resize(at);  // truncated
          break;
        case 1:
          text[at] = static_cast<char>(random() % 256);
          break;
        case 2:
          text.insert(at, insertions[random() % insertions.size()]);
          break;
        default:
          text.erase(at, 1 + random() % 40);
          break;
      }
      if (text.empty()) text = "{";
    }
    fs::remove_all(data);
    fs::create_directory(data);
    std::ofstream(data / "data.json", std::ios::binary) << text;
    ++tried;
    career::GameData copy;
    const career::CareerSave race(files, career::SaveHolder::RaceUI);
    if (race.ReadJsonData(copy) == career::ReadOutcome::Damaged) {
      ++damaged;
      career::GameData next = career::defaultGameData({0, 0, 0, 1}, "0123456789ABCDEF0123456789abcdef", 1);
      (void)race.SaveJsonData(next);
      // The damaged bytes survive in a copy, whatever the save did.
      bool kept = false;
      for (int n = 1; n <= career::CareerSave::kMaxDamagedCopies && !kept; ++n) {
        kept = files.readText(career::CareerSave::damagedCopyName(n)) == text;
      }
      if (!kept) ++lost;
    }
  }
  engine::setCurrentLog(nullptr);
  fs::remove_all(data);
  std::printf("[ hostile  ] %d mutated save files, %d damaged, %d lost\n", tried, damaged, lost);
  EXPECT_GT(damaged, 500);
  EXPECT_EQ(lost, 0);
}

}  // namespace
