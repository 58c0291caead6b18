/*
 * Converts millisecond counts to and from calendar fields, and moves a real and a game clock
 * forward one frame at a time. advance_frame adds the frame length to real time, a scaled and
 * capped share of it to game time, and pays game time out as fixed physics steps. The wall clock
 * is never read from the system: it is the start moment plus real time, so it moves only when a
 * frame advances.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
using namespace std::chrono;

constexpr std::int64_t kMsPerDay = 86'400'000;

// Integer division truncates toward zero, which would put moments before 1970 on the wrong day.
// For -1 ms the quotient 0 is corrected to day -1, and ms_of_day then gives 86,399,999, or
// 23:59:59.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

year_month_day civil_date(std::int64_t civil_ms) {
  return year_month_day{sys_days{days{floor_div(civil_ms, kMsPerDay)}}};
}
std::int64_t ms_of_day(std::int64_t civil_ms) { return civil_ms - floor_div(civil_ms, kMsPerDay) * kMsPerDay; }
}  // namespace

int DateTime::year() const { return static_cast<int>(civil_date(civil_ms()).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(civil_date(civil_ms()).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(civil_date(civil_ms()).day())); }
int DateTime::hour() const { return static_cast<int>(ms_of_day(civil_ms()) / 3'600'000); }
int DateTime::minute() const { return static_cast<int>(ms_of_day(civil_ms()) / 60'000 % 60); }
int DateTime::second() const { return static_cast<int>(ms_of_day(civil_ms()) / 1000 % 60); }
int DateTime::day_of_week() const {
  return static_cast<int>(weekday{sys_days{days{floor_div(civil_ms(), kMsPerDay)}}}.c_encoding());
}

DateTime DateTime::from_utc_ticks(std::int64_t ticks, int offset_minutes) {
  return DateTime{floor_div(ticks - kTicksAtUnixEpoch, kTicksPerMs), offset_minutes};
}

std::string DateTime::iso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                second());
  return buf;
}

DateTime DateTime::from_civil(int y, int mo, int d, int h, int mi, int s, int offset_minutes) {
  const sys_days date{std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)}, std::chrono::day{static_cast<unsigned>(d)}}};
  // The time of day is plain addition, so hour 24 lands on the next day's midnight.
  const std::int64_t civil = std::int64_t{date.time_since_epoch().count()} * kMsPerDay +
                             ((std::int64_t{h} * 60 + mi) * 60 + s) * 1000;
  // Civil time runs ahead of UTC by the offset: 12:00 at offset 120 is stored as 10:00 UTC, and
  // civil_ms() adds the two hours back.
  return DateTime{civil - std::int64_t{offset_minutes} * 60'000, offset_minutes};
}

void Time::set_time_scale(float s) {
  if (!std::isfinite(s)) {
    // A NaN scale would make game time NaN for good: no physics step and no game wait again.
    const std::string text = "Time.timeScale: " + std::to_string(s) + " is not a finite number; keeping " +
                             std::to_string(time_scale_);
    if (log_) {
      log_->warning(text);
    } else {
      debug_log(text, LogLevel::Warning);
    }
    return;
  }
  time_scale_ = s < 0.0f ? 0.0f : s;
}

int Time::advance_frame() {
  ++frame_;
  tick_reads_ = 0;
  real_delta_ = real_frame_length_;
  real_time_ += real_delta_;
  // The cap applies after scaling and to game time only. A real frame of 0.5 s at scale 1 moves
  // game time by a third of a second, which also bounds the physics steps one frame can owe.
  game_delta_ = std::min(real_delta_ * static_cast<double>(time_scale_), kMaxGameDelta);
  game_time_ += game_delta_;
  // The remainder carries over: at 1/60 s per frame the first frame owes no step, and the second
  // reaches 0.0333, owes one and keeps 0.0133.
  physics_accumulator_ += game_delta_;
  int steps = 0;
  // A small tolerance keeps 0.02 steps from drifting a frame late through rounding.
  while (physics_accumulator_ + 1e-9 >= kFixedStep) {
    physics_accumulator_ -= kFixedStep;
    ++steps;
  }
  physics_steps_ += static_cast<std::uint64_t>(steps);
  return steps;
}

DateTime Time::now_utc() const {
  return DateTime{start_unix_ms_ + static_cast<std::int64_t>(std::llround(real_time_ * 1000.0)), 0};
}

std::int64_t Time::now_utc_ticks() const {
  const std::int64_t frame_start = DateTime::kTicksAtUnixEpoch + start_unix_ms_ * DateTime::kTicksPerMs +
                                   static_cast<std::int64_t>(std::llround(real_time_ * 1e7));
  const std::int64_t frame_ticks = static_cast<std::int64_t>(real_frame_length_ * 1e7);
  // The first read is one tick past the frame start. A 1/60 s frame has 166,666 ticks, so reads
  // stop climbing at 166,665 and repeat that value.
  const std::int64_t step = std::min(++tick_reads_, std::max<std::int64_t>(frame_ticks - 1, 0));
  return frame_start + step;
}

DateTime Time::now_local() const {
  DateTime t = now_utc();
  t.offset_minutes = zone_offset_minutes_;
  return t;
}

}  // namespace engine
