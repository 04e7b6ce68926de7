/*
 * Checks the preference store against real SQLite files in temporary directories. Most tests write
 * through one store, let its commit or destructor save, and open another on the same path, so that
 * the values come from disk and not from memory. Raw SQLite calls and byte edits prepare damaged,
 * foreign or locked files, and the log shows what the store reported about them. The last test
 * kills a child process while it writes and checks that the file holds whole frames only.
 */
#include "engine/pref_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <thread>

#include "tests/engine/child_process.hpp"
#include "tests/engine/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::PrefStore;
using engine::PrefType;
using testing_support::ChildProcess;
using testing_support::TempDir;

// Keeps the order in which the lines were logged, which the tests rely on when they match warnings
// to reads by index.
std::vector<std::string> linesOf(const Log& log, LogLevel level) {
  std::vector<std::string> lines;
  for (const auto& line : log.history()) {
    if (line.level == level) lines.push_back(line.text);
  }
  return lines;
}

// Stream buffer iterators take every byte, whitespace and NUL included. A file that cannot be
// opened reads as an empty string.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The explicit length lets NUL bytes through.
void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The path is built from the directory, so the directory has to be declared first. Stores made in
// a test body are destroyed before these members, so their closing commit still finds the
// directory and the log.
class PrefStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir / "prefs.db";
  Log log;
};

// ---------------------------------------------------------------------------------------------
// Reads and types

TEST_F(PrefStoreTest, AbsentKeysReadDefaultsQuietly) {
  PrefStore prefs(file, log);
  EXPECT_EQ(prefs.getInt("Coins"), 0);
  EXPECT_EQ(prefs.getFloat("MusicVolume"), 0.0f);
  EXPECT_EQ(prefs.getString("PlayerName"), "");
  // The three reads above must not have created the key they asked for: it is still absent, and
  // the size is still 0.
  EXPECT_FALSE(prefs.hasKey("Coins"));
  EXPECT_FALSE(prefs.typeOf("Coins").has_value());
  EXPECT_EQ(prefs.size(), 0u);
  EXPECT_TRUE(prefs.persistent());
  EXPECT_TRUE(log.history().empty());
}

