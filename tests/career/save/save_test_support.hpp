#pragma once
// Shared by the save-file tests: a fresh data directory per test and a log the code writes to.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/files.hpp"
#include "engine/log.hpp"

namespace career::testing {

// A key of the right length, used for every vector computed with the openssl command line.
inline constexpr std::string_view kTestKey = "0123456789ABCDEF0123456789abcdef";

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() : dir_(makeDir()), files_(dir_) { engine::setCurrentLog(&log_); }
  ~SaveTest() override {
    engine::setCurrentLog(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  const std::filesystem::path& dir() const { return dir_; }
  const engine::Files& files() const { return files_; }
  engine::Log& log() { return log_; }

 private:
  static std::filesystem::path makeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "career-save-XXXXXX").string();
    // Never fall back to a shared folder: the destructor removes the whole directory.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory");
    return pattern;
  }

  std::filesystem::path dir_;
  engine::Files files_;
  engine::Log log_;
};

}  // namespace career::testing
