#pragma once
// The app's debug log: lines the games write, fanned out to sinks (stderr, tests, files).

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void write(LogLevel level, std::string text);
  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }

  /// Returns an id for removeSink.
  int addSink(Sink sink);
  void removeSink(int id);

  /// The most recent lines (bounded), oldest first; tests read them.
  const std::deque<LogLine>& history() const { return history_; }
  /// True when a line in the history equals `text` exactly or, with `substring`, contains it.
  bool contains(std::string_view text, bool substring = false) const;
  std::size_t count(std::string_view text) const;
  void clearHistory() { history_.clear(); }

  static constexpr std::size_t kHistoryLimit = 20000;
  /// Longer lines are cut to this many bytes, with a note of how much was cut.
  static constexpr std::size_t kMaxLineBytes = 4096;

 private:
  std::deque<LogLine> history_;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSinkId_ = 1;
};

/// A sink printing to stderr with a level prefix for warnings and errors.
void stderrSink(const LogLine& line);

/// Writes to the log of the world that is running on this thread (stderr when there is none).
void log(std::string text);
void logWarning(std::string text);
void logError(std::string text);

/// The log that the free functions above write to; set by the running World.
Log* currentLog();
void setCurrentLog(Log* log);

}  // namespace engine
