/*
 * Feeds NaN and infinity into clocks, waits, delays and UI controls through a table of cases, each
 * run in a new world. A case checks its own outcome, such as a kept value or a callback that ran;
 * the loop at the end then requires the warning in that world's log and no line at error level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Host : Behaviour<Host> {
  int resumed = 0;
};

// The awaiter is taken by value so that it lives in the coroutine frame while the routine is
// suspended. The host is held by reference and must outlive the routine.
Routine wait_on(Host& h, WaitAwaiter wait) {
  co_await std::move(wait);
  ++h.resumed;
}

// A clock, a wait, a delay or a UI value that is not a finite number is refused with a
// warning: the setting keeps its previous value, and a wait or delay counts as 0.
TEST(NonFinite, ValuesThatAreNotNumbersAreRefusedWithAWarning) {
  struct Case {
    const char* name;
    std::function<void(World&)> check;
  };
  const std::vector<Case> cases = {
      {"time scale NaN",
       [](World& w) {
         w.time().set_time_scale(0.5f);
         w.time().set_time_scale(kNaN);
         EXPECT_EQ(w.time().time_scale(), 0.5f);
         w.run_for(1.0);
         EXPECT_NEAR(w.time().game_time(), 0.5, 1e-6);
         // One second at the kept scale of 0.5 is 0.5 s of game time, which holds 25 steps of 0.02
         // s.
         EXPECT_EQ(w.time().physics_steps(), 25u) << "physics goes on at the kept scale";
       }},
      {"time scale infinite",
       [](World& w) {
         w.time().set_time_scale(kInf);
         // 1 is the scale this new world started with, as nothing set another before.
         EXPECT_EQ(w.time().time_scale(), 1.0f);
       }},
      {"game wait NaN",
       [](World& w) {
         Host& h = w.create("Host").add<Host>();
         h.start_routine(wait_on(h, wait_game(std::nan(""))));
         w.step();
         EXPECT_EQ(h.resumed, 1) << "taken as a wait of 0: the next frame";
       }},
      {"real wait infinite",
       [](World& w) {
         Host& h = w.create("Host").add<Host>();
         h.start_routine(wait_on(h, wait_real(std::numeric_limits<double>::infinity())));
         w.step();
         EXPECT_EQ(h.resumed, 1);
       }},
      {"game delay NaN",
       [](World& w) {
         int ran = 0;
         w.after_game(std::nan(""), [&] { ++ran; });
         w.step();
         EXPECT_EQ(ran, 1);
       }},
      {"real delay minus infinity",
       [](World& w) {
         int ran = 0;
         w.after_real(-std::numeric_limits<double>::infinity(), [&] { ++ran; });
         w.step();
         EXPECT_EQ(ran, 1);
       }},
      {"delayed destroy NaN",
       [](World& w) {
         // The Ref turns false once the object is gone, so it can be tested after the destruction,
         // when a plain pointer would dangle.
         Ref<GameObject> doomed = &w.create("Doomed");
         w.destroy(*doomed, std::nan(""));
         w.run_frames(2);
         EXPECT_FALSE(doomed);
       }},
      {"image fill NaN",
       [](World& w) {
         Image& img = w.create("Gauge").add<Image>();
         img.set_fill_amount(0.25f);
         img.set_fill_amount(kNaN);
         EXPECT_EQ(img.fill_amount(), 0.25f);
       }},
      {"slider value NaN",
       [](World& w) {
         Slider& s = w.create("Volume").add<Slider>();
         // Set before the listener is added, so that this genuine change is not counted in heard.
         s.set_value(0.5f);
         int heard = 0;
         s.on_value_changed.add([&](float) { ++heard; });
         s.set_value(kNaN);
         // The silent setter has to refuse the value as well; the check of value() below covers
         // both calls.
         s.set_value_silently(kNaN);
         EXPECT_EQ(s.value(), 0.5f);
         EXPECT_EQ(heard, 0) << "no change, nothing to hear";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A world per case keeps the log separate, so a warning from one case cannot satisfy the check
    // of the next.
    World world;
    c.check(world);
    EXPECT_TRUE(world.log().contains("not a finite number"));
    for (const auto& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

}  // namespace
