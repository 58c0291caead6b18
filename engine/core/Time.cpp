/*
 * Keeps a world's clocks in whole ticks and turns moments into calendar fields. Each
 * advance_frame() adds the set frame length to real time and a scaled, capped share of it to game
 * time, then pays out physics steps from the game time gathered so far. The wall clock is the
 * start moment plus real ticks, so it follows the frames and not the machine's clock. Calendar
 * fields are worked out on demand from civil milliseconds.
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

// Plain division truncates toward zero, which would put moments before 1970 on the wrong day. For
// -1 ms it gives day 0, while this gives day -1, leaving 86,399,999 ms as the time of day.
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
  // A day past the month's end runs into the next month, so 31 April becomes 1 May.
  const sys_days date{std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)}, std::chrono::day{static_cast<unsigned>(d)}}};
  const std::int64_t civil = std::int64_t{date.time_since_epoch().count()} * kMsPerDay +
                             ((std::int64_t{h} * 60 + mi) * 60 + s) * 1000;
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

std::int64_t Time::ticks_of(double seconds) {
  if (std::isnan(seconds)) return kNever;
  const double ticks = seconds * static_cast<double>(kTicksPerSecond);
  // Tested before rounding, because llround has no defined result for values that do not fit;
  // infinities end here too.
  if (ticks >= static_cast<double>(kNever)) return kNever;
  if (ticks <= -static_cast<double>(kNever)) return -kNever;
  return std::llround(ticks);
}

void Time::set_real_frame_length(double seconds) {
  // Negated so that NaN is turned away as well.
  if (!(seconds > 0)) return;
  const std::int64_t ticks = ticks_of(seconds);
  if (ticks > 0) frame_length_ticks_ = std::min(ticks, kTicksPerSecond * 3600);  // an hour a frame at most
}

int Time::advance_frame() {
  ++frame_;
  tick_reads_ = 0;
  real_delta_ticks_ = frame_length_ticks_;
  real_ticks_ += real_delta_ticks_;
  const std::int64_t scaled = std::llround(static_cast<double>(real_delta_ticks_) * static_cast<double>(time_scale_));
  // Only game time is capped. A third of a second holds 16.67 physics steps, so one frame never
  // owes more than 17.
  game_delta_ticks_ = std::min(scaled, kMaxGameDeltaTicks);
  game_ticks_ += game_delta_ticks_;
  physics_accumulator_ += game_delta_ticks_;
  const std::int64_t steps = physics_accumulator_ / kFixedStepTicks;
  // The remainder carries over: at 1/60 s and scale 1, six frames yield 0, 1, 1, 1, 1, 1 steps.
  physics_accumulator_ -= steps * kFixedStepTicks;
  physics_steps_ += static_cast<std::uint64_t>(steps);
  return static_cast<int>(steps);
}

namespace {
// Ticks of the clocks to those of the wall clock (100 ns), to the nearest: 70.56 of ours to one.
std::int64_t wall_ticks(std::int64_t ticks) {
  constexpr std::int64_t kOurs = Time::kTicksPerSecond / 400'000, kTheirs = 25;  // 1764 to 25
  // Splitting off the remainder keeps the product small on long runs. For 11,760,000 ticks: 6666 *
  // 25 + 17 = 166,667.
  return ticks / kOurs * kTheirs + (ticks % kOurs * kTheirs + kOurs / 2) / kOurs;
}
}  // namespace

DateTime Time::now_utc() const {
  constexpr std::int64_t kPerMs = kTicksPerSecond / 1000;
  return DateTime{start_unix_ms_ + (real_ticks_ + kPerMs / 2) / kPerMs, 0};
}

std::int64_t Time::now_utc_ticks() const {
  const std::int64_t frame_start =
      DateTime::kTicksAtUnixEpoch + start_unix_ms_ * DateTime::kTicksPerMs + wall_ticks(real_ticks_);
  // Uses the length the next advance will add, which may have been changed during this frame.
  const std::int64_t frame_ticks = wall_ticks(frame_length_ticks_);
  // Once the cap is reached, further reads in the frame repeat the same value.
  const std::int64_t step = std::min(++tick_reads_, std::max<std::int64_t>(frame_ticks - 1, 0));
  return frame_start + step;
}

DateTime Time::now_local() const {
  DateTime t = now_utc();
  t.offset_minutes = zone_offset_minutes_;
  return t;
}

}  // namespace engine
