#include "engine/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A plain file name: no directory parts, so a caller's name cannot leave the data directory.
bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool checkName(std::string_view name) {
  if (isPlainName(name)) return true;
  logError("Refused file name outside the data directory: \"" + std::string(name) + "\"");
  return false;
}

bool writeAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

fs::path resolveDataDir(const std::optional<fs::path>& commandLine) {
  if (commandLine && !commandLine->empty()) return *commandLine;
  if (const char* env = std::getenv("TRIDRIVE_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tridrive";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/tridrive";
  return fs::current_path() / "tridrive-data";
}

std::string prepareDataDir(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create the data directory " + dir.string() + ": " + ec.message();
  if (!fs::is_directory(dir)) return "the data directory " + dir.string() + " is not a directory";
  const fs::path probe = dir / ".write-check";
  if (!Files::writeFileAtomically(probe, "ok")) return "cannot write in the data directory " + dir.string();
  fs::remove(probe, ec);
  return {};
}

bool Files::exists(std::string_view name) const {
  std::error_code ec;
  return isPlainName(name) && fs::is_regular_file(pathOf(name), ec);
}

std::optional<std::string> Files::readText(std::string_view name) const {
  if (!checkName(name)) return std::nullopt;
  // A directory opens like a file on Linux and then fails to read, which would look like an
  // empty file.
  std::error_code ec;
  if (!fs::is_regular_file(pathOf(name), ec)) return std::nullopt;
  std::ifstream in(pathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // A read error shows on the receiving stream (an empty file only sets its failbit).
  if (in.bad() || text.bad()) return std::nullopt;
  return std::move(text).str();
}

bool Files::writeText(std::string_view name, std::string_view text) const {
  return checkName(name) && writeFileAtomically(pathOf(name), text);
}

bool Files::remove(std::string_view name) const {
  if (!checkName(name)) return false;
  std::error_code ec;
  fs::remove(pathOf(name), ec);
  return !ec && !fs::exists(pathOf(name), ec);
}

bool Files::copy(std::string_view from, std::string_view to) const {
  if (!checkName(from) || !checkName(to)) return false;
  const auto text = readText(from);
  return text && writeText(to, *text);
}

bool Files::writeFileAtomically(const fs::path& path, std::string_view text) {
  const fs::path temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dirFd =
      ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace engine
