#include "career/save/career_save.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "career/save/career_defaults.hpp"
#include "career/save/json_wrapper.hpp"
#include "engine/save_status.hpp"
#include "tests/career/save/save_test_support.hpp"

namespace career {
namespace {

using engine::Files;
using testing::kTestKey;

constexpr const char* kMissingLine = "Unable to read the save data, file does not exist";

// Lowers this process's file-size limit (writes past it fail with EFBIG) for its lifetime.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t previousHandler_{};
};

class CareerSaveFile : public testing::SaveTest {
 protected:
  void removeCopies() {
    for (int n = 1; n <= 10; ++n) std::filesystem::remove(dir() / CareerSave::damagedCopyName(n));
  }
  void writeRaw(std::string_view name, const std::string& text) {
    std::ofstream(dir() / std::string(name), std::ios::binary) << text;
  }
  std::optional<std::string> fileText(std::string_view name = CareerSave::kFileName) const {
    return files().readText(name);
  }
  static GameData sample() { return defaultGameData({0.5f, 0.5f, 0.5f, 1.0f}, kTestKey, 1766472300); }
};

const char* holderName(SaveHolder holder) {
  switch (holder) {
    case SaveHolder::CarGameManager:
      return "CarGameManager";
    case SaveHolder::RaceUI:
      return "RaceUI";
    case SaveHolder::CareerSoundManager:
      return "CareerSoundManager";
  }
  return "?";
}

constexpr SaveHolder kHolders[] = {SaveHolder::CarGameManager, SaveHolder::RaceUI,
                                   SaveHolder::CareerSoundManager};

TEST_F(CareerSaveFile, LivesAsDataJsonInTheDataDirectory) {
  const CareerSave save(files(), SaveHolder::CarGameManager);
  EXPECT_EQ(save.path(), dir() / "data.json");
  EXPECT_FALSE(save.exists());
  GameData data = sample();
  ASSERT_TRUE(save.SaveJsonData(data));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir() / "data.json"));
  EXPECT_EQ(fileText(), writeJsonText(JsonWrapper{data}));
}

TEST_F(CareerSaveFile, MissingFileGivesAnEmptyRecordForEveryHolder) {
  for (SaveHolder holder : kHolders) {
    SCOPED_TRACE(holderName(holder));
    log().clearHistory();
    GameData data = sample();  // what the holder had before
    EXPECT_EQ(CareerSave(files(), holder).ReadJsonData(data), ReadOutcome::Missing);
    EXPECT_EQ(data, GameData{});
    // The sound manager's read never logs.
    EXPECT_EQ(log().count(kMissingLine), holder == SaveHolder::CareerSoundManager ? 0u : 1u);
  }
}

TEST_F(CareerSaveFile, EveryHolderReadsWhatTheMenuSaved) {
  GameData saved = sample();
  saved.levels.levels[3] = true;
  saved.levels.racePosition[2] = 2;
  saved.spec[1].carColor = {0.1f, 0.2f, 0.3f, 0.4f};
  ASSERT_TRUE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(saved));
  for (SaveHolder holder : kHolders) {
    SCOPED_TRACE(holderName(holder));
    GameData data;
    EXPECT_EQ(CareerSave(files(), holder).ReadJsonData(data), ReadOutcome::Loaded);
    EXPECT_EQ(data, saved);
  }
  EXPECT_TRUE(log().history().empty());
}

// Damaged files: each holder keeps what its rule says, the file stays, a copy is kept aside.
TEST_F(CareerSaveFile, DamagedFilesKeepTheHoldersCopyAndAreKeptAside) {
  const std::string valid = writeJsonText(JsonWrapper{sample()});
  struct Damage {
    const char* name;
    std::string text;
  };
  const Damage damages[] = {
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17)},
      {"truncated", valid.substr(0, valid.size() * 2 / 3)},
      {"empty", ""},
      {"wrong value types", R"({"gameData": {"Coins": "x", "spec": [{"topSpeed": "fast"}]}})"},
      {"not a record", "[1, 2, 3]"},
      // Valid JSON that holds no career: a save over it would silently replace the player's file.
      {"an empty object", "{}"},
      {"a byte-order mark and an empty object", "\xEF\xBB\xBF{}"},
      {"no gameData", R"({"GameData": {"Coins": "abc"}})"},
      {"a number too large", R"({"gameData": {"selectedCar": 1e400}})"},
      // The JSON library keeps the last of two equal keys and stops at a NUL byte: each of these
      // would otherwise read as an empty career, or drop what follows.
      {"the record followed by an empty duplicate",
       valid.substr(0, valid.rfind('}')) + ", \"gameData\": {}}"},
      {"a key twice inside a car", R"({"gameData": {"spec": [{"nitro": 1, "nitro": 2}]}})"},
      {"an empty record", R"({"gameData": {}})"},
      {"a record without its cars", R"({"gameData": {"Coins": null, "levels": {}}})"},
      {"a NUL byte and garbage after the record", valid + std::string(1, '\0') + "tail"},
  };
  GameData previous = sample();
  previous.spec[0].carName = "what the holder had";

  for (const Damage& damage : damages) {
    for (SaveHolder holder : kHolders) {
      SCOPED_TRACE(std::string(damage.name) + " / " + holderName(holder));
      removeCopies();
      writeRaw(CareerSave::kFileName, damage.text);
      log().clearHistory();

      GameData data = previous;
      EXPECT_EQ(CareerSave(files(), holder).ReadJsonData(data), ReadOutcome::Damaged);

      EXPECT_EQ(data, holder == SaveHolder::CareerSoundManager ? GameData{} : previous);
      EXPECT_TRUE(log().contains("Unable to read the save data: ", true));
      EXPECT_FALSE(log().contains(kMissingLine));
      EXPECT_EQ(fileText(), damage.text) << "the damaged file must stay as it was";
      EXPECT_EQ(fileText(CareerSave::damagedCopyName(1)), damage.text);
    }
  }
}

