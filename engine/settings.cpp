#include "engine/settings.hpp"

#include <cstdlib>
#include <sstream>

#include "engine/assert.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"

namespace engine {

namespace {
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}
}  // namespace

void Settings::define(SettingDefinition definition) {
  if (values_.contains(definition.name)) return;
  Entry entry{definition, {}};
  resolve(entry);
  values_.emplace(definition.name, std::move(entry));
}

void Settings::resolve(Entry& entry) const {
  const auto& d = entry.definition;
  entry.value = d.defaultValue;
  if (auto it = fileValues_.find(d.name); it != fileValues_.end()) entry.value = it->second;
  if (!d.environment.empty()) {
    // An empty variable counts as unset, as it does for the data directory.
    if (const char* env = std::getenv(d.environment.c_str()); env && *env) entry.value = env;
  }
  if (auto it = overrides_.find(d.name); it != overrides_.end()) entry.value = it->second;
}

const std::string& Settings::get(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) {
    TRIDRIVE_ASSERT(false, "setting read before it was defined");
    // Release builds have no assert: report it and read as empty rather than past the map's end.
    logError("Setting \"" + std::string(name) + "\" read before it was defined");
    static const std::string kUndefined;
    return kUndefined;
  }
  return it->second.value;
}

void Settings::set(std::string_view name, std::string value) {
  overrides_[std::string(name)] = value;
  if (auto it = values_.find(name); it != values_.end()) it->second.value = std::move(value);
}

void Settings::loadFile(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / "settings.ini";
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
  // Only a regular file of a sensible size: a FIFO there would block the start until something
  // wrote to it, and a directory would read as an empty file.
  std::string why;
  const auto text = readRegularFile(file, kMaxSettingsFileBytes, &why);
  if (!text) {
    logError("settings.ini is not read (" + why + "); its values are not used");
    return;
  }
  std::istringstream in(*text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the
    // first setting's name.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const std::string text = trim(line);
    if (text.empty() || text[0] == '#') continue;
    const auto eq = text.find('=');
    const std::string name =
        eq == std::string::npos ? std::string() : trim(std::string_view(text).substr(0, eq));
    if (name.empty()) {
      // The line itself is not quoted: it may hold a secret.
      logWarning("settings.ini line " + std::to_string(number) + " is not \"name = value\" and is ignored");
      continue;
    }
    fileValues_[name] = trim(std::string_view(text).substr(eq + 1));
  }
  for (auto& [name, entry] : values_) resolve(entry);
}

std::string Settings::describe(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::string(name) + " = (undefined)";
  return std::string(name) + " = " + (it->second.definition.secret ? "(secret)" : it->second.value);
}

}  // namespace engine