TEST_F(PrefStoreTest, ReadOfAnotherTypeGivesTheDefaultAndWarnsWithKeyAndBothTypes) {
  struct Case {
    PrefType stored;
    std::function<void(PrefStore&)> write;
  };
  const Case cases[] = {
      {PrefType::Int, [](PrefStore& p) { p.setInt("Mixed", 42); }},
      {PrefType::Float, [](PrefStore& p) { p.setFloat("Mixed", 2.5f); }},
      {PrefType::String, [](PrefStore& p) { p.setString("Mixed", "Tilt"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::prefTypeName(c.stored)));
    // A log for each case keeps the count of two warnings free of those from earlier cases.
    Log caseLog;
    PrefStore prefs(file, caseLog);
    c.write(prefs);
    EXPECT_EQ(prefs.typeOf("Mixed"), c.stored);
    EXPECT_TRUE(prefs.hasKey("Mixed"));

    EXPECT_EQ(prefs.getInt("Mixed"), c.stored == PrefType::Int ? 42 : 0);
    EXPECT_EQ(prefs.getFloat("Mixed"), c.stored == PrefType::Float ? 2.5f : 0.0f);
    EXPECT_EQ(prefs.getString("Mixed"), c.stored == PrefType::String ? "Tilt" : "");

    // Exactly the two reads of other types warned, each naming the key and both types.
    const auto warnings = linesOf(caseLog, LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    std::vector<PrefType> others;
    // This order must match the order of the reads above, because warning i is compared with type
    // i. With a stored Float, the first warning comes from the Int read and the second from the
    // String read.
    for (PrefType t : {PrefType::Int, PrefType::Float, PrefType::String}) {
      if (t != c.stored) others.push_back(t);
    }
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NE(warnings[i].find("\"Mixed\""), std::string::npos) << warnings[i];
      EXPECT_NE(warnings[i].find("holds " + std::string(engine::prefTypeName(c.stored))), std::string::npos)
          << warnings[i];
      EXPECT_NE(warnings[i].find("read as " + std::string(engine::prefTypeName(others[i]))),
                std::string::npos)
          << warnings[i];
    }
    // The cases share one file, so the key is cleared here and the next case starts with an empty
    // store.
    prefs.deleteAll();
  }
}

TEST_F(PrefStoreTest, AWriteReplacesValueAndTypeAndIsVisibleAtOnce) {
  PrefStore prefs(file, log);
  prefs.setInt("SelectedMap", 3);
  EXPECT_EQ(prefs.getInt("SelectedMap"), 3);
  prefs.setString("SelectedMap", "Level4");
  EXPECT_EQ(prefs.getString("SelectedMap"), "Level4");
  EXPECT_EQ(prefs.typeOf("SelectedMap"), PrefType::String);
  EXPECT_EQ(prefs.size(), 1u);
  prefs.commit();

  // The first store is still alive here, so its destructor has saved nothing yet. The second one
  // sees the row only because of the explicit commit.
  PrefStore reopened(file, log);
  EXPECT_EQ(reopened.getString("SelectedMap"), "Level4");
  EXPECT_EQ(reopened.typeOf("SelectedMap"), PrefType::String);
}

// ---------------------------------------------------------------------------------------------
// Persistence

TEST_F(PrefStoreTest, ValuesSurviveARestartExactly) {
  const std::vector<std::pair<std::string, int>> ints = {{"zero", 0},
                                                         {"one", 1},
                                                         {"neg", -7},
                                                         {"min", std::numeric_limits<int>::min()},
                                                         {"max", std::numeric_limits<int>::max()}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"f.small", 0.1f},
      {"f.negzero", -0.0f},
      {"f.inf", std::numeric_limits<float>::infinity()},
      {"f.neginf", -std::numeric_limits<float>::infinity()},
      {"f.denormal", std::numeric_limits<float>::denorm_min()},
      {"f.max", std::numeric_limits<float>::max()},
      {"f.volume", 0.75f}};
  // The text with a NUL is built with its length of 3, since a plain literal would end at the NUL.
  // A value of 200003 characters shows that long texts are not cut.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"s.empty", ""},
      {"s.name", "You"},
      {"s.nul", std::string("a\0b", 3)},
      {"s.long", std::string(200000, 'x') + "end"},
      {"s.json", "{\"coins\": \"QmFzZTY0\"}"},
      // Texts that look like numbers stay texts, byte for byte.
      {"s.int", "007"},
      {"s.exp", "1e5"},
      {"s.spaced", " 42 "},
      {"s.real", "-0.0"}};
  {
    PrefStore prefs(file, log);
    for (const auto& [k, v] : ints) prefs.setInt(k, v);
    for (const auto& [k, v] : floats) prefs.setFloat(k, v);
    for (const auto& [k, v] : strings) prefs.setString(k, v);
    // NaN stays out of the list because the loop there compares bits, and only being NaN is asked
    // of this one.
    prefs.setFloat("f.nan", std::numeric_limits<float>::quiet_NaN());
    prefs.commit();
    EXPECT_EQ(prefs.pendingChanges(), 0u);
  }
  PrefStore prefs(file, log);
  // The extra one is f.nan, which gives 5 + 7 + 9 + 1 = 22 keys.
  EXPECT_EQ(prefs.size(), ints.size() + floats.size() + strings.size() + 1);
  for (const auto& [k, v] : ints) EXPECT_EQ(prefs.getInt(k), v) << k;
  for (const auto& [k, v] : floats) {
    // Compared as bits because -0.0f equals 0.0f, so an ordinary comparison would not notice a
    // lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat(k)), std::bit_cast<std::uint32_t>(v)) << k;
  }
  for (const auto& [k, v] : strings) EXPECT_EQ(prefs.getString(k), v) << k;
  EXPECT_TRUE(std::isnan(prefs.getFloat("f.nan")));
  EXPECT_EQ(prefs.typeOf("f.nan"), PrefType::Float);
  EXPECT_TRUE(linesOf(log, LogLevel::Warning).empty());
  EXPECT_TRUE(linesOf(log, LogLevel::Error).empty());
}

