#include "career/save/career_save.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "career/save/career_defaults.hpp"
#include "career/save/json_wrapper.hpp"
#include "tests/career/save/save_test_support.hpp"

namespace career {
namespace {

using testing::kTestKey;

constexpr const char* kMissingLine = "Unable to read the save data, file does not exist";

class CareerSaveFile : public testing::SaveTest {
 protected:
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
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 18)},
      {"truncated", valid.substr(0, valid.size() * 2 / 3)},
      {"empty", ""},
      {"wrong value types", R"({"gameData": {"Coins": "x", "spec": [{"topSpeed": "fast"}]}})"},
      {"not a record", "[1, 2, 3]"},
  };
  GameData previous = sample();
  previous.spec[0].carName = "what the holder had";

  for (const Damage& damage : damages) {
    for (SaveHolder holder : kHolders) {
      SCOPED_TRACE(std::string(damage.name) + " / " + holderName(holder));
      std::filesystem::remove(dir() / CareerSave::kDamagedCopyName);
      writeRaw(CareerSave::kFileName, damage.text);
      log().clearHistory();

      GameData data = previous;
      EXPECT_EQ(CareerSave(files(), holder).ReadJsonData(data), ReadOutcome::Damaged);

      EXPECT_EQ(data, holder == SaveHolder::CareerSoundManager ? GameData{} : previous);
      EXPECT_TRUE(log().contains("Unable to read the save data: ", true));
      EXPECT_FALSE(log().contains(kMissingLine));
      EXPECT_EQ(fileText(), damage.text) << "the damaged file must stay as it was";
      EXPECT_EQ(fileText(CareerSave::kDamagedCopyName), damage.text);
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

TEST_F(CareerSaveFile, TheFirstDamagedCopyIsNeverOverwritten) {
  const CareerSave menu(files(), SaveHolder::CarGameManager);
  const CareerSave sound(files(), SaveHolder::CareerSoundManager);
  GameData data;

  writeRaw(CareerSave::kFileName, "first damage");
  (void)menu.ReadJsonData(data);
  (void)sound.ReadJsonData(data);  // the same damage seen by another holder: no second copy, no noise
  EXPECT_EQ(fileText(CareerSave::kDamagedCopyName), "first damage");
  EXPECT_EQ(log().count("The damaged save is kept in " + files().pathOf("data.json.bad").string()), 1u);
  EXPECT_FALSE(log().contains("An earlier damaged save", true));

  // A save replaces the damaged file, the evidence stays.
  GameData good = sample();
  ASSERT_TRUE(menu.SaveJsonData(good));
  EXPECT_EQ(fileText(CareerSave::kDamagedCopyName), "first damage");

  writeRaw(CareerSave::kFileName, "second damage");
  (void)menu.ReadJsonData(data);
  EXPECT_EQ(fileText(CareerSave::kDamagedCopyName), "first damage");
  EXPECT_TRUE(log().contains("An earlier damaged save", true));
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
  // The atomic write needs its temporary file; a directory in its place makes it fail.
  std::filesystem::create_directory(dir() / "data.json.tmp");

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

TEST_F(CareerSaveFile, TheSoundManagerNeverWrites) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CareerSave sound(files(), SaveHolder::CareerSoundManager);
  GameData data = sample();
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(sound.SaveJsonData(data)), "never writes");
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

// A save killed in the middle of writing leaves the previous file whole. The temporary file of
// the atomic write is made a pipe, so the saving process blocks mid-write, provably: this process
// has read the beginning of the new text when it kills the writer.
TEST_F(CareerSaveFile, ASaveKilledMidWriteLeavesThePreviousFileWhole) {
  GameData previous = sample();
  ASSERT_TRUE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(previous));
  const auto before = fileText();
  ASSERT_TRUE(before);

  const std::filesystem::path temp = dir() / "data.json.tmp";
  ASSERT_EQ(mkfifo(temp.c_str(), 0600), 0);
  const int reader = open(temp.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fcntl(reader, F_SETPIPE_SZ, 4096);

  GameData next = previous;
  next.spec[0].carName = std::string(256 * 1024, 'N');  // far more than the pipe holds
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    GameData copy = next;
    (void)CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(copy);
    _exit(0);  // not reached while this test holds the pipe
  }

  std::string received;
  char buffer[1024];
  while (received.size() < 8192) {
    pollfd p{reader, POLLIN, 0};
    ASSERT_GT(poll(&p, 1, 10000), 0) << "the saving process wrote nothing";
    const ssize_t n = read(reader, buffer, sizeof buffer);
    if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
  }
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
  close(reader);
  EXPECT_EQ(received.rfind("{\n    \"gameData\": {", 0), 0u) << "the new text was being written";

  EXPECT_EQ(fileText(), before);
  GameData read;
  EXPECT_EQ(CareerSave(files(), SaveHolder::CarGameManager).ReadJsonData(read), ReadOutcome::Loaded);
  EXPECT_EQ(read, previous);

  // What a killed write leaves behind on a plain disk, a half temporary file, does not stop the
  // next save.
  std::filesystem::remove(temp);
  writeRaw("data.json.tmp", received.substr(0, 1000));
  GameData later = previous;
  later.levels.LastPlayedMap = 5;
  ASSERT_TRUE(CareerSave(files(), SaveHolder::CarGameManager).SaveJsonData(later));
  EXPECT_EQ(CareerSave(files(), SaveHolder::CarGameManager).ReadJsonData(read), ReadOutcome::Loaded);
  EXPECT_EQ(read, later);
}

}  // namespace
}  // namespace career
