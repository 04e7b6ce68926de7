#pragma once
// Named configuration values with defaults, overridden by a settings file in the data directory
// ("settings.ini": `name = value` lines, `#` comments) and then by environment variables.
// A setting marked secret is never written to the log.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct SettingDefinition {
  std::string name{};          // "career.coin_key"
  std::string defaultValue{};  // used when neither the file nor the environment sets it
  std::string environment{};   // "TRIDRIVE_CAREER_COIN_KEY"; empty for none
  bool secret = false;
};

class Settings {
 public:
  /// A larger settings file is not read.
  static constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

  /// Registers a setting; defining a name twice keeps the first definition.
  void define(SettingDefinition definition);
  bool has(std::string_view name) const { return values_.contains(std::string(name)); }
  /// The effective value (environment, then file, then default). Asserts the name is defined.
  const std::string& get(std::string_view name) const;
  /// Overrides a value for this run (tests, command line).
  void set(std::string_view name, std::string value);
  /// Reads `settings.ini` from the directory; unknown names are kept for later definitions.
  void loadFile(const std::filesystem::path& dataDir);
  /// "name = value" for logs, with secrets shown as "(secret)".
  std::string describe(std::string_view name) const;

 private:
  struct Entry {
    SettingDefinition definition;
    std::string value;
  };
  void resolve(Entry& entry) const;
  std::map<std::string, Entry, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> fileValues_;
  std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace engine
