#include "engine/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// Temporary files of this target left by writers that were killed (their process is gone) are
// removed, so kills do not pile up copies. A live writer's file is left alone.
void removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  for (fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec),
       end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos) continue;
    const std::string pidText = name.substr(prefix.size(), dash - prefix.size());
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9)
      continue;
    const auto pid = static_cast<pid_t>(std::stol(pidText));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlink(it->path().c_str());
  }
}

}  // namespace

std::optional<std::string> readRegularFile(const fs::path& path, std::size_t maxBytes, std::string* why) {
  const auto refuse = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer; the
  // descriptor is then checked for what it really is before anything is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return refuse(errno == ENOENT ? "no such file" : std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return refuse(std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse(S_ISDIR(info.st_mode)    ? "it is a directory, not a file"
                  : S_ISFIFO(info.st_mode) ? "it is a FIFO, not a regular file"
                                           : "it is not a regular file");
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return refuse("it is larger than " + std::to_string(maxBytes) + " bytes");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Plain reads, so that a read error (EIO) is told apart from the end of the file; a stream
  // would report both as the end and hand back a short or empty text.
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return refuse(std::strerror(error));
    }
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > maxBytes) {  // it grew while being read
      ::close(fd);
      return refuse("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
  }
  ::close(fd);
  return text;
}

fs::path resolveDataDir(const std::optional<fs::path>& commandLine) {
  // Given but empty ("--data-dir \"\"") is a mistake, not a request for the default folder.
  if (commandLine) return *commandLine;
  if (const char* env = std::getenv("TRIDRIVE_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tridrive";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/tridrive";
  return fs::current_path() / "tridrive-data";
}

std::string prepareDataDir(const fs::path& dir) {
  if (dir.empty()) return "the data directory is empty; name a directory";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create the data directory " + dir.string() + ": " + ec.message();
  if (!fs::is_directory(dir)) return "the data directory " + dir.string() + " is not a directory";
  // A probe file of our own, created exclusively (mkstemp), so nothing planted there is followed.
  std::string probe = (dir / ".write-check-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return "cannot write in the data directory " + dir.string() + ": " + std::strerror(errno);
  const bool ok = writeAll(fd, "ok") && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  ::unlink(probe.c_str());
  if (!ok || !closed) {
    return "cannot write in the data directory " + dir.string() + ": " +
           std::strerror(ok ? errno : savedErrno);
  }
  return {};
}

bool Files::exists(std::string_view name) const {
  std::error_code ec;
  return isPlainName(name) && fs::is_regular_file(pathOf(name), ec);
}

std::optional<std::string> Files::readText(std::string_view name) const {
  if (!checkName(name)) return std::nullopt;
  // Only a regular file: a directory opens like a file on Linux and then fails to read, and a
  // FIFO would block the app until something wrote to it.
  return readRegularFile(pathOf(name), SIZE_MAX);
}

bool Files::writeText(std::string_view name, std::string_view text, std::string* why) const {
  if (!checkName(name)) {
    if (why) *why = "the name leaves the data directory";
    return false;
  }
  return writeFileAtomically(pathOf(name), text, why);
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

bool Files::writeFileAtomically(const fs::path& requested, std::string_view text, std::string* why) {
  const auto failWith = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  const auto systemError = [](std::string_view step, int error) {
    return std::string(step) + ": " + std::strerror(error);
  };

  // A link is followed to its final target, which is replaced in its own directory; replacing
  // the link itself would leave the target, where the player's data really lives, stale.
  fs::path path = requested;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(requested, ec))) {
    path = fs::canonical(requested, ec);
    if (ec) return failWith("it is a link to nothing usable (" + ec.message() + ")");
    if (!fs::is_regular_file(fs::status(path, ec)))
      return failWith("it is a link to something that is not a file");
  }
  const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();

  // A fresh temporary file: unique name, created exclusively and never through a link, so a file
  // or link planted beside the target cannot be written through.
  static std::atomic<unsigned> counter{0};
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return failWith(systemError("cannot create the temporary file", errno));
  }
  if (fd < 0) return failWith("cannot create a temporary file with a free name");

  std::string failure;
  if (!writeAll(fd, text)) {
    failure = systemError("write", errno);
  } else if (::fsync(fd) != 0) {
    failure = systemError("fsync", errno);
  }
  if (::close(fd) != 0 && failure.empty()) failure = systemError("close", errno);
  if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) failure = systemError("rename", errno);
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    return failWith(failure);
  }
  // Make the rename itself durable; until then a power cut may bring the old file back.
  const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0)
    return failWith(
        systemError("the new file is in place but its directory cannot be opened to sync it", errno));
  const bool synced = ::fsync(dirFd) == 0;
  const int syncErrno = errno;
  ::close(dirFd);
  if (!synced)
    return failWith(systemError("the new file is in place but syncing its directory failed", syncErrno));
  removeStaleTemporaries(path);
  return true;
}

}  // namespace engine