TEST_F(CareerSaveFile, WrongTypesAreNamedInTheLog) {
  writeRaw(CareerSave::kFileName, R"({"gameData": {"spec": [{}, {"topSpeed": "fast"}]}})");
  GameData data;
  (void)CareerSave(files(), SaveHolder::CarGameManager).ReadJsonData(data);
  EXPECT_TRUE(
      log().contains("Unable to read the save data: gameData.spec[1].topSpeed: expected an integer", true));
}

// Every distinct damage gets its own numbered copy, the same damage seen by several holders one,
// and the oldest copy goes once the cap is reached.
TEST_F(CareerSaveFile, EachDamageIsKeptInANumberedCopyUpToTheCap) {
  const CareerSave menu(files(), SaveHolder::CarGameManager);
  const CareerSave sound(files(), SaveHolder::CareerSoundManager);
  GameData data;

  writeRaw(CareerSave::kFileName, "damage 1");
  (void)menu.ReadJsonData(data);
  (void)sound.ReadJsonData(data);  // the same damage seen by another holder: no second copy
  EXPECT_EQ(fileText(CareerSave::damagedCopyName(1)), "damage 1");
  EXPECT_EQ(log().count("The damaged save is kept in " + files().pathOf("data.json.bad-1").string()), 1u);
  EXPECT_FALSE(files().exists(CareerSave::damagedCopyName(2)));

  // A save replaces the damaged file, the evidence stays.
  GameData good = sample();
  ASSERT_TRUE(menu.SaveJsonData(good));
  EXPECT_EQ(fileText(CareerSave::damagedCopyName(1)), "damage 1");

  for (int n = 2; n <= CareerSave::kMaxDamagedCopies + 2; ++n) {
    writeRaw(CareerSave::kFileName, "damage " + std::to_string(n));
    (void)menu.ReadJsonData(data);
  }
  const int last = CareerSave::kMaxDamagedCopies + 2;
  for (int n = 1; n <= last; ++n) {
    SCOPED_TRACE(n);
    if (n <= last - CareerSave::kMaxDamagedCopies) {
      EXPECT_FALSE(files().exists(CareerSave::damagedCopyName(n))) << "the oldest copies are dropped";
    } else {
      EXPECT_EQ(fileText(CareerSave::damagedCopyName(n)), "damage " + std::to_string(n));
    }
  }
}

// A damaged file that no holder read before the save (another holder's copy was written over
// nothing it had seen) is still copied aside before it is replaced.
TEST_F(CareerSaveFile, ASaveCopiesAsideADamagedFileBeforeReplacingIt) {
  writeRaw(CareerSave::kFileName, "{\"gameData\": {\"Coins\": 5");
  GameData data = sample();
  ASSERT_TRUE(CareerSave(files(), SaveHolder::RaceUI).SaveJsonData(data));
  EXPECT_EQ(fileText(CareerSave::damagedCopyName(1)), "{\"gameData\": {\"Coins\": 5");
  EXPECT_EQ(fileText(), writeJsonText(JsonWrapper{data}));
}

// A file larger than any record is not read into memory; the next save moves it aside whole.
TEST_F(CareerSaveFile, AnOversizedFileIsNotReadAndIsMovedAsideByTheNextSave) {
  const std::string huge = "{\"gameData\": {\"date\": \"" + std::string(kMaxSaveFileBytes, 'x') + "\"}}";
  writeRaw(CareerSave::kFileName, huge);
  GameData data = sample();
  const GameData before = data;
  EXPECT_EQ(CareerSave(files(), SaveHolder::CarGameManager).ReadJsonData(data), ReadOutcome::Damaged);
  EXPECT_EQ(data, before);
  EXPECT_TRUE(log().contains("is larger than any career record", true));
  ASSERT_TRUE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(data));
  EXPECT_EQ(fileText(CareerSave::damagedCopyName(1)), huge);
  EXPECT_EQ(fileText(), writeJsonText(JsonWrapper{data}));
}

