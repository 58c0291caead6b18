#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Log;

// A moment on the wall clock, with the zone offset it is shown in.
struct DateTime {
  std::int64_t unix_ms = 0;    // milliseconds since 1970-01-01 00:00 UTC
  int offset_minutes = 0;      // zone offset; 0 for UTC

  int year() const;
  int month() const;   // 1..12
  int day() const;     // 1..31
  int hour() const;
  int minute() const;
  int second() const;
  int day_of_week() const;  // 0 Sunday .. 6 Saturday
  // Local civil time as milliseconds since 1970 (unix_ms shifted by the offset).
  std::int64_t civil_ms() const { return unix_ms + std::int64_t{offset_minutes} * 60'000; }
  // "YYYY-MM-DDTHH:MM:SS" in this moment's zone.
  std::string iso() const;
  // 100-nanosecond ticks since 0001-01-01 00:00 UTC, the count other platforms' date types
  // store. Going back keeps whole milliseconds (rounded down).
  static constexpr std::int64_t kTicksPerMs = 10'000;
  static constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
  std::int64_t utc_ticks() const { return kTicksAtUnixEpoch + unix_ms * kTicksPerMs; }
  static DateTime from_utc_ticks(std::int64_t ticks, int offset_minutes = 0);
  static DateTime from_civil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int offset_minutes = 0);
};

// Real and game clocks of one world.
//
// Both clocks count whole ticks, so that they never drift: a sum of per-frame seconds in
// floating point reads 0.49999999 after thirty frames of 1/60 s, and what is due at 0.5 s
// would come a frame late. A tick is 1/705,600,000 s, which divides the common frame lengths
// (1/24 .. 1/120 s, 1/1000 s) and the physics step evenly.
class Time {
 public:
  // Warnings (a refused time scale) go to `log`, or to the current world's log when none.
  explicit Time(Log* log = nullptr) : log_(log) {}

  static constexpr std::int64_t kTicksPerSecond = 705'600'000;
  static constexpr double kFixedStep = 0.02;
  static constexpr std::int64_t kFixedStepTicks = kTicksPerSecond / 50;
  static constexpr double kMaxGameDelta = 1.0 / 3.0;
  static constexpr std::int64_t kMaxGameDeltaTicks = kTicksPerSecond / 3;
  // Far enough ahead to stand for "never", with room to add to it.
  static constexpr std::int64_t kNever = INT64_MAX / 4;

  // A span in seconds as ticks, to the nearest tick; spans beyond the clock's range (or not
  // a number) saturate at kNever (or -kNever).
  static std::int64_t ticks_of(double seconds);
  static double seconds_of(std::int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

  // Advances both clocks by one frame of real length; returns the number of physics steps due.
  int advance_frame();

  double real_time() const { return seconds_of(real_ticks_); }
  double game_time() const { return seconds_of(game_ticks_); }
  std::int64_t real_ticks() const { return real_ticks_; }
  std::int64_t game_ticks() const { return game_ticks_; }
  float delta() const { return static_cast<float>(delta_d()); }
  float real_delta() const { return static_cast<float>(real_delta_d()); }
  double delta_d() const { return seconds_of(game_delta_ticks_); }
  double real_delta_d() const { return seconds_of(real_delta_ticks_); }
  float fixed_delta() const { return static_cast<float>(kFixedStep); }
  std::uint64_t frame() const { return frame_; }
  std::uint64_t physics_steps() const { return physics_steps_; }

  float time_scale() const { return time_scale_; }
  // Negative scales stop time; a scale that is not a finite number is refused with a warning
  // and the previous one kept.
  void set_time_scale(float s);

  double real_frame_length() const { return seconds_of(frame_length_ticks_); }
  // Kept to the nearest tick; a length that is not positive (or rounds to no tick) is ignored.
  void set_real_frame_length(double seconds);

  // Wall clock, derived from real time: start moment + real time elapsed.
  void set_start_moment(std::int64_t unix_ms) { start_unix_ms_ = unix_ms; }
  void set_zone_offset_minutes(int minutes) { zone_offset_minutes_ = minutes; }
  int zone_offset_minutes() const { return zone_offset_minutes_; }
  DateTime now_utc() const;
  DateTime now_local() const;
  // The wall clock in 100 ns ticks since 0001-01-01 UTC, for code that measures spans below a
  // frame: each read in a frame is one tick later than the one before (a real clock moves on
  // while a frame runs), never reaching the next frame's moment. A moment stored as "now + 10
  // minutes" and read back at once therefore lies a fraction of a second under ten minutes
  // ahead. now_utc() stays constant within a frame.
  std::int64_t now_utc_ticks() const;

 private:
  Log* log_;
  std::int64_t real_ticks_ = 0, game_ticks_ = 0, real_delta_ticks_ = 0, game_delta_ticks_ = 0;
  std::int64_t physics_accumulator_ = 0;
  std::int64_t frame_length_ticks_ = kTicksPerSecond / 60;
  float time_scale_ = 1.0f;
  std::uint64_t frame_ = 0, physics_steps_ = 0;
  mutable std::int64_t tick_reads_ = 0;  // reads of now_utc_ticks() in this frame
  std::int64_t start_unix_ms_ = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
  int zone_offset_minutes_ = 0;
};

}  // namespace engine
