#include "engine/log.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Log, SinksAndHistorySeeEveryLineInOrder) {
  engine::Log log;
  std::vector<std::string> seen;
  const int id = log.addSink([&](const engine::LogLine& line) { seen.push_back(line.text); });
  log.info("one");
  log.warning("two");
  log.removeSink(id);
  log.error("three");
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
  ASSERT_EQ(log.history().size(), 3u);
  EXPECT_EQ(log.history().back().level, engine::LogLevel::Error);
  EXPECT_TRUE(log.contains("two"));
  EXPECT_FALSE(log.contains("tw"));
  EXPECT_TRUE(log.contains("tw", true));
}

TEST(Log, FreeFunctionsWriteToTheCurrentLog) {
  engine::Log log;
  engine::setCurrentLog(&log);
  engine::log("No Enough Coins");
  engine::setCurrentLog(nullptr);
  EXPECT_EQ(log.count("No Enough Coins"), 1u);
}

}  // namespace
