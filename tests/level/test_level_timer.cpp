// The level timer on the gameplay fixture: its first display, the two loops in game time, the
// two text forms through the exact-text formatting, the red last 30 seconds and the fail at
// exactly zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/LevelOnFixture.h"
#include "engine/ui/Graphic.h"
#include "level/TimeScript.h"

namespace level_test {
namespace {

const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

class Timer : public OnFixture {
 protected:
  // Runs one step before returning, so the first display is already on screen when the caller
  // reads the text. `started` is taken before that step, so the times passed to at() count from
  // the moment before the first frame.
  game::TimeScript& timer(float value, bool mm_ss, bool stop = false) {
    game::TimeScript* t = nullptr;
    built(world, "Timer", [&](GameObject& o) {
      text = &world.create("TimerText", &o).add<engine::Text>();
      t = &o.add<game::TimeScript>();
      t->TimerText = text;
      t->TimerVal = value;
      t->mm_ss = mm_ss;
      t->Stop = stop;
    });
    started = world.time().game_time();
    world.step();
    return *t;
  }
  // Runs until `seconds` of game time have passed since the timer became active.
  void at(double seconds) { world.run_until([&] { return world.time().game_time() >= started + seconds; }, 600.0); }
  bool red() const { return text->color == kRed; }

  engine::Text* text = nullptr;
  double started = 0;
};

struct Reading {
  double at;
  const char* text;
  bool red;
};

TEST_F(Timer, ATimedLevelCountsDownTurnsRedAndFailsAtZero) {
  struct Case {
    bool mm_ss;
    std::vector<Reading> readings;
  };
  // Reading times sit 0.05 s past a whole second, so that second's tick has landed before the text
  // is read: after 31 ticks 90 has become 59, shown as 00:59. The first display is the plain
  // number in both forms. Red starts below 30, so the reading of 30 is still expected not to be
  // red.
  const Case cases[] = {
      {true, {{0.0, "90", false}, {1.05, "01:29", false}, {31.05, "00:59", false}, {60.05, "00:30", false},
              {61.05, "00:29", true}, {89.05, "00:01", true}}},
      {false, {{0.0, "90", false}, {1.05, "89", false}, {2.05, "88", false}, {60.05, "30", false},
               {61.05, "29", true}, {89.05, "1", true}}},
  };
  for (const Case& c : cases) {
    playing({0, "no", 4});
    timer(90.0f, c.mm_ss);
    for (const Reading& r : c.readings) {
      at(r.at);
      EXPECT_EQ(text->text, r.text) << r.at << " s, mm_ss " << c.mm_ss;
      EXPECT_EQ(red(), r.red) << r.at << " s";
    }
    at(89.95);
    EXPECT_FALSE(failed());
    at(90.05);
    EXPECT_TRUE(failed()) << "about 90 s after activation";
    // at() waits on game time, so the scale is put back to 1 before the next case starts a timer
    // of its own.
    world.time().set_time_scale(1.0f);
    world.scenes().load(gameplay_test::kMenuScene);
    world.step();
  }
}

TEST_F(Timer, PastZeroTheCountGoesNegativeAndZeroFailsOnEachCheck) {
  for (const bool mm_ss : {false, true}) {
    playing({0, "no", 4});
    built(world, "OutcomeReset", [](GameObject& o) { o.add<OutcomeReset>(); });
    // Taken as a baseline, so events counted before this pass stay out of the differences below.
    const std::size_t fails = event_count(failed_event(4));
    game::TimeScript& t = timer(2.0f, mm_ss);
    at(2.05);
    EXPECT_EQ(text->text, mm_ss ? "00:00" : "0");
    at(3.05);
    // Minutes round down while seconds keep the sign of the count: -1 gives floor(-1 / 60) = -1
    // and a remainder of -1, and -3 later gives -01:-03.
    EXPECT_EQ(text->text, mm_ss ? "-01:-01" : "-1");
    EXPECT_EQ(t.TimerVal, -1.0f);
    if (mm_ss) {
      EXPECT_EQ(t.minutes, -1.0f);
      EXPECT_EQ(t.seconds, -1.0f);
    }
    EXPECT_EQ(event_count(failed_event(4)) - fails, 2u) << "zero is seen by two checks";
    // The count left zero at 3 s, so two further ticks must not add to the two fails.
    at(5.05);
    EXPECT_EQ(text->text, mm_ss ? "-01:-03" : "-3");
    EXPECT_EQ(event_count(failed_event(4)) - fails, 2u);
    world.scenes().load(gameplay_test::kMenuScene);
    world.step();
  }
}

// The count drops in whole seconds, so 30.5 runs through 0.5 to -0.5 and steps over the exact zero
// that a fail needs. Forty ticks leave -9.5.
TEST_F(Timer, AHalfSecondLimitNeverFails) {
  playing({0, "no", 4});
  timer(30.5f, false);
  EXPECT_EQ(text->text, "30.5");
  at(1.05);
  EXPECT_EQ(text->text, "29.5");
  EXPECT_TRUE(red());
  at(40.05);
  EXPECT_EQ(text->text, "-9.5");
  EXPECT_FALSE(Gameplay_Script_Handler::gsh->level_complete_or_fail_event);
}

TEST_F(Timer, AStoppedTimerKeepsItsFirstTextAndFailsOnlyAtZero) {
  struct Case {
    float value;
    bool red, fails;
  };
  // Stop holds the value, yet colour and fail are still decided from it: 20 is red, 40 is not, and
  // 0 is red and fails as well.
  for (const Case& c : {Case{20.0f, true, false}, Case{40.0f, false, false}, Case{0.0f, true, true}}) {
    playing({0, "no", 4});
    game::TimeScript& t = timer(c.value, true, true);
    const std::string first = text->text;
    at(3.05);
    EXPECT_EQ(text->text, first) << c.value;
    EXPECT_EQ(t.TimerVal, c.value);
    EXPECT_EQ(red(), c.red) << c.value;
    EXPECT_EQ(failed(), c.fails) << c.value;
    world.time().set_time_scale(1.0f);
    world.scenes().load(gameplay_test::kMenuScene);
    world.step();
  }
}

TEST_F(Timer, APauseFreezesTheCountAndReactivationCarriesOn) {
  playing({0, "no", 4});
  game::TimeScript& t = timer(90.0f, false);
  at(2.05);
  EXPECT_EQ(text->text, "88");
  world.time().set_time_scale(0.0f);
  // run_for ends even at scale 0, where at() would wait on a game clock that stands still.
  world.run_for(5.0);
  EXPECT_EQ(text->text, "88");
  world.time().set_time_scale(1.0f);
  t.game_object().set_active(false);
  run_game(3.0);
  EXPECT_EQ(text->text, "88") << "the loops stop while inactive";
  t.game_object().set_active(true);
  // The three inactive seconds are not caught up on: a single tick takes 88 to 87.
  run_game(1.05);
  EXPECT_EQ(text->text, "87") << "on from where it stood, no first display again";
}

}  // namespace
}  // namespace level_test
