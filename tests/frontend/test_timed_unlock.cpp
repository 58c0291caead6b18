#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/TimedUnlock.h"

using namespace engine;
using game::TimedUnlock;

namespace {

// Ticks (100 ns) of a span, written out rather than taken from the component.
constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;

// 2026-01-01 10:00:00 UTC, and the same moment in ticks since 0001-01-01.
constexpr std::int64_t kTenOClockMs = 1'767'225'600'000 + 10 * 3'600'000;
constexpr std::int64_t kTenOClockTicks = 639'028'584'000'000'000;

// A menu overlay carrying the countdown, with its label, guarding a button outside it.
struct Overlay {
  GameObject* object = nullptr;
  TimedUnlock* unlock = nullptr;
  Text* label = nullptr;
  Button* button = nullptr;
};

class TimedUnlockTest : public ::testing::Test {
 protected:
  // Quarter-second frames: a one-second wait ends on a frame, and ten minutes pass quickly.
  static WorldOptions quarter_second_frames() {
    WorldOptions o;
    o.real_frame_length = 0.25;
    return o;
  }
  TimedUnlockTest() : world(quarter_second_frames()) { world.time().set_start_moment(kTenOClockMs); }

  // Built inactive, shown by show().
  Overlay make_overlay() {
    Overlay o;
    o.button = &world.create("normalButton").add<Button>();
    o.object = &world.create("TimedUnlockOverlay");
    o.object->set_active(false);
    o.label = &world.create("timerTextComponent", o.object).add<Text>();
    o.label->text = "--:--:--";
    o.unlock = &o.object->add<TimedUnlock>();
    o.unlock->timerTextComponent = o.label;
    o.unlock->normalButton = o.button;
    return o;
  }
  Overlay show() {
    Overlay o = make_overlay();
    o.object->set_active(true);
    return o;
  }

  std::int64_t now_ticks() const { return DateTime::kTicksAtUnixEpoch + world.time().now_utc().unix_ms * 10'000; }
  void store_moment(std::int64_t utc_ticks) { world.prefs().set_string("TIMED_UNLOCK_", TimedUnlock::pack_local(utc_ticks)); }
  bool unlocked(const Overlay& o) {
    return o.button->interactable && !o.object->active_self() && o.label->text.empty() &&
           world.prefs().get_int("UNLOCK_STATUS_", 0) == 1;
  }

  World world;
};

TEST_F(TimedUnlockTest, AFirstShowingAtTenCountsDownAndUnlocksOnceASecondHasPassedBeyondTenPastTen) {
  Overlay o = show();

  // The moment is stored as the local-flagged packed form of 10:10:00 (plus the tick the clock
  // moved on while the moment was taken), so its text starts with a minus sign.
  EXPECT_EQ(world.prefs().get_string("TIMED_UNLOCK_"), "-8584343446854775807");
  EXPECT_EQ(o.unlock->unlock_moment(), kTenOClockTicks + 10 * kMinute + 1);
  // Read back a moment later, the span is a fraction short of ten minutes.
  EXPECT_EQ(o.label->text, "00:09:59");
  EXPECT_TRUE(world.log().has("TIME SPAN 9"));
  EXPECT_FALSE(o.button->interactable);

  // Each later tick lies a whole number of seconds after the first reading.
  std::vector<std::string> labels;
  for (int i = 0; i < 3; ++i) {
    world.run_for(1.0);
    labels.push_back(o.label->text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"00:09:59", "00:09:58", "00:09:57"}));

  world.run_until([&] { return world.time().real_time() >= 600.0; }, 700.0);
  EXPECT_EQ(o.label->text, "00:00:00") << "10:10:00: nothing is past yet";
  EXPECT_FALSE(o.button->interactable);
  EXPECT_FALSE(world.prefs().has_key("UNLOCK_STATUS_"));

  ASSERT_TRUE(world.run_until([&] { return !o.object->active_self(); }, 5.0));
  EXPECT_DOUBLE_EQ(world.time().real_time(), 601.0) << "the first tick a whole second past the moment";
  EXPECT_TRUE(unlocked(o));
}

TEST_F(TimedUnlockTest, TheCountdownTicksOncePerRealSecondWhateverTheTimeScale) {
  for (float scale : {0.0f, 0.1f}) {
    SCOPED_TRACE(scale);
    world.prefs().delete_key("TIMED_UNLOCK_");
    world.time().set_time_scale(scale);  // a paused game or a slowed one
    Overlay o = show();
    const std::size_t ticks = world.log().count("TIME SPAN 9");
    std::vector<std::string> labels;
    for (int i = 0; i < 3; ++i) {
      world.run_for(1.0);
      labels.push_back(o.label->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"00:09:59", "00:09:58", "00:09:57"}));
    EXPECT_EQ(world.log().count("TIME SPAN 9"), ticks + 3) << "one tick per real second";
    o.object->set_active(false);
  }
}

TEST_F(TimedUnlockTest, LessThanASecondPastTheMomentShowsNoughtsForOneMoreTick) {
  store_moment(now_ticks() + kSecond / 2);
  Overlay o = show();
  EXPECT_EQ(o.label->text, "00:00:00");
  world.run_for(1.0);  // half a second past
  EXPECT_EQ(o.label->text, "00:00:00");
  EXPECT_TRUE(o.object->active_self());
  EXPECT_FALSE(o.button->interactable);
  world.run_for(1.0);
  EXPECT_TRUE(unlocked(o));
}