TEST_F(PrefStoreTest, OddKeysAndValuesRoundTripWithoutTouchingTheSchema) {
  // Each string serves both as a key and as a value. The quotes and SQL fragments would change the
  // statement if they were pasted into its text, and the two spellings that differ only in case
  // must stay two keys.
  const std::vector<std::string> odd = {
      "",
      " ",
      "'",
      "\"",
      "it's",
      "a;b",
      "x'); DROP TABLE prefs;--",
      "'; DELETE FROM prefs; --",
      "?1",
      ":key",
      "%s%n",
      "\\",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      "Daimonds",
      "daimonds",
      "\xC3\xA9t\xC3\xA9",         // été
      "\xE6\xBC\xA2\xE5\xAD\x97",  // 漢字
      "\xF0\x9F\x9A\x80",          // rocket, four bytes
      "\xFF\xFE not UTF-8",
      std::string(5000, 'k'),
  };
  {
    PrefStore prefs(file, log);
    for (std::size_t i = 0; i < odd.size(); ++i) {
      // The value is the next string in the list, and the last key wraps round to the first, empty
      // one. A key that was mixed up with another would therefore return the wrong text.
      prefs.setString(odd[i], odd[(i + 1) % odd.size()]);
    }
    prefs.commit();
  }
  PrefStore prefs(file, log);
  // An equal count shows that no two keys were merged, for example by case folding or by cutting
  // at the NUL.
  ASSERT_EQ(prefs.size(), odd.size());
  for (std::size_t i = 0; i < odd.size(); ++i) {
    EXPECT_TRUE(prefs.hasKey(odd[i])) << i;
    EXPECT_EQ(prefs.getString(odd[i]), odd[(i + 1) % odd.size()]) << i;
  }
  EXPECT_TRUE(log.history().empty());
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllPersist) {
  {
    PrefStore prefs(file, log);
    prefs.setInt("a", 1);
    prefs.setFloat("b", 2.0f);
    prefs.setString("c", "three");
    prefs.commit();
    prefs.deleteKey("b");
    prefs.deleteKey("never-there");
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_EQ(prefs.getFloat("b"), 0.0f);
    // Only the deletion of "b" is pending. Deleting a key that was not there adds nothing to save.
    // The end of the scope commits it.
    EXPECT_EQ(prefs.pendingChanges(), 1u);
  }
  {
    PrefStore prefs(file, log);
    EXPECT_EQ(prefs.getInt("a"), 1);
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_EQ(prefs.getString("c"), "three");
    // Within one frame: clear everything, then write again; only the later write survives.
    prefs.deleteAll();
    EXPECT_EQ(prefs.size(), 0u);
    EXPECT_FALSE(prefs.hasKey("a"));
    // The clearing has to reach the file before this write does. In the other order "d" would be
    // lost as well.
    prefs.setInt("d", 4);
    prefs.commit();
  }
  {
    PrefStore prefs(file, log);
    EXPECT_EQ(prefs.size(), 1u);
    EXPECT_EQ(prefs.getInt("d"), 4);
    // A key deleted and written again in one frame ends up written.
    prefs.deleteKey("d");
    prefs.setInt("d", 5);
    prefs.commit();
  }
  PrefStore prefs(file, log);
  EXPECT_EQ(prefs.getInt("d"), 5);
  EXPECT_EQ(prefs.size(), 1u);
}

TEST_F(PrefStoreTest, TheDestructorCommitsWhatIsPending) {
  {
    PrefStore prefs(file, log);
    // No commit is called in this scope, so leaving it is what saves both values.
    prefs.setInt("FirstTime", 100);
    prefs.setString("PlayerName", "You");
  }
  PrefStore prefs(file, log);
  EXPECT_EQ(prefs.getInt("FirstTime"), 100);
  EXPECT_EQ(prefs.getString("PlayerName"), "You");
}

