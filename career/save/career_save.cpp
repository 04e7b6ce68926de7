/*
 * Loads and saves the career record, keeping the bytes of a damaged file before a save can
 * overwrite them. Reading and saving share one verdict, damageOf, so a text refused on load is
 * also one that a save must copy aside first. A save passes the read-only check, then
 * mayReplaceCurrentFile, then the write, and reports failure or success to the shared save status.
 * Nothing about the file is cached: its presence, its size and the numbers of the evidence copies
 * are looked up on disk when needed.
 */
#include "career/save/career_save.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#include "career/save/json_wrapper.hpp"
#include "engine/assert.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"

namespace career {

std::filesystem::path CareerSave::path() const { return files_.pathOf(kFileName); }

bool CareerSave::exists() const { return files_.exists(kFileName); }

std::string CareerSave::damagedCopyName(int n) {
  return std::string(kDamagedCopyName) + "-" + std::to_string(n);
}

namespace {

// Why a read text is not a whole career record, or nothing when it is one.
std::string damageOf(const JsonReadResult& parsed) {
  // A parse failure comes first, because the list of missing keys only means something once there
  // is a wrapper. A text that parses but lacks required keys is still damage.
  if (!parsed.wrapper) return parsed.error;
  if (parsed.missing.empty()) return {};
  std::string keys;
  // Names at most four keys to keep the log line short: with six missing, four are named, followed
  // by "and 2 more".
  for (std::size_t i = 0; i < parsed.missing.size() && i < 4; ++i)
    keys += (i ? ", " : "") + parsed.missing[i];
  if (parsed.missing.size() > 4) keys += " and " + std::to_string(parsed.missing.size() - 4) + " more";
  return "the record lacks " + keys + ", which every career holds";
}

}  // namespace

ReadOutcome CareerSave::ReadJsonData(GameData& data) const {
  // The sound manager starts every read from an empty record, so a damaged file leaves it empty;
  // the menu and the race keep what they had.
  const bool soundManager = holder_ == SaveHolder::CareerSoundManager;
  // Cleared before the file is looked at, so each Damaged return below leaves this holder empty
  // without further code.
  if (soundManager) data = GameData{};

  if (!exists()) {
    if (!soundManager) engine::log("Unable to read the save data, file does not exist");
    data = GameData{};
    return ReadOutcome::Missing;
  }

  if (oversized()) {
    // Not read at all: it cannot be a record, and reading it whole could exhaust memory.
    engine::logError("Unable to read the save data: " + path().string() +
                     " is larger than any career record");
    return ReadOutcome::Damaged;
  }
  const auto text = files_.readText(kFileName);
  if (!text) {
    engine::logError("Unable to read the save data: " + path().string() +
                     " cannot be read; it will not be replaced until it can be");
    return ReadOutcome::Damaged;
  }
  auto parsed = readJsonText(*text);
  if (const std::string damage = damageOf(parsed); !damage.empty()) {
    engine::logError("Unable to read the save data: " + damage);
    // The result can be ignored here: a later save tries the copy again and refuses to write if it
    // still fails.
    keepDamagedCopy(*text);
    return ReadOutcome::Damaged;
  }
  // Assigned only after the whole text has passed, so a holder never ends up with a half-read
  // record.
  data = std::move(parsed.wrapper->gameData);
  return ReadOutcome::Loaded;
}

bool CareerSave::SaveJsonData(GameData& data) const {
  TRIDRIVE_ASSERT(holder_ != SaveHolder::CareerSoundManager,
                  "the career sound manager never writes the save file");
  // Keeps the rule even where the assert does not stop the program.
  if (holder_ == SaveHolder::CareerSoundManager) return false;
  engine::SaveStatus& status = files_.saves();
  // Has to come before mayReplaceCurrentFile, which may itself rename the file or write copies.
  if (const std::string* readOnly = status.readOnlyReason(kFileName)) {
    engine::logError("Unable to write the save data to " + path().string() + ": " + *readOnly);
    status.failed(kFileName, *readOnly);
    return false;
  }
  std::string why;
  if (!mayReplaceCurrentFile(why)) {
    engine::logError("Unable to write the save data to " + path().string() + ": " + why);
    status.failed(kFileName, why);
    return false;
  }
  if (!files_.writeText(kFileName, writeJsonText(JsonWrapper{data}), &why)) {
    engine::logError("Unable to write the save data to " + path().string() + ": " + why);
    status.failed(kFileName, why);
    return false;
  }
  status.saved(kFileName);
  // Brings the copy in memory in line with what was written; a non-finite number, for example,
  // comes back as 0. The outcome of this read does not change the result of the save.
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

// More than a test: it may rename an oversized file or write and drop evidence copies, so call it
// only when a write is to follow.
bool CareerSave::mayReplaceCurrentFile(std::string& why) const {
  std::error_code ec;
  const auto status = std::filesystem::status(path(), ec);
  if (!std::filesystem::exists(status)) return true;  // nothing there (a dangling link is the writer's call)
  if (!std::filesystem::is_regular_file(status)) return true;  // the write itself fails and says so
  if (oversized()) {
    // Too large to copy through memory: the file itself becomes the evidence copy.
    const int n = newestDamagedCopy() + 1;
    std::error_code renameError;
    // A link is not renamed, since that would move the link and not the large file behind it. The
    // check below then finds it still in place and refuses the save.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path(), ec))) {
      std::filesystem::rename(path(), files_.pathOf(damagedCopyName(n)), renameError);
    }
    // The first ec is tested before the second status call overwrites it; that call may report an
    // error merely because the file is gone, which is the wanted result.
    if (ec || renameError || std::filesystem::exists(std::filesystem::symlink_status(path(), ec))) {
      why = "the oversized file in place could not be moved aside, so it is not replaced";
      return false;
    }
    engine::log("The damaged save is kept in " + files_.pathOf(damagedCopyName(n)).string());
    dropOldDamagedCopies(n);
    return true;
  }
  const auto text = files_.readText(kFileName);
  if (!text) {
    why = "the file in place cannot be read, so it is not replaced";
    return false;
  }
  if (damageOf(readJsonText(*text)).empty()) return true;
  if (keepDamagedCopy(*text)) return true;
  why = "the damaged file in place could not be copied aside, so it is not replaced";
  return false;
}

bool CareerSave::oversized() const {
  std::error_code ec;
  // When the size cannot be found the answer is false, leaving the later read to report the
  // problem. A file of exactly the limit is still read.
  const auto size = std::filesystem::file_size(path(), ec);
  return !ec && size > kMaxSaveFileBytes;
}

std::vector<int> CareerSave::damagedCopies() const {
  std::vector<int> numbers;
  std::error_code ec;
  const std::string prefix = std::string(kDamagedCopyName) + "-";
  for (std::filesystem::directory_iterator it(files_.dataDir(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // At most nine digits may follow the prefix, so stoi below cannot overflow: 999999999 still
    // fits in an int.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9)
      continue;
    if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    numbers.push_back(std::stoi(name.substr(prefix.size())));
  }
  return numbers;
}

int CareerSave::newestDamagedCopy() const {
  // Stays 0 when there are no copies, so the first one gets number 1.
  int newest = 0;
  for (int n : damagedCopies()) newest = std::max(newest, n);
  return newest;
}

void CareerSave::dropOldDamagedCopies(int newest) const {
  for (int n : damagedCopies()) {
    // Goes by number, not by count: with newest 7 and a limit of 5, copies 1 and 2 go and 3 to 7
    // stay.
    if (n <= newest - kMaxDamagedCopies) files_.remove(damagedCopyName(n));
  }
}

bool CareerSave::keepDamagedCopy(const std::string& bytes) const {
  // The same damage (read by every holder, or again before a save) is kept once.
  std::vector<std::string> names{std::string(kDamagedCopyName)};  // kept by earlier versions
  for (int n : damagedCopies()) names.push_back(damagedCopyName(n));
  for (const std::string& name : names) {
    if (files_.exists(name) && files_.readText(name) == bytes) return true;
  }

  // One above the highest number, not the first gap, so a higher number always means a later copy
  // and the lowest can be dropped as the oldest.
  const int n = newestDamagedCopy() + 1;
  const std::string name = damagedCopyName(n);
  const std::string copyPath = files_.pathOf(name).string();
  std::string why;
  if (!files_.writeText(name, bytes, &why)) {
    engine::logError("Unable to keep a copy of the damaged save in " + copyPath + ": " + why);
    return false;
  }
  engine::log("The damaged save is kept in " + copyPath);
  // Old copies go only after the new one is written, so a failed write costs no earlier evidence.
  dropOldDamagedCopies(n);
  return true;
}

}  // namespace career
