// A preloaded library that makes one file-system call fail, for the persistence fault tests.
// It wraps the C library's open, read, write, fsync, fdatasync, close and rename calls and acts
// only on files under FAULT_DIR whose name contains FAULT_MATCH (every file there when unset).
//
//   FAULT_OP      write | fsync | close | rename | dirsync | read | open | openany | full | stall
//   FAULT_NTH     the matching call of that kind to fail, counting from 1; 0 only counts; -1
//                 fails every one
//   FAULT_ERRNO   the error to fail with (a number; EIO when unset, ENOSPC for "full")
//   FAULT_BYTES   for "full": bytes that fit on the "disk" (later writes fail short, then ENOSPC)
//   FAULT_REPORT  a file that receives "calls N fired F" at exit, and "stalled" for "stall"
//   FAULT_STALL   when set, the chosen call of FAULT_OP does not fail but sleeps until killed
//                 (before it runs; a write first writes half its bytes)
//
// "stall" writes half of the FAULT_NTH-th write and then sleeps until killed, so a test can
// SIGKILL a process provably in the middle of writing. "dirsync" is an fsync of a directory,
// "fsync" of a file (fsync and fdatasync both count). "open" fails opens for writing only (a
// read-only file), "openany" every open (a file without access).
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr int kMaxFds = 4096;

struct Config {
  bool loaded = false;
  char dir[4096] = {};
  char match[256] = {};
  char op[16] = {};
  long nth = 0;
  int error = EIO;
  long long bytes = 0;
  char report[4096] = {};
  bool stall = false;
};

Config config;
long calls = 0;
int fired = 0;
long long bytesWritten = 0;
bool tracked[kMaxFds] = {};
bool isDir[kMaxFds] = {};

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void load() {
  if (config.loaded) return;
  config.loaded = true;
  const auto copy = [](char* to, std::size_t size, const char* name) {
    if (const char* v = getenv(name)) snprintf(to, size, "%s", v);
  };
  copy(config.dir, sizeof config.dir, "FAULT_DIR");
  copy(config.match, sizeof config.match, "FAULT_MATCH");
  copy(config.op, sizeof config.op, "FAULT_OP");
  copy(config.report, sizeof config.report, "FAULT_REPORT");
  if (const char* v = getenv("FAULT_NTH")) config.nth = atol(v);
  if (strcmp(config.op, "full") == 0) config.error = ENOSPC;
  if (const char* v = getenv("FAULT_ERRNO")) config.error = atoi(v);
  if (const char* v = getenv("FAULT_BYTES")) config.bytes = atoll(v);
  config.stall = getenv("FAULT_STALL") != nullptr;
  if (strcmp(config.op, "stall") == 0) {  // the short form for a stalled write
    snprintf(config.op, sizeof config.op, "write");
    config.stall = true;
  }
}

bool opIs(const char* name) {
  load();
  return strcmp(config.op, name) == 0;
}

// Paths are compared as given (the tests pass absolute ones).
bool inScope(const char* path) {
  load();
  if (!path || !config.dir[0]) return false;
  const std::size_t n = strlen(config.dir);
  if (strncmp(path, config.dir, n) != 0 || (path[n] != '/' && path[n] != '\0')) return false;
  if (!config.match[0]) return true;
  const char* base = strrchr(path, '/');
  return strstr(base ? base + 1 : path, config.match) != nullptr || path[n] == '\0';
}

