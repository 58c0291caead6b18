/*
 * Drives a World by whole frames and checks what its clocks report: the frame count, physics
 * steps, game and real time, the wall clock and its tick form. The clock tests build a fresh
 * World, set the scale, frame length or start moment first, then run frames and compare the
 * readings. Game time and physics steps follow the time scale while real time and the wall clock
 * do not, so several checks set one against the other. The DateTime tests need no World and check
 * conversions between moments, calendar fields and ticks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// One game second holds 50 physics steps, so the step count follows from the summed game deltas.
// At scale 100 the cap of 1/3 s a frame gives 60 / 3 = 20 game seconds and so 1000 steps, not
// 5000.
TEST(Time, PhysicsStepsFollowTheTimeScale) {
  struct Case {
    float scale;
    std::uint64_t steps_in_a_second;  // of real time, 60 frames
    double game_delta;
  };
  const std::vector<Case> cases = {
      {1.0f, 50, 1.0 / 60.0},
      {3.0f, 150, 3.0 / 60.0},
      {0.00001f, 0, 0.00001 / 60.0},
      {100.0f, 1000, 1.0 / 3.0},  // the game delta is capped at 1/3 s
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    World world;
    world.time().set_time_scale(c.scale);
    world.run_for(1.0);
    EXPECT_EQ(world.time().frame(), 60u);
    EXPECT_EQ(world.time().physics_steps(), c.steps_in_a_second);
    EXPECT_NEAR(world.time().delta_d(), c.game_delta, 1e-9);
    EXPECT_NEAR(world.time().game_time(), 60 * c.game_delta, 1e-6);
    EXPECT_NEAR(world.time().real_time(), 1.0, 1e-9);
  }
}

// The awaiter is taken by value, so it lives in the coroutine's own state while suspended. Both
// pointers must stay valid until the routine resumes.
Routine note_frame_after(WaitAwaiter wait, World* world, std::uint64_t* frame) {
  co_await std::move(wait);
  *frame = world->time().frame();
}

// Everything timed lands on the frame it is due, at any common frame length: the clocks count
// whole ticks, where sums of per-frame seconds would read 0.49999999 after thirty frames of
// 1/60 s and put what is due at 0.5 s a frame late.
TEST(Time, TimedEventsLandOnTheFrameTheyAreDue) {
  for (const int fps : {24, 30, 50, 60, 90, 120, 144}) {
    for (const double delay : {0.5, 0.1, 1.0, 2.5, 10.0}) {
      const double exact_frames = delay * fps;
      // 0.1 s at 24 frames a second is 2.4 frames, so that pair has no exact frame to expect; 2.5
      // s is 60 frames and is kept.
      if (std::abs(exact_frames - std::round(exact_frames)) > 1e-9) continue;  // not on a frame
      // Rounded, not truncated: a product a hair below a whole number would otherwise expect one
      // frame too few.
      const auto due = static_cast<std::uint64_t>(std::llround(exact_frames));
      SCOPED_TRACE(std::to_string(fps) + " frames a second, " + std::to_string(delay) + " s");
      World world;
      world.time().set_real_frame_length(1.0 / fps);
      world.scenes().add("Boot", [](World&) {});
      world.scenes().add("Next", [](World&) {});
      world.scenes().set_background_load_seconds(delay);
      world.scenes().load_async("Next");
      // Zero stands for "did not run". The smallest due frame here is 3 (0.1 s at 30 frames a
      // second), so a missed event cannot pass.
      std::uint64_t loaded = 0, real_call = 0, game_call = 0, real_wait = 0, game_wait = 0, video = 0;
      world.scenes().on_loaded([&](const std::string&, int) { loaded = world.time().frame(); });
      world.after_real(delay, [&] { real_call = world.time().frame(); });
      world.after_game(delay, [&] { game_call = world.time().frame(); });
      world.device().play_video("intro", delay, false, [&] { video = world.time().frame(); });
      GameObject& o = world.create("Waiter");
      struct Plain : Behaviour<Plain> {};
      auto& waiter = o.add<Plain>();
      waiter.start_routine(note_frame_after(wait_real(delay), &world, &real_wait));
      waiter.start_routine(note_frame_after(wait_game(delay), &world, &game_wait));

      // The two spare frames let a late event still record its frame, so a failure shows how late
      // it was. A repeated call in them would overwrite the number and fail too.
      world.run_frames(static_cast<int>(due) + 2);
      EXPECT_EQ(loaded, due);
      EXPECT_EQ(real_call, due);
      EXPECT_EQ(game_call, due);
      EXPECT_EQ(real_wait, due);
      EXPECT_EQ(game_wait, due);
      EXPECT_EQ(video, due);
    }
  }
}

// An hour is 3600 * 60 = 216,000 frames. The scale 0.5 is exact in binary, so the clocks are
// compared without a tolerance; 1800 game seconds at 50 steps each make 90,000. The wall clock
// goes by real time and gains the full hour.
TEST(Time, ClocksStayExactOverAnHour) {
  World world;
  world.time().set_time_scale(0.5f);
  world.run_for(3600.0);
  EXPECT_EQ(world.time().frame(), 216'000u);
  EXPECT_EQ(world.time().real_time(), 3600.0);
  EXPECT_EQ(world.time().game_time(), 1800.0);
  EXPECT_EQ(world.time().physics_steps(), 90'000u);
  EXPECT_EQ(world.time().now_utc().unix_ms - DateTime::from_civil(2026, 1, 1).unix_ms, 3'600'000);
}

// 600 s at this scale is 0.006 s of game time, less than the 0.02 s of one physics step.
TEST(Time, NearlyStoppedTimeTakesNoPhysicsStepInMinutes) {
  World world;
  world.time().set_time_scale(0.00001f);
  world.run_for(600.0);
  EXPECT_EQ(world.time().physics_steps(), 0u);
}

TEST(Time, WallClockRunsFromTheStartMomentInTheZone) {
  World world;
  EXPECT_EQ(world.time().now_utc().iso(), "2026-01-01T00:00:00") << "the default start moment";

  world.time().set_start_moment(DateTime::from_civil(2026, 3, 14, 23, 59, 30).unix_ms);
  world.time().set_zone_offset_minutes(120);
  // 23:59:30 plus 45 s crosses midnight, so the date must carry along with the time.
  world.run_for(45.0);
  const DateTime utc = world.time().now_utc();
  const DateTime local = world.time().now_local();
  EXPECT_EQ(utc.iso(), "2026-03-15T00:00:15");
  EXPECT_EQ(local.iso(), "2026-03-15T02:00:15");
  EXPECT_EQ(local.unix_ms, utc.unix_ms) << "the same moment, shown in another zone";
  EXPECT_EQ(local.offset_minutes, 120);
}

// Weekdays count from Sunday as 0, so Thursday, 1 January 1970, is 4. One millisecond before the
// epoch has to round down into 1969; dividing towards zero would read 1970 instead.
TEST(Time, DateTimeFields) {
  struct Case {
    DateTime t;
    int year, month, day, hour, minute, second, weekday;
    const char* iso;
  };
  const std::vector<Case> cases = {
      {{0, 0}, 1970, 1, 1, 0, 0, 0, 4, "1970-01-01T00:00:00"},
      {{-1, 0}, 1969, 12, 31, 23, 59, 59, 3, "1969-12-31T23:59:59"},
      {DateTime::from_civil(2024, 2, 29, 12, 34, 56), 2024, 2, 29, 12, 34, 56, 4, "2024-02-29T12:34:56"},
      // 02:00 UTC on New Year's Day is still the old year five hours west.
      {{DateTime::from_civil(2026, 1, 1, 2, 0, 0).unix_ms, -300}, 2025, 12, 31, 21, 0, 0, 3, "2025-12-31T21:00:00"},
      // A civil time given in a zone keeps its fields in that zone.
      {DateTime::from_civil(2026, 6, 30, 23, 30, 0, 330), 2026, 6, 30, 23, 30, 0, 2, "2026-06-30T23:30:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso);
    EXPECT_EQ(c.t.year(), c.year);
    EXPECT_EQ(c.t.month(), c.month);
    EXPECT_EQ(c.t.day(), c.day);
    EXPECT_EQ(c.t.hour(), c.hour);
    EXPECT_EQ(c.t.minute(), c.minute);
    EXPECT_EQ(c.t.second(), c.second);
    EXPECT_EQ(c.t.day_of_week(), c.weekday);
    EXPECT_EQ(c.t.iso(), c.iso);
  }
  // 23:30 in a zone 330 minutes east is 5 h 30 min earlier in UTC, which is 18:00.
  EXPECT_EQ(DateTime::from_civil(2026, 6, 30, 23, 30, 0, 330).unix_ms,
            DateTime::from_civil(2026, 6, 30, 18, 0, 0).unix_ms);
}

}  // namespace

namespace {

TEST(Time, TicksSinceYearOneRoundTrip) {
  struct Case {
    std::int64_t ticks;
    const char* iso;
    std::int64_t unix_ms;
  };
  const Case cases[] = {
      {0, "0001-01-01T00:00:00", -62'135'596'800'000},
      {DateTime::kTicksAtUnixEpoch, "1970-01-01T00:00:00", 0},
      {DateTime::kTicksAtUnixEpoch - 1, "1969-12-31T23:59:59", -1},  // a part of a millisecond rounds down
      {639'028'224'000'000'000, "2026-01-01T00:00:00", 1'767'225'600'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iso);
    const DateTime t = DateTime::from_utc_ticks(c.ticks);
    EXPECT_EQ(t.unix_ms, c.unix_ms);
    EXPECT_EQ(t.iso(), c.iso);
    // Only whole milliseconds survive the way back, because unix_ms holds nothing finer. One tick
    // before the epoch becomes -1 ms, which is 10,000 ticks before it.
    if (c.ticks % DateTime::kTicksPerMs == 0) {
      EXPECT_EQ(t.utc_ticks(), c.ticks);
    }
  }
  // The zone changes what the fields read, not the moment.
  const DateTime local = DateTime::from_utc_ticks(639'028'224'000'000'000, 60);
  EXPECT_EQ(local.iso(), "2026-01-01T01:00:00");
  EXPECT_EQ(local.utc_ticks(), 639'028'224'000'000'000);
}

}  // namespace

namespace {

TEST(Time, TheTickClockMovesOnWithinAFrameButNotIntoTheNext) {
  World world;
  Time& t = world.time();
  world.step();
  const std::int64_t frame_start = t.now_utc().utc_ticks();
  const std::int64_t stored = t.now_utc_ticks() + 10 * 60 * 10'000'000LL;  // "now + 10 minutes"
  // Each read moves the clock on by a tick, so this second read is later than the one stored above
  // and the difference falls just short of ten minutes.
  const std::int64_t remaining = stored - t.now_utc_ticks();
  EXPECT_LT(remaining, 10 * 60 * 10'000'000LL);
  EXPECT_GT(remaining, 10 * 60 * 10'000'000LL - 10'000'000LL) << "a fraction of a second short";
  EXPECT_EQ(remaining / 10'000'000 % 60, 59) << "shows 00:09:59 at once";

  // A frame of 1/60 s is about 166,667 ticks, so 200,000 reads would run past the next frame if
  // nothing held them back.
  for (int i = 0; i < 200'000; ++i) t.now_utc_ticks();
  const std::int64_t late = t.now_utc_ticks();
  world.step();
  const std::int64_t next_frame = t.now_utc_ticks();
  EXPECT_LT(late, next_frame) << "reads in one frame never pass the next frame's moment";
  EXPECT_EQ(t.now_utc_ticks(), next_frame + 1);
  // now_utc() holds whole milliseconds, so the two may differ by less than 10,000 ticks.
  EXPECT_LT(std::llabs(next_frame - t.now_utc().utc_ticks()), 10'000) << "the same clock as now_utc()";
  EXPECT_GT(frame_start, 0);
}

}  // namespace