TEST_F(PrefStoreTest, PendingChangesCountKeysAndUnchangedWritesAreNoChange) {
  PrefStore prefs(file, log);
  EXPECT_EQ(prefs.pendingChanges(), 0u);
  prefs.setInt("Coins", 10);
  prefs.setInt("Coins", 20);
  prefs.setFloat("Volume", 0.5f);
  // Changes are counted by key, not by write: Coins was written twice but counts once, next to
  // Volume.
  EXPECT_EQ(prefs.pendingChanges(), 2u);
  prefs.commit();
  EXPECT_EQ(prefs.pendingChanges(), 0u);

  // Writing what a key already holds is nothing to save; another type or value is.
  prefs.setInt("Coins", 20);
  prefs.setFloat("Volume", 0.5f);
  EXPECT_EQ(prefs.pendingChanges(), 0u);
  // The number is the same, but the key held an Int, so the new type alone makes this a change.
  prefs.setFloat("Coins", 20.0f);
  prefs.setFloat("Volume", -0.5f);
  EXPECT_EQ(prefs.pendingChanges(), 2u);
  prefs.commit();

  prefs.deleteAll();
  // Clearing everything counts as one change even though two keys were stored. The write after it
  // adds its own, giving 2.
  EXPECT_EQ(prefs.pendingChanges(), 1u);
  prefs.setInt("Coins", 1);
  EXPECT_EQ(prefs.pendingChanges(), 2u);
}

// A second connection holds the write lock: a commit with nothing pending must not notice (it
// runs no SQL), a real one fails, keeps its changes pending and succeeds once the lock is gone.
TEST_F(PrefStoreTest, FailedCommitKeepsChangesForTheNextAndEmptyCommitRunsNoSql) {
  PrefStore prefs(file, log);
  prefs.setInt("Coins", 1);
  prefs.commit();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The exclusive transaction stays open across the next commits and is what makes them fail. It
  // has to be rolled back before the store can save again.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  prefs.commit();
  EXPECT_TRUE(linesOf(log, LogLevel::Error).empty());

  std::vector<std::string> heard;
  // Added before the first failing commit, so the single message in the list proves that the
  // second failure was not announced again.
  prefs.addFailureListener([&](const std::string& why) { heard.push_back(why); });
  prefs.setInt("Coins", 2);
  EXPECT_FALSE(prefs.commit());
  EXPECT_TRUE(prefs.failing());
  EXPECT_FALSE(prefs.commit()) << "still failing: reported, not again";
  // Both failures are counted, but only the first one reaches the listener and the error log.
  EXPECT_EQ(prefs.failedCommits(), 2);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], prefs.failure());
  const auto errors = linesOf(log, LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_EQ(prefs.pendingChanges(), 1u);
  // The new value stays readable in memory while the file still holds 1.
  EXPECT_EQ(prefs.getInt("Coins"), 2);

  EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // This joins the Coins change left over from the failed commits. One successful commit then
  // writes both, as the reopened store shows.
  prefs.setInt("Gems", 3);
  EXPECT_TRUE(prefs.commit());
  EXPECT_EQ(prefs.pendingChanges(), 0u);
  EXPECT_FALSE(prefs.failing());
  EXPECT_TRUE(log.contains("works again", true));
  // Nothing is pending any more, and with the failure over there is no unsaved problem to report.
  EXPECT_TRUE(prefs.flush());
  EXPECT_EQ(engine::unsavedPrefsProblem(prefs), "");

  PrefStore reopened(file, log);
  EXPECT_EQ(reopened.getInt("Coins"), 2);
  EXPECT_EQ(reopened.getInt("Gems"), 3);
}

TEST_F(PrefStoreTest, RowsThatDoNotFitTheirTypeAreSkippedWithAWarning) {
  { PrefStore prefs(file, log); }
  // The store opened and closed above has created the prefs table, which the raw inserts below
  // need.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The wide number is above the int limit of 2147483647, two rows hold words where numbers
  // belong, and bool is not a known type. A whole number in a float row is accepted as 2.0, so two
  // of the six rows load.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES ('good', 'int', 5);"
                         "INSERT INTO prefs VALUES ('wide', 'int', 10000000000);"
                         "INSERT INTO prefs VALUES ('text-as-int', 'int', 'seven');"
                         "INSERT INTO prefs VALUES ('text-as-float', 'float', 'half');"
                         "INSERT INTO prefs VALUES ('odd-type', 'bool', 1);"
                         "INSERT INTO prefs VALUES ('whole-float', 'float', 2);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  {
    PrefStore prefs(file, log);
    EXPECT_EQ(prefs.getInt("good"), 5);
    EXPECT_EQ(prefs.getFloat("whole-float"), 2.0f);
    EXPECT_EQ(prefs.size(), 2u);
    EXPECT_FALSE(prefs.hasKey("wide"));
    const auto warnings = linesOf(log, LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 4u);
    for (const char* key : {"\"wide\"", "\"text-as-int\"", "\"text-as-float\"", "\"odd-type\""}) {
      EXPECT_TRUE(log.contains(key, true)) << key;
    }
    EXPECT_TRUE(linesOf(log, LogLevel::Error).empty());
  }
  // The unreadable rows were dropped by the closing commit; the good ones stay.
  Log again;
  // A new log makes the check exact: any bad row still in the file would warn again here.
  PrefStore prefs(file, again);
  EXPECT_TRUE(again.history().empty());
  EXPECT_EQ(prefs.size(), 2u);
  EXPECT_EQ(prefs.getInt("good"), 5);
}

