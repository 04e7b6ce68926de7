/*
 * Fans each line out to the sinks and keeps a bounded history that the query methods search. The
 * free functions reach a Log through a per-thread pointer and fall back to stderr while that
 * pointer is null, so setCurrentLog affects only the calling thread.
 */
#include "engine/log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
thread_local Log* tCurrentLog = nullptr;
}

void Log::write(LogLevel level, std::string text) {
  // A line quoting outside input can be arbitrarily long; keep its start and say how much went.
  if (text.size() > kMaxLineBytes) {
    // Bytes of the form 10xxxxxx continue a character, so the cut backs up to where one starts. If
    // a three-byte character begins at 4095, the cut moves from 4096 to 4095, and a 5000-byte text
    // reports 905 bytes cut.
    std::size_t cut = kMaxLineBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
      --cut;  // whole UTF-8 characters
    const std::size_t dropped = text.size() - cut;
    text.resize(cut);
    text += "... (" + std::to_string(dropped) + " more bytes cut)";
  }
  LogLine line{level, std::move(text)};
  // Sinks run before the line joins the history, so a sink that reads the history does not find it
  // there yet.
  for (auto& [id, sink] : sinks_) sink(line);
  history_.push_back(std::move(line));
  if (history_.size() > kHistoryLimit) history_.pop_front();
}

int Log::addSink(Sink sink) {
  sinks_.emplace_back(nextSinkId_, std::move(sink));
  // Ids count up from 1 and are not reused after removal, so an old id cannot remove a newer sink.
  return nextSinkId_++;
}

void Log::removeSink(int id) {
  std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

bool Log::contains(std::string_view text, bool substring) const {
  return std::any_of(history_.begin(), history_.end(), [&](const LogLine& line) {
    return substring ? line.text.find(text) != std::string::npos : line.text == text;
  });
}

std::size_t Log::count(std::string_view text) const {
  return static_cast<std::size_t>(std::count_if(history_.begin(), history_.end(),
                                                [&](const LogLine& line) { return line.text == text; }));
}

void stderrSink(const LogLine& line) {
  const char* prefix = line.level == LogLevel::Error     ? "error: "
                       : line.level == LogLevel::Warning ? "warning: "
                                                         : "";
  std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
}

Log* currentLog() { return tCurrentLog; }
void setCurrentLog(Log* log) { tCurrentLog = log; }

static void writeCurrent(LogLevel level, std::string text) {
  if (tCurrentLog) {
    tCurrentLog->write(level, std::move(text));
  } else {
    stderrSink(LogLine{level, std::move(text)});
  }
}

void log(std::string text) { writeCurrent(LogLevel::Info, std::move(text)); }
void logWarning(std::string text) { writeCurrent(LogLevel::Warning, std::move(text)); }
void logError(std::string text) { writeCurrent(LogLevel::Error, std::move(text)); }

}  // namespace engine
