#pragma once
// The app's data directory and whole-file text storage. Writes go to a temporary file that is
// flushed to disk and renamed over the old one, so a crash never leaves half a file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The data directory to use: the command-line choice, then TRIDRIVE_DATA_DIR, then the
/// platform's per-user data folder ($XDG_DATA_HOME/tridrive or ~/.local/share/tridrive).
std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& commandLine);

/// Creates the directory if needed and checks that a file can be written there.
/// Returns an empty string on success, else a sentence saying what went wrong.
std::string prepareDataDir(const std::filesystem::path& dir);

class Files {
 public:
  explicit Files(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {}

  const std::filesystem::path& dataDir() const { return dir_; }
  /// A file name inside the data directory (names with separators or ".." are refused by the
  /// operations below, so callers cannot reach outside it).
  std::filesystem::path pathOf(std::string_view name) const { return dir_ / std::string(name); }

  bool exists(std::string_view name) const;
  /// The whole file, or nothing when it is absent or unreadable.
  std::optional<std::string> readText(std::string_view name) const;
  /// Replaces the file whole; false (and the old file untouched) on failure.
  bool writeText(std::string_view name, std::string_view text) const;
  /// True when the file is gone afterwards.
  bool remove(std::string_view name) const;
  /// Copies a file within the data directory (used to keep evidence of a damaged file).
  bool copy(std::string_view from, std::string_view to) const;

  /// The atomic write on any path: temporary file beside it, flush, fsync, rename.
  static bool writeFileAtomically(const std::filesystem::path& path, std::string_view text);

 private:
  std::filesystem::path dir_;
};

}  // namespace engine