// ---------------------------------------------------------------------------------------------
// Damaged and foreign files

void makeForeignDatabase(const fs::path& path) {
  // An ASSERT leaves only the function it stands in, which must return void for that. A failure
  // here is recorded but does not stop the calling test by itself.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

void makeUtf16Database(const fs::path& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // SQLite fixes the text encoding when the database gets its first content. Creating and dropping
  // a table writes the header and leaves no table behind.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA encoding='UTF-16le'; CREATE TABLE t (x); DROP TABLE t;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

std::string foreignDatabaseNote(const fs::path& path) {
  sqlite3* db = nullptr;
  std::string note;
  // Read-only, so a missing file is not created by looking at it. If the file cannot be opened or
  // has no such table, the note stays empty, which the caller's comparison then reports.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // SQLite takes a plain function pointer, so the lambda captures nothing and gets the result
    // string through the void pointer. Returning 0 lets the query go on.
    sqlite3_exec(
        db, "SELECT text FROM notes",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 0;
        },
        &note, nullptr);
  }
  sqlite3_close(db);
  return note;
}

// One of our stores, big enough to span many pages, with a stretch of its middle overwritten.
void makeDamagedStore(const fs::path& path) {
  {
    Log quiet;
    PrefStore prefs(path, quiet);
    // 400 values of 300 bytes make 120000 bytes of text, well above the size checked below.
    for (int i = 0; i < 400; ++i) prefs.setString("key" + std::to_string(i), std::string(300, 'v'));
  }
  std::string bytes = readBytes(path);
  // Also guards the loop, which writes up to offset 24575 without a check of its own.
  ASSERT_GT(bytes.size(), 40000u);
  // Starting at 8192 leaves SQLite's header at the front of the file intact. The file still looks
  // like a database, and the damage shows only when its content is checked.
  for (std::size_t i = 8192; i < 24576; ++i) bytes[i] = static_cast<char>(0xA5);
  writeBytes(path, bytes);
}

// One of our stores with a trigger that refuses every write: every commit would fail for good.
void makeStoreThatRefusesWrites(const fs::path& path) {
  {
    Log quiet;
    PrefStore prefs(path, quiet);
    prefs.setInt("Coins", 777);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Added after the store has closed, since the trigger would refuse the store's own row too. The
  // file stays a sound database that reads well; only inserts fail.
  ASSERT_EQ(
      sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
}

int triggersIn(const fs::path& path) {
  sqlite3* db = nullptr;
  // Stays -1 if the file cannot be read, so that failure is not mistaken for a database without
  // triggers.
  int count = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'",
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
          return 0;
        },
        &count, nullptr);
  }
  sqlite3_close(db);
  return count;
}

