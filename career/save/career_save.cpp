#include "career/save/career_save.hpp"

#include <cassert>

#include "career/save/json_wrapper.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"

namespace career {

std::filesystem::path CareerSave::path() const { return files_.pathOf(kFileName); }

bool CareerSave::exists() const { return files_.exists(kFileName); }

ReadOutcome CareerSave::ReadJsonData(GameData& data) const {
  // The sound manager starts every read from an empty record, so a damaged file leaves it empty;
  // the menu and the race keep what they had.
  const bool soundManager = holder_ == SaveHolder::CareerSoundManager;
  if (soundManager) data = GameData{};

  if (!exists()) {
    if (!soundManager) engine::log("Unable to read the save data, file does not exist");
    data = GameData{};
    return ReadOutcome::Missing;
  }

  const auto text = files_.readText(kFileName);
  if (!text) {
    engine::logError("Unable to read the save data: " + path().string() + " cannot be read");
    return ReadOutcome::Damaged;
  }
  auto parsed = readJsonText(*text);
  if (!parsed.wrapper) {
    engine::logError("Unable to read the save data: " + parsed.error);
    keepDamagedCopy();
    return ReadOutcome::Damaged;
  }
  data = std::move(parsed.wrapper->gameData);
  return ReadOutcome::Loaded;
}

bool CareerSave::SaveJsonData(GameData& data) const {
  assert(holder_ != SaveHolder::CareerSoundManager && "the career sound manager never writes the save file");
  if (holder_ == SaveHolder::CareerSoundManager) return false;
  if (!files_.writeText(kFileName, writeJsonText(JsonWrapper{data}))) {
    engine::logError("Unable to write the save data to " + path().string());
    return false;
  }
  if (holder_ == SaveHolder::RaceUI) ReadJsonData(data);
  return true;
}

bool CareerSave::deleteStaleFile() const {
  if (!exists()) return true;
  engine::log("Delete File");
  if (files_.remove(kFileName)) return true;
  engine::logError("Unable to delete the stale save data at " + path().string());
  return false;
}

void CareerSave::keepDamagedCopy() const {
  const std::string copyPath = files_.pathOf(kDamagedCopyName).string();
  if (files_.exists(kDamagedCopyName)) {
    // Every holder reads the same damaged file; say something only when it is another damage.
    if (files_.readText(kDamagedCopyName) != files_.readText(kFileName)) {
      engine::log("An earlier damaged save is kept in " + copyPath + "; this one is not copied");
    }
    return;
  }
  if (files_.copy(kFileName, kDamagedCopyName)) {
    engine::log("The damaged save is kept in " + copyPath);
  } else {
    engine::logError("Unable to keep a copy of the damaged save in " + copyPath);
  }
}

}  // namespace career
