#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// What a line is about: the object (by name) and the object or component (by instance id)
// that wrote it, so that a person reading the log can find the culprit. Empty when none.
struct LogContext {
  std::string name;
  std::int64_t instance_id = 0;
  bool empty() const { return instance_id == 0 && name.empty(); }
};

struct LogLine {
  LogLevel level;
  std::string text;
  std::uint64_t frame;
  LogContext context;
};

// The debug log of one world. Tests read it line by line; the application echoes it.
class Log {
 public:
  void info(std::string text, LogContext context = {}) { write(LogLevel::Info, std::move(text), std::move(context)); }
  void warning(std::string text, LogContext context = {}) {
    write(LogLevel::Warning, std::move(text), std::move(context));
  }
  void error(std::string text, LogContext context = {}) { write(LogLevel::Error, std::move(text), std::move(context)); }
  void write(LogLevel level, std::string text, LogContext context = {});

  const std::vector<LogLine>& lines() const { return lines_; }
  // True when some line equals `text` exactly.
  bool has(std::string_view text) const;
  // True when some line contains `fragment`.
  bool contains(std::string_view fragment) const;
  std::size_t count(std::string_view text) const;
  void clear() { lines_.clear(); }

  // Every line is also handed to the echo (the application prints it). Lines the echo itself
  // writes are kept in the log but not handed to it.
  void set_echo(std::function<void(const LogLine&)> echo) { echo_ = std::move(echo); }
  void set_frame(std::uint64_t frame) { frame_ = frame; }

  static const char* level_name(LogLevel level);

  // The most lines kept; past it the oldest half is dropped (every line is still echoed).
  static constexpr std::size_t kKeptLines = 200'000;

 private:
  std::vector<LogLine> lines_;
  std::function<void(const LogLine&)> echo_;
  bool echoing_ = false;
  std::uint64_t frame_ = 0;
};

// The log of the current world, for code that has no world at hand (static helpers).
// Falls back to standard error when no world exists.
void debug_log(std::string text, LogLevel level = LogLevel::Info);

}  // namespace engine
