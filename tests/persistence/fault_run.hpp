#pragma once
// Running a program with the fault shim preloaded, for the persistence and hostile-input tests:
// one file-system call failed (or stalled, for a kill) under a data directory, the exit code,
// output and the shim's counts collected.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace tridrive::fault_run {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline fs::path makeTempDir(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string("tridrive-") + tag + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

struct Fault {
  std::string op;
  long nth = 0;
  std::string match;
  int error = 0;         // 0: the shim's default
  long long bytes = -1;  // for "full"
  bool stall = false;    // sleep at the call (to be killed) instead of failing it
};

struct Outcome {
  int exitCode = -1;
  bool killed = false;
  std::string out;
  std::string err;
  long calls = 0;  // matching calls the shim saw
  bool fired = false;
};

// Runs a program with the shim preloaded and the fault set; with a "stall" fault, kills it with
// SIGKILL once it is stuck in the middle of its write. A run still going after `limit` is killed
// (and has exit code -1), so a program that hangs fails its test instead of stalling the suite.
inline Outcome runWithFault(const std::vector<std::string>& argv, const fs::path& scope, const Fault& fault,
                            std::chrono::seconds limit = std::chrono::seconds(60)) {
  const fs::path work = makeTempDir("fault-run");
  const fs::path report = work / "report";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.rfind("FAULT_", 0) == 0 || entry.rfind("LD_PRELOAD=", 0) == 0 ||
        entry.rfind("ASAN_OPTIONS=", 0) == 0)
      continue;
    env.emplace_back(entry);
  }
  if (!fault.op.empty()) {
    env.push_back(std::string("LD_PRELOAD=") + TRIDRIVE_FAULT_SHIM);
    env.push_back("FAULT_DIR=" + scope.string());
    env.push_back("FAULT_OP=" + fault.op);
    env.push_back("FAULT_NTH=" + std::to_string(fault.nth));
    env.push_back("FAULT_REPORT=" + report.string());
    if (!fault.match.empty()) env.push_back("FAULT_MATCH=" + fault.match);
    if (fault.error) env.push_back("FAULT_ERRNO=" + std::to_string(fault.error));
    if (fault.bytes >= 0) env.push_back("FAULT_BYTES=" + std::to_string(fault.bytes));
    if (fault.stall) env.push_back("FAULT_STALL=1");
  }
  // A sanitized build's runtime would refuse a library preloaded ahead of it.
  env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");

  const pid_t child = fork();
  if (child == 0) {
    const int out = ::open((work / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open((work / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  Outcome run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (fault.stall && slurp(report).find("stalled") != std::string::npos) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      run.killed = true;
      run.fired = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = slurp(work / "out");
  run.err = slurp(work / "err");
  const std::string counts = slurp(report);
  if (const auto at = counts.rfind("calls "); at != std::string::npos) {
    std::istringstream in(counts.substr(at + 6));
    int fired = 0;
    std::string word;
    in >> run.calls >> word >> fired;
    run.fired = run.fired || fired != 0;
  }
  fs::remove_all(work);
  return run;
}

}  // namespace tridrive::fault_run