void appendReport(const char* text) {
  if (!config.report[0]) return;
  static auto realOpen = real<int (*)(const char*, int, ...)>("open");
  static auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
  static auto realClose = real<int (*)(int)>("close");
  const int fd = realOpen(config.report, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  realWrite(fd, text, strlen(text));
  realClose(fd);
}

// Counts a matching call and says whether this one fails.
[[noreturn]] void stall();

// Counts a matching call and says whether this one fails; a stalled call other than a write
// never returns.
bool hit(bool isWrite = false) {
  ++calls;
  if (config.nth < 0 || (config.nth > 0 && calls == config.nth)) {
    fired = 1;
    if (config.stall && !isWrite) stall();
    return true;
  }
  return false;
}

void track(int fd, const char* path) {
  if (fd < 0 || fd >= kMaxFds) return;
  tracked[fd] = inScope(path);
  struct stat st;
  isDir[fd] = tracked[fd] && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

bool trackedFile(int fd) { return fd >= 0 && fd < kMaxFds && tracked[fd] && !isDir[fd]; }

__attribute__((destructor)) void writeReport() {
  if (!config.loaded || !config.report[0]) return;
  char line[128];
  snprintf(line, sizeof line, "calls %ld fired %d\n", calls, fired);
  appendReport(line);
}

// A write of `count` bytes on a tracked file: how many may go through, or -1 with errno set.
ssize_t allowance(int fd, size_t count) {
  if (!trackedFile(fd)) return static_cast<ssize_t>(count);
  if (opIs("write") && hit(true)) {
    if (config.stall) return -2;  // the caller writes half and stalls
    errno = config.error;
    return -1;
  }
  if (opIs("full")) {
    ++calls;
    const long long room = config.bytes - bytesWritten;
    if (room <= 0) {
      fired = 1;
      errno = config.error;
      return -1;
    }
    if (static_cast<long long>(count) > room) {
      fired = 1;
      count = static_cast<size_t>(room);
    }
    bytesWritten += static_cast<long long>(count);
    return static_cast<ssize_t>(count);
  }
  return static_cast<ssize_t>(count);
}

[[noreturn]] void stall() {
  appendReport("stalled\n");
  for (;;) pause();
}

int openWith(int (*realOpen)(const char*, int, ...), const char* path, int flags, mode_t mode) {
  if (inScope(path) && ((opIs("open") && (flags & (O_WRONLY | O_RDWR))) || opIs("openany")) && hit()) {
    errno = config.error;
    return -1;
  }
  const int fd = realOpen(path, flags, mode);
  track(fd, path);
  return fd;
}

}  // namespace

// The C library's own names for these calls' parameters differ from ours; only the types matter.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

int open(const char* path, int flags, ...) {
  static auto realOpen = real<int (*)(const char*, int, ...)>("open");
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
  va_end(args);
  return openWith(realOpen, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  static auto realOpen = real<int (*)(const char*, int, ...)>("open64");
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
  va_end(args);
  return openWith(realOpen, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
  static auto realFopen = real<FILE* (*)(const char*, const char*)>("fopen");
  const bool writing = strpbrk(mode, "wa+") != nullptr;
  if (inScope(path) && ((opIs("open") && writing) || opIs("openany")) && hit()) {
    errno = config.error;
    return nullptr;
  }
  FILE* file = realFopen(path, mode);
  if (file) track(fileno(file), path);
  return file;
}

FILE* fopen64(const char* path, const char* mode) { return fopen(path, mode); }

ssize_t read(int fd, void* buffer, size_t count) {
  static auto realRead = real<ssize_t (*)(int, void*, size_t)>("read");
  if (trackedFile(fd) && opIs("read") && hit()) {
    errno = config.error;
    return -1;
  }
  return realRead(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  static auto realPread = real<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  if (trackedFile(fd) && opIs("read") && hit()) {
    errno = config.error;
    return -1;
  }
  return realPread(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
  static auto realPread = real<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
  if (trackedFile(fd) && opIs("read") && hit()) {
    errno = config.error;
    return -1;
  }
  return realPread(fd, buffer, count, offset);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  static auto realWrite = real<ssize_t (*)(int, const void*, size_t)>("write");
  const ssize_t allowed = allowance(fd, count);
  if (allowed == -2) {
    realWrite(fd, buffer, count / 2);
    stall();
  }
  if (allowed < 0) return -1;
  return realWrite(fd, buffer, static_cast<size_t>(allowed));
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static auto realPwrite = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const ssize_t allowed = allowance(fd, count);
  if (allowed == -2) {
    realPwrite(fd, buffer, count / 2, offset);
    stall();
  }
  if (allowed < 0) return -1;
  return realPwrite(fd, buffer, static_cast<size_t>(allowed), offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
  static auto realPwrite = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  const ssize_t allowed = allowance(fd, count);
  if (allowed == -2) {
    realPwrite(fd, buffer, count / 2, offset);
    stall();
  }
  if (allowed < 0) return -1;
  return realPwrite(fd, buffer, static_cast<size_t>(allowed), offset);
}

static int syncWith(int (*realSync)(int), int fd) {
  if (fd >= 0 && fd < kMaxFds && tracked[fd]) {
    const bool dir = isDir[fd];
    if (((dir && opIs("dirsync")) || (!dir && opIs("fsync"))) && hit()) {
      errno = config.error;
      return -1;
    }
  }
  return realSync(fd);
}

int fsync(int fd) {
  static auto realFsync = real<int (*)(int)>("fsync");
  return syncWith(realFsync, fd);
}

int fdatasync(int fd) {
  static auto realFdatasync = real<int (*)(int)>("fdatasync");
  return syncWith(realFdatasync, fd);
}

int close(int fd) {
  static auto realClose = real<int (*)(int)>("close");
  const bool file = trackedFile(fd);
  if (fd >= 0 && fd < kMaxFds) tracked[fd] = isDir[fd] = false;
  // The descriptor is closed either way, as the kernel does when close reports an error.
  const int rc = realClose(fd);
  if (file && opIs("close") && hit()) {
    errno = config.error;
    return -1;
  }
  return rc;
}

int rename(const char* from, const char* to) {
  static auto realRename = real<int (*)(const char*, const char*)>("rename");
  if ((inScope(from) || inScope(to)) && opIs("rename") && hit()) {
    errno = config.error;
    return -1;
  }
  return realRename(from, to);
}

}  // extern "C"
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
