#pragma once
// A fresh directory under the system's temporary folder for one test, removed with its contents
// when the test ends.
//
// A death test's child dies without running destructors, and in the "threadsafe" style it runs
// the test again from the start, fixture and all: a directory it made would stay behind. So the
// outermost directory of a process names itself in the environment, and such a child (which
// inherits the variable) makes its directories inside it, where the parent's clean-up removes
// them.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class TempDir {
 public:
  /// The environment variable naming the directory a death test's child nests its own in.
  static constexpr const char* kParentVariable = "TRIDRIVE_TEST_TEMP_PARENT";

  explicit TempDir(const std::string& tag = "tridrive-test") {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::error_code ec;
    const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    if (const char* parent = std::getenv(kParentVariable);
        deathTestChild && parent && std::filesystem::is_directory(parent, ec))
      base = parent;
    std::string pattern = (base / (tag + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::filesystem::filesystem_error("mkdtemp", std::error_code());
    path_ = pattern;
    if (!std::getenv(kParentVariable)) {
      ::setenv(kParentVariable, path_.c_str(), 1);
      outermost_ = true;
    }
  }
  ~TempDir() {
    if (outermost_) ::unsetenv(kParentVariable);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  bool outermost_ = false;
};

}  // namespace testing_support
