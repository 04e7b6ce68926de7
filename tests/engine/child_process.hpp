#pragma once
// A forked child that reports progress numbers through a pipe and can be killed with SIGKILL at
// any moment: the crash tests use it to stop a writer in the middle of its work.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>

namespace testing_support {

class ChildProcess {
 public:
  /// Runs `body` in a forked child with a function that reports one number to the parent. The
  /// child ends with _exit (no test-framework teardown in the copy); its exit code is body's.
  explicit ChildProcess(const std::function<int(const std::function<void(std::int64_t)>&)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int out = fds[1];
      const auto report = [out](std::int64_t n) {
        // A dead parent closes the pipe; SIGPIPE then ends the child too.
        const char* p = reinterpret_cast<const char*>(&n);
        std::size_t left = sizeof n;
        while (left > 0) {
          const ssize_t w = ::write(out, p, left);
          if (w < 0 && errno == EINTR) continue;
          if (w <= 0) ::_exit(3);
          p += w;
          left -= static_cast<std::size_t>(w);
        }
      };
      ::_exit(body(report));
    }
    ::close(fds[1]);
    readFd_ = fds[0];
  }

  ~ChildProcess() {
    kill();
    if (readFd_ >= 0) ::close(readFd_);
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0 && readFd_ >= 0; }

  /// The next reported number, or nothing once the child has closed the pipe (ended or killed).
  std::optional<std::int64_t> next() {
    std::int64_t n = 0;
    char* p = reinterpret_cast<char*>(&n);
    std::size_t got = 0;
    while (got < sizeof n) {
      const ssize_t r = ::read(readFd_, p + got, sizeof n - got);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return std::nullopt;
      got += static_cast<std::size_t>(r);
    }
    return n;
  }

  /// SIGKILL and reap; true when the child died of that signal (not of its own accord first).
  bool kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

}  // namespace testing_support