TEST_F(TimedUnlockTest, ReopeningAfterTheMomentUnlocksAtOnceWithoutACountdown) {
  struct Case {
    const char* what;
    std::int64_t past;
  };
  // A whole number of hours past has minutes and seconds parts of 0: still past.
  const std::vector<Case> cases = {
      {"3 s", 3 * kSecond}, {"5 min", 5 * kMinute}, {"1 h", kHour}, {"2 days", 48 * kHour}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.log().clear();
    world.prefs().delete_all();
    store_moment(now_ticks() - c.past);
    const std::string stored = world.prefs().get_string("TIMED_UNLOCK_");
    Overlay o = show();
    EXPECT_TRUE(unlocked(o));
    EXPECT_FALSE(world.log().contains("TIME SPAN"));
    EXPECT_EQ(world.prefs().get_string("TIMED_UNLOCK_"), stored) << "the moment is never rewritten";
  }
}

TEST_F(TimedUnlockTest, AnUnlockedFlagOpensTheButtonFromTheFirstFrame) {
  world.prefs().set_int("UNLOCK_STATUS_", 1);
  Overlay o = make_overlay();
  o.button->interactable = false;
  o.object->set_active(true);
  EXPECT_TRUE(unlocked(o));
  EXPECT_FALSE(world.prefs().has_key("TIMED_UNLOCK_")) << "no countdown is started";
  world.run_for(2.0);
  EXPECT_TRUE(o.button->interactable);
}

TEST_F(TimedUnlockTest, TheMomentIsFixedAtTheFirstShowingAndTimeAwayCounts) {
  Overlay o = show();
  const std::string stored = world.prefs().get_string("TIMED_UNLOCK_");
  o.object->set_active(false);
  world.run_for(125.0);  // the screen is closed for a while
  EXPECT_EQ(o.label->text, "00:09:59") << "the countdown runs only while shown";
  o.object->set_active(true);
  EXPECT_EQ(world.prefs().get_string("TIMED_UNLOCK_"), stored);
  EXPECT_EQ(o.label->text, "00:07:55");
}

TEST_F(TimedUnlockTest, ADamagedMomentIsReportedAndCountedAfreshFromNow) {
  const std::vector<std::string> damaged = {"garbage", "", "-12x", " -8584343446854775807", "99999999999999999999",
                                            "-5000000000000000000"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE("'" + text + "'");
    world.step();  // a fresh frame: the clock's first reading in it is one tick on
    world.log().clear();
    world.prefs().set_string("TIMED_UNLOCK_", text);
    Overlay o = show();
    EXPECT_TRUE(world.log().contains("TimedUnlock: the unlock moment under 'TIMED_UNLOCK_' cannot be read ('" + text + "')"));
    EXPECT_EQ(o.label->text, "00:09:59");
    EXPECT_EQ(TimedUnlock::unpack(world.prefs().get_string("TIMED_UNLOCK_"), 0), now_ticks() + 10 * kMinute + 1);
    o.object->set_active(false);
  }

  // A number stored under the key is no moment either.
  world.prefs().set_int("TIMED_UNLOCK_", 7);
  Overlay o = show();
  EXPECT_EQ(o.label->text, "00:09:59");
  EXPECT_TRUE(world.prefs().get_string("TIMED_UNLOCK_").starts_with("-"));
}

TEST(TimedUnlockForm, PackedMomentsReadBackToTheSameInstantWhateverTheirKind) {
  struct Case {
    const char* text;
    int offset_minutes;
    std::optional<std::int64_t> ticks;
  };
  const std::int64_t ten_past_ten = kTenOClockTicks + 10 * kMinute;
  const std::vector<Case> cases = {
      {"-8584343446854775808", 0, ten_past_ten},
      {"-8584343446854775807", 0, ten_past_ten + 1},
      {"-8584343446854775807", 120, ten_past_ten + 1},   // the flag holds UTC: the zone does not matter
      {"5250714608427387904", 0, ten_past_ten},          // UTC kind
      {"639028590000000000", 120, ten_past_ten - 2 * kHour},  // unspecified kind: a local clock reading
      {"-9223372036854775808", 0, 0},             // local flag, tick 0
      {"-6067993060854775808", 0, std::nullopt},  // past the last tick of year 9999
      {"+639028590000000000", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TimedUnlock::unpack(c.text, c.offset_minutes), c.ticks);
  }
  EXPECT_EQ(TimedUnlock::pack_local(ten_past_ten + 1), "-8584343446854775807");
}

TEST(TimedUnlockForm, TheCountdownShowsHoursMinutesAndSecondsOfTheDayWithTheSpansSign) {
  struct Case {
    std::int64_t span;
    const char* text;
  };
  const std::vector<Case> cases = {
      {10 * kMinute - 1, "00:09:59"},
      {kSecond - 1, "00:00:00"},
      {-(kSecond - 1), "00:00:00"},
      {-(5 * kSecond), "00:00:-05"},
      {25 * kHour + 2 * kMinute + 3 * kSecond, "01:02:03"},  // days are not shown
  };
  for (const Case& c : cases) EXPECT_EQ(TimedUnlock::countdown_text(c.span), c.text) << c.span;
}

}  // namespace