TEST_F(PrefStoreTest, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<void(const fs::path&)> checkAside;  // the moved file still holds what it held
  };
  const std::string garbage = "this is not a database, just some words\n" + std::string(5000, '\x01');
  // Damage in a store kept with a rollback journal: opening it switches the journal mode, which
  // rewrites the header before the check finds the damage. The evidence is the file as found.
  std::string rollbackStore;
  // Keeps the damaged bytes in the outer string when the case is made, so that the check of the
  // moved file can compare against them later. Both lambdas hold that string by reference, so it
  // must outlive the cases.
  const auto makeDamagedRollbackStore = [&](const fs::path& p) {
    makeDamagedStore(p);
    std::string bytes = readBytes(p);
    bytes[18] = bytes[19] = 1;  // the header's "rollback journal" mark
    writeBytes(p, bytes);
    rollbackStore = bytes;
  };
  // Each check looks for something only the file as found would have. For UTF-16, bytes 56 to 59
  // of the SQLite header hold the text encoding, where 2 means UTF-16le.
  const Case cases[] = {
      {"damaged store with a rollback journal", makeDamagedRollbackStore,
       [&](const fs::path& p) {
         EXPECT_TRUE(readBytes(p) == rollbackStore) << "the copy is not the file as found";
       }},
      {"garbage", [&](const fs::path& p) { writeBytes(p, garbage); },
       [&](const fs::path& p) { EXPECT_EQ(readBytes(p), garbage); }},
      {"another program's database", makeForeignDatabase,
       [](const fs::path& p) { EXPECT_EQ(foreignDatabaseNote(p), "keep me"); }},
      {"damaged store", makeDamagedStore, [](const fs::path& p) { EXPECT_GT(fs::file_size(p), 40000u); }},
      // Empty, but its header fixes its text as UTF-16: made ours, its keys read back re-encoded.
      {"empty database in UTF-16", makeUtf16Database,
       [](const fs::path& p) { EXPECT_EQ(readBytes(p).substr(56, 4), std::string("\0\0\0\2", 4)); }},
      {"store whose table refuses writes", makeStoreThatRefusesWrites,
       [](const fs::path& p) { EXPECT_EQ(triggersIn(p), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so the numbering of moved files starts from the same point
    // every time.
    TempDir caseDir;
    const fs::path path = caseDir / "prefs.db";
    c.make(path);
    // An earlier casualty keeps its name; the new one takes the next number.
    writeBytes(caseDir / "prefs.db.corrupt-1", "older");
    const fs::path aside = caseDir / "prefs.db.corrupt-2";

    Log caseLog;
    {
      PrefStore prefs(path, caseLog);
      EXPECT_TRUE(prefs.persistent());
      // Nothing is taken over from the bad file, not even rows that could still be read, as in the
      // store that only refuses writes.
      EXPECT_EQ(prefs.size(), 0u);
      prefs.setInt("Coins", 5);
    }
    const auto errors = linesOf(caseLog, LogLevel::Error);
    // One line tells the whole story, naming both the original path and the place the file was
    // moved to.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"" + path.string() + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"" + aside.string() + "\""), std::string::npos) << errors[0];

    ASSERT_TRUE(fs::exists(aside));
    c.checkAside(aside);
    EXPECT_EQ(readBytes(caseDir / "prefs.db.corrupt-1"), "older");

    PrefStore reopened(path, caseLog);
    EXPECT_EQ(reopened.getInt("Coins"), 5);
    // Still the one error from before: the fresh store opens cleanly and is not moved aside in its
    // turn.
    EXPECT_EQ(linesOf(caseLog, LogLevel::Error).size(), 1u);
  }
}

TEST_F(PrefStoreTest, AnEmptyFileIsANewStoreNotADamagedOne) {
  // SQLite treats a file of zero bytes as a new database, so there is nothing to keep and nothing
  // to report.
  writeBytes(file, "");
  {
    PrefStore prefs(file, log);
    EXPECT_TRUE(prefs.persistent());
    prefs.setInt("Coins", 7);
  }
  EXPECT_TRUE(log.history().empty());
  EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-1"));
  PrefStore prefs(file, log);
  EXPECT_EQ(prefs.getInt("Coins"), 7);
}

TEST_F(PrefStoreTest, WithNoUsablePlaceItKeepsWorkingInMemory) {
  writeBytes(dir / "regular-file", "x");
  // A path below a regular file cannot be created by any user, whereas a directory without write
  // permission would not stop root.
  const fs::path impossible = dir / "regular-file" / "prefs.db";
  PrefStore prefs(impossible, log);
  EXPECT_FALSE(prefs.persistent());
  const auto errors = linesOf(log, LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(impossible.string()), std::string::npos) << errors[0];

  prefs.setInt("Coins", 9);
  prefs.setString("PlayerName", "You");
  EXPECT_EQ(prefs.getInt("Coins"), 9);
  EXPECT_EQ(prefs.getString("PlayerName"), "You");
  int heard = 0;
  prefs.addFailureListener([&](const std::string&) { ++heard; });
  // The writes have nowhere to go: that is a failure the game must hear of, once.
  EXPECT_FALSE(prefs.commit());
  // With no file there is no later commit that could succeed, so the changes are not kept waiting.
  // This differs from the locked database above, where they stay pending. The values remain
  // readable in memory.
  EXPECT_EQ(prefs.pendingChanges(), 0u);
  EXPECT_EQ(prefs.getInt("Coins"), 9);
  EXPECT_TRUE(prefs.failing());
  prefs.setInt("Coins", 10);
  EXPECT_FALSE(prefs.flush());
  EXPECT_EQ(heard, 1);
  // One error came from opening the store and one from the first failed commit. The failed flush
  // adds neither an error nor a call to the listener.
  EXPECT_EQ(linesOf(log, LogLevel::Error).size(), 2u);
  // Finding the text at position 0 means that the message starts with it; the reason that follows
  // is left open.
  EXPECT_EQ(engine::unsavedPrefsProblem(prefs).rfind("preferences were not saved: ", 0), 0u);
  EXPECT_EQ(readBytes(dir / "regular-file"), "x");
}

// A store that cannot be reached or is not ours to change is left exactly as it is, never moved
// aside: the store runs in memory only, says why, and every commit reports that nothing is saved.
TEST_F(PrefStoreTest, AccessProblemsAndANewerSchemaLeaveTheFileAlone) {
  // The links below point into this second directory, so anything written through a link would
  // show up here. It is shared by all cases.
  TempDir elsewhere;
  const fs::path victim = elsewhere / "victim";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* says;
  };
  // In these cases the temporary store ends with its statement and so commits. That leaves a
  // finished database before the journal path is occupied or the schema changed. SQLite names the
  // write-ahead log after the database with "-wal" added.
  const Case cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "Is a directory"},
      // SQLite would block opening a FIFO until something wrote to it.
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "not a store file but a FIFO"},
      {"a journal that is a directory",
       [&](const fs::path& p) {
         { PrefStore(p, log).setInt("Coins", 777); }
         fs::create_directory(p.string() + "-wal");
       },
       "-wal file is not a regular file but a directory"},
      {"a journal that is a FIFO",
       [&](const fs::path& p) {
         { PrefStore(p, log).setInt("Coins", 777); }
         ASSERT_EQ(::mkfifo((p.string() + "-wal").c_str(), 0644), 0);
       },
       "-wal file is not a regular file but a FIFO"},
      {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(elsewhere / "nowhere.db", p); },
       "link to nothing"},
      {"a linked journal",
       [&](const fs::path& p) {
         { PrefStore(p, log).setInt("Coins", 777); }
         writeBytes(victim, "precious");
         fs::create_symlink(victim, p.string() + "-wal");
       },
       "-wal file is a link"},
      {"a newer schema",
       [&](const fs::path& p) {
         { PrefStore(p, log).setInt("Coins", 777); }
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         // Leaving write-ahead mode puts the change into the main file itself. Version 2 is one
         // above what the store reads, so only the version stands in the way.
         ASSERT_EQ(
             sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version=2", nullptr, nullptr, nullptr),
             SQLITE_OK);
         sqlite3_close(db);
       },
       "newer version of the app (schema 2, this one reads up to 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const fs::path path = caseDir / "prefs.db";
    c.make(path);
    // Only a regular file is read: reading the FIFO would block, and a directory or a dangling
    // link has no bytes to compare.
    const std::string before = fs::is_regular_file(path) ? readBytes(path) : "";
    Log caseLog;
    {
      PrefStore prefs(path, caseLog);
      EXPECT_FALSE(prefs.persistent());
      const auto errors = linesOf(caseLog, LogLevel::Error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
      prefs.setInt("Coins", 5);
      EXPECT_FALSE(prefs.commit());
      // The reason found on opening is kept, so a commit made later still tells why nothing can be
      // saved.
      EXPECT_NE(prefs.failure().find(c.says), std::string::npos) << prefs.failure();
    }
    EXPECT_FALSE(fs::exists(caseDir / "prefs.db.corrupt-1"));
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(readBytes(path), before);
    }
    EXPECT_FALSE(fs::exists(elsewhere / "nowhere.db")) << "no store is made where a link points";
    // The victim exists from the linked journal case onward, so it is checked again after the case
    // that follows.
    if (fs::exists(victim)) {
      EXPECT_EQ(readBytes(victim), "precious");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Crash safety

constexpr int kKeysPerFrame = 50;
// Enough reported frames that each round kills a writer in full swing, not one that is still
// starting up.
constexpr int kFramesBeforeKill = 300;

// The writer and the check after the kill both build their keys here, so they cannot drift apart.
std::string frameKey(int i) { return "key." + std::to_string(i); }

// The child's "game": every frame writes the frame number to "frame" and to 50 other keys, commits,
// then reports the frame as committed. It starts after the frame the store already holds.
int runFrames(const fs::path& file, const std::function<void(std::int64_t)>& report) {
  Log log;
  PrefStore prefs(file, log);
  if (!prefs.persistent()) return 2;
  // An empty store reads 0 and starts at frame 1; one that holds frame 412 goes on with 413. The
  // upper bound ends the child by itself if nobody kills it.
  for (int n = prefs.getInt("frame") + 1; n < 1000000; ++n) {
    prefs.setInt("frame", n);
    for (int i = 0; i < kKeysPerFrame; ++i) prefs.setInt(frameKey(i), n);
    prefs.setString("label", "frame " + std::to_string(n));
    prefs.commit();
    // A failed commit leaves changes pending. Stopping here keeps such a frame from being reported
    // as saved, and the parent sees the writer end early.
    if (prefs.pendingChanges() != 0) return 4;
    report(n);
  }
  return 0;
}

TEST_F(PrefStoreTest, AKilledWriterLeavesEveryFinishedFrameAndNoHalfFrame) {
  // The fixed seed repeats the same pauses, 0 to 2999 microseconds, in every run. Where in a
  // commit the kill lands still depends on the machine.
  std::minstd_rand random(20240611);
  std::int64_t previous = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::int64_t lastReported = -1;
    {
      // The store opened at the end of the previous round is closed by now, so the child is the
      // only one using the file.
      ChildProcess child([&](const auto& report) { return runFrames(file, report); });
      ASSERT_TRUE(child.started());
      for (int i = 0; i < kFramesBeforeKill; ++i) {
        // An empty result means that the child will report no more, which before the kill can only
        // be a failure.
        const auto n = child.next();
        ASSERT_TRUE(n.has_value()) << "the writer ended early";
        lastReported = *n;
      }
      // Let it run on for a varying moment so the kill lands in different phases of a commit.
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
      // Reports sent before the kill may still be waiting unread. The loop below takes them all,
      // so that the last one counts as the newest promise the writer made.
      EXPECT_TRUE(child.kill());
      while (const auto n = child.next()) lastReported = *n;
    }
    // Each round has to get beyond the frame found after the one before, which shows that the
    // writer carried on from the recovered file.
    EXPECT_GT(lastReported, previous);

    Log reopenLog;
    PrefStore prefs(file, reopenLog);
    ASSERT_TRUE(prefs.persistent());
    EXPECT_TRUE(linesOf(reopenLog, LogLevel::Error).empty());
    const int frame = prefs.getInt("frame");
    // Every reported frame was committed; at most the one after it finished before the kill.
    EXPECT_GE(frame, lastReported);
    EXPECT_LE(frame, lastReported + 1);
    // All keys of a frame go into one commit. A torn one would show here as a mixture, such as
    // some keys at 412 and others still at 411.
    for (int i = 0; i < kKeysPerFrame; ++i) ASSERT_EQ(prefs.getInt(frameKey(i)), frame) << frameKey(i);
    EXPECT_EQ(prefs.getString("label"), "frame " + std::to_string(frame));
    // The 50 numbered keys plus "frame" and "label" make 52, so no stray key was left behind.
    EXPECT_EQ(prefs.size(), static_cast<std::size_t>(kKeysPerFrame + 2));
    previous = frame;
  }
}

}  // namespace
