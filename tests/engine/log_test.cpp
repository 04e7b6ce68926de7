/*
 * Checks that log lines reach both the history and attached callbacks, that a free function writes
 * to whichever log is current, and that oversized lines are shortened.
 */
#include "engine/log.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Log, SinksAndHistorySeeEveryLineInOrder) {
  engine::Log log;
  std::vector<std::string> seen;
  const int id = log.addSink([&](const engine::LogLine& line) { seen.push_back(line.text); });
  log.info("one");
  log.warning("two");
  // Removing the sink ends delivery to that callback only; history still gains "three", so it
  // holds three lines while seen keeps two.
  log.removeSink(id);
  log.error("three");
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
  ASSERT_EQ(log.history().size(), 3u);
  EXPECT_EQ(log.history().back().level, engine::LogLevel::Error);
  EXPECT_TRUE(log.contains("two"));
  // By default the text must equal a whole line; passing true also accepts a part of one.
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

// A line quoting outside input (a 50 MB token) is cut, at a character boundary, with a note.
TEST(Log, LongLinesAreCutWithANote) {
  engine::Log log;
  std::string seen;
  log.addSink([&](const engine::LogLine& line) { seen = line.text; });
  std::string huge = "bad token: " + std::string(engine::Log::kMaxLineBytes, 'x');
  // The character fills bytes kMaxLineBytes - 1 and kMaxLineBytes, so the cut steps back one byte
  // and the note starts there.
  huge.replace(engine::Log::kMaxLineBytes - 1, 2, "\xC3\xA9");  // a two-byte character across the cut
  log.error(huge + std::string(50u << 20, 'y'));
  EXPECT_LT(seen.size(), engine::Log::kMaxLineBytes + 64);
  EXPECT_EQ(seen.rfind("bad token: xxx", 0), 0u);
  EXPECT_EQ(seen.substr(engine::Log::kMaxLineBytes - 1, 4), "... ") << "the cut does not split a character";
  EXPECT_NE(seen.find("more bytes cut)"), std::string::npos);
  EXPECT_EQ(log.history().back().text, seen);
  log.info("short");
  EXPECT_EQ(seen, "short");
}

}  // namespace
