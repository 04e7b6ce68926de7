#pragma once
// The app's data directory and whole-file text storage. Writes go to a temporary file that is
// flushed to disk and renamed over the old one, so a crash never leaves half a file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/save_status.hpp"

namespace engine {

/// The data directory to use: the command-line choice, then TRIDRIVE_DATA_DIR, then the
/// platform's per-user data folder ($XDG_DATA_HOME/tridrive or ~/.local/share/tridrive).
/// A command-line choice that is given but empty resolves to an empty path, which
/// prepareDataDir() refuses: it must never fall back to the player's real folder.
std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& commandLine);

/// Reads a regular file whole, at most `maxBytes` of it. Anything else (a FIFO, a device, a
/// directory, a socket) is refused without blocking on it, as is a larger file; nothing is
/// returned then, with the reason in `why` when given ("no such file" when it is absent).
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* why = nullptr);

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
  /// Replaces the file whole; false (and the old file untouched) on failure, with the reason in
  /// `why` when given. A name that is a link has the link's target replaced (see below).
  bool writeText(std::string_view name, std::string_view text, std::string* why = nullptr) const;
  /// True when the file is gone afterwards.
  bool remove(std::string_view name) const;
  /// Copies a file within the data directory (used to keep evidence of a damaged file).
  bool copy(std::string_view from, std::string_view to) const;

  /// The atomic write on any path: a new temporary file beside it (created exclusively under a
  /// unique name, never through a link), write, fsync, close, rename, fsync of the directory.
  /// When `requested` is a symbolic link, its final target is replaced the same way (the temporary
  /// file sits beside the target) and the link stays; a link to nothing is refused. Every step
  /// is checked: false, with the reason in `why`, when any fails. The file then holds either the
  /// old text or (only when the directory's fsync failed) the new one, never a mix.
  static bool writeFileAtomically(const std::filesystem::path& requested, std::string_view text,
                                  std::string* why = nullptr);

  /// How the save files' owners' saves went, and which files are read-only for this run. Owners
  /// report through a const Files: recording an outcome changes no file.
  SaveStatus& saves() const { return saves_; }

 private:
  std::filesystem::path dir_;
  mutable SaveStatus saves_;
};

}  // namespace engine