// The decision for a linked save file: the link stays and its target is replaced whole, so the
// player's record (which lives in the target) is the one that changes.
TEST_F(CareerSaveFile, ALinkedSaveFileHasItsTargetReplaced) {
  const std::filesystem::path target = dir() / "synced" / "career.json";
  std::filesystem::create_directory(dir() / "synced");
  GameData old = sample();
  ASSERT_TRUE(Files::writeFileAtomically(target, writeJsonText(JsonWrapper{old})));
  std::filesystem::create_symlink(target, dir() / CareerSave::kFileName);

  GameData next = old;
  next.levels.LastPlayedMap = 9;
  ASSERT_TRUE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(next));
  EXPECT_TRUE(std::filesystem::is_symlink(dir() / CareerSave::kFileName));
  GameData read;
  EXPECT_EQ(CareerSave(files(), SaveHolder::RaceUI).ReadJsonData(read), ReadOutcome::Loaded);
  EXPECT_EQ(read, next);
  EXPECT_EQ(Files(dir() / "synced").readText("career.json"), writeJsonText(JsonWrapper{next}));

  // A link to nothing is not written through: the save fails and says so.
  std::filesystem::remove(dir() / CareerSave::kFileName);
  std::filesystem::create_symlink(dir() / "gone" / "career.json", dir() / CareerSave::kFileName);
  EXPECT_FALSE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(next));
  EXPECT_TRUE(log().contains("link to nothing", true));
  EXPECT_FALSE(std::filesystem::exists(dir() / "gone"));
}

TEST_F(CareerSaveFile, RaceInterfaceReadsBackAfterEachSave) {
  // A value the file cannot hold shows whether the holder's copy came back from the file.
  GameData race = sample();
  race.spec[2].carColor.g = std::numeric_limits<float>::quiet_NaN();
  GameData menu = race;

  ASSERT_TRUE(CareerSave(files(), SaveHolder::RaceUI).SaveJsonData(race));
  EXPECT_EQ(race.spec[2].carColor.g, 0.0f);

  ASSERT_TRUE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(menu));
  EXPECT_TRUE(std::isnan(menu.spec[2].carColor.g));
}

TEST_F(CareerSaveFile, AFailedSaveKeepsThePreviousFileAndTheHoldersCopy) {
  GameData first = sample();
  ASSERT_TRUE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(first));
  const auto before = fileText();
  // A file-size limit below the record's size makes the write fail as a full disk would.
  FileSizeLimit limit(64);

  for (SaveHolder holder : {SaveHolder::CarGameManager, SaveHolder::RaceUI}) {
    SCOPED_TRACE(holderName(holder));
    log().clearHistory();
    GameData changed = first;
    changed.levels.levels[1] = true;
    EXPECT_FALSE(CareerSave(files(), holder).SaveJsonData(changed));
    EXPECT_TRUE(changed.levels.levels[1]) << "a failed save must not re-read the old file";
    EXPECT_TRUE(log().contains("Unable to write the save data", true));
    EXPECT_EQ(fileText(), before);
  }
}

// Every save reports its outcome to the data directory's save status; a file held read-only for
// the run is never written, and each refused save counts as a failure.
TEST_F(CareerSaveFile, SavesReportTheirOutcomeAndARunsReadOnlyFileIsNeverWritten) {
  engine::SaveStatus& status = files().saves();
  GameData data = sample();
  ASSERT_TRUE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(data));
  EXPECT_FALSE(status.failing());
  const auto before = fileText();

  status.holdReadOnly(CareerSave::kFileName, "the career is read-only for this run");
  for (SaveHolder holder : {SaveHolder::CarGameManager, SaveHolder::RaceUI}) {
    SCOPED_TRACE(holderName(holder));
    GameData changed = data;
    changed.levels.LastPlayedMap = 9;
    EXPECT_FALSE(CareerSave(files(), holder).SaveJsonData(changed));
    EXPECT_EQ(fileText(), before);
  }
  EXPECT_TRUE(status.failing());
  EXPECT_EQ(status.failedSaves(), 2);
  EXPECT_EQ(status.failure(), "data.json: the career is read-only for this run");
  EXPECT_TRUE(log().contains("Unable to write the save data to " + (dir() / "data.json").string() +
                                 ": the career is read-only for this run",
                             true));
}

TEST_F(CareerSaveFile, TheSoundManagerNeverWrites) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CareerSave sound(files(), SaveHolder::CareerSoundManager);
  GameData data = sample();
#ifndef TRIDRIVE_SHIPPING
  EXPECT_DEATH(EXPECT_FALSE(sound.SaveJsonData(data)), "never writes");
#else
  EXPECT_FALSE(sound.SaveJsonData(data));
#endif
  EXPECT_FALSE(sound.exists());
}

TEST_F(CareerSaveFile, FirstRunDeletesAStaleFile) {
  const CareerSave menu(files(), SaveHolder::CarGameManager);
  EXPECT_TRUE(menu.deleteStaleFile());
  EXPECT_FALSE(log().contains("Delete File"));

  writeRaw(CareerSave::kFileName, "left by an earlier install");
  EXPECT_TRUE(menu.deleteStaleFile());
  EXPECT_EQ(log().count("Delete File"), 1u);
  EXPECT_FALSE(menu.exists());
}

}  // namespace
}  // namespace career
