#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>

#include "engine/core/World.h"

namespace engine {

void Log::write(LogLevel level, std::string text, LogContext context) {
  // A long run keeps the recent lines only: a line logged every physics step (a waiting traffic
  // car logs "pause") would otherwise grow the process without bound. The oldest half goes at
  // once, so the cost stays constant per line.
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.push_back(LogLine{level, std::move(text), frame_, std::move(context)});
  // The echo gets its own copy: a line it writes grows the list, which may move every line.
  // What the echo writes is kept but not echoed again, so an echo that logs cannot recurse.
  if (!echo_ || echoing_) return;
  const LogLine line = lines_.back();
  echoing_ = true;
  const auto echo = echo_;  // the echo may replace itself
  echo(line);
  echoing_ = false;
}

bool Log::has(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

bool Log::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

std::size_t Log::count(std::string_view text) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

const char* Log::level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void debug_log(std::string text, LogLevel level) {
  if (World* w = World::current()) {
    w->log().write(level, std::move(text));
  } else {
    std::cerr << Log::level_name(level) << ": " << text << '\n';
  }
}

}  // namespace engine
