#pragma once
// Shared by the save-file tests: a fresh data directory per test and a log the code writes to.

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "tests/engine/temp_dir.hpp"

namespace career::testing {

// A key of the right length, used for every vector computed with the openssl command line.
inline constexpr std::string_view kTestKey = "0123456789ABCDEF0123456789abcdef";

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() : dir_("career-save"), files_(dir_.path()) { engine::setCurrentLog(&log_); }
  ~SaveTest() override { engine::setCurrentLog(nullptr); }

  const std::filesystem::path& dir() const { return dir_.path(); }
  const engine::Files& files() const { return files_; }
  engine::Log& log() { return log_; }

 private:
  // Removed with the test, also the one a death test's child makes (inside this one's).
  testing_support::TempDir dir_;
  engine::Files files_;
  engine::Log log_;
};

}  // namespace career::testing
