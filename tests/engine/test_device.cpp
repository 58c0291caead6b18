/*
 * Checks the phone-like side of the world: back key, focus, video, quitting and quality levels,
 * and also which component a log line names. Requests made on the Device between frames take
 * effect when the world runs its next frame, so the tests make a request, step, and compare.
 * Watcher writes the hooks it receives into a journal as short texts, some with the frame number,
 * which makes both their order and their frame testable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// The journal is borrowed and must stay alive as long as hooks can run.
struct Watcher : Behaviour<Watcher> {
  std::vector<std::string>* journal = nullptr;
  bool quit_in_update = false;
  explicit Watcher(std::vector<std::string>* j) : journal(j) {}
  void on_update() override {
    if (world().device().back_pressed()) journal->push_back("back " + std::to_string(world().time().frame()));
    if (quit_in_update) world().device().quit();
  }
  void on_late_update() override { journal->push_back("late " + std::to_string(world().time().frame())); }
  void on_application_focus(bool focused) override { journal->push_back(focused ? "focus" : "unfocus"); }
  void on_application_pause(bool paused) override { journal->push_back(paused ? "pause" : "resume"); }
};

class DeviceTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the world, whose teardown runs hooks
  World world;
  Watcher& watcher = world.create("Watcher").add<Watcher>(&journal);
  Device& device = world.device();

  // Keeps the entries that start with prefix, in their order; rfind with position 0 matches at the
  // start alone.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& j : journal)
      if (j.rfind(prefix, 0) == 0) out.push_back(j);
    return out;
  }
};

TEST_F(DeviceTest, BackKeyIsDownForTheFrameAfterThePress) {
  world.run_frames(2);
  device.press_back();
  EXPECT_FALSE(device.back_pressed()) << "seen from the next frame's input on";
  world.run_frames(3);
  // Two frames ran before the press, so of frames 3, 4 and 5 just the third sees the key.
  EXPECT_EQ(only("back"), (std::vector<std::string>{"back 3"}));
  EXPECT_FALSE(device.back_pressed());
}

TEST_F(DeviceTest, FocusChangesReachActiveComponentsInPhoneOrder) {
  std::vector<std::string> asleep_journal;
  GameObject& asleep = world.create("Asleep");
  asleep.add<Watcher>(&asleep_journal);
  asleep.set_active(false);

  device.lose_focus();
  device.lose_focus();  // already lost: no second report
  // The change is queued, so the state still reads as focused until the next step.
  EXPECT_TRUE(device.focused());
  world.step();
  EXPECT_FALSE(device.focused());
  device.regain_focus();
  world.step();
  EXPECT_TRUE(device.focused());

  // Late entries are written in each frame and would hide the order of the focus events.
  std::vector<std::string> focus_events;
  for (const auto& j : journal)
    if (j.rfind("late", 0) != 0) focus_events.push_back(j);
  EXPECT_EQ(focus_events, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
  EXPECT_TRUE(asleep_journal.empty());
}

TEST_F(DeviceTest, VideoEndsAfterItsLengthOrOnATouchWhenAllowed) {
  struct Case {
    const char* name;
    bool cancel_on_touch;
    bool touch;
    double ends_at;  // real seconds
  };
  // The touch comes after 0.5 s and is handled in the following frame, hence the extra 1/60 s.
  // Where touches do not cancel, the video runs its full 2 s.
  const std::vector<Case> cases = {
      {"plays through", true, false, 2.0},
      {"touch cancels", true, true, 0.5 + 1.0 / 60.0},
      {"touch ignored", false, true, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one world whose clock keeps running, so end times are measured from each
    // case's start.
    const double start = world.time().real_time();
    int finished = 0;
    double finished_at = -1;
    device.play_video("splash", 2.0, c.cancel_on_touch, [&] {
      ++finished;
      finished_at = world.time().real_time() - start;
    });
    EXPECT_TRUE(device.video_playing());
    EXPECT_EQ(device.video_name(), "splash");
    world.run_for(0.5);
    if (c.touch) device.touch_screen();
    // Makes 2.5 s in total, enough for the 2 s video to finish before the locals captured by the
    // callback go out of scope.
    world.run_for(2.0);
    EXPECT_FALSE(device.video_playing());
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finished_at, c.ends_at, 1e-6);
  }
}

TEST_F(DeviceTest, QuitFinishesTheFrameThenStopsTheWorld) {
  world.step();
  watcher.quit_in_update = true;
  world.step();
  EXPECT_TRUE(world.stopped());
  EXPECT_EQ(only("late").back(), "late 2") << "the frame that quit runs to its end";
  world.run_for(5.0);
  // The condition is never true, so this call returns at all because the world has stopped.
  EXPECT_FALSE(world.run_until([] { return false; }));
  EXPECT_EQ(world.time().frame(), 2u);
  EXPECT_EQ(only("late").size(), 2u);
}

TEST(Device, QualityLevelsTakeTheirSettingsAndRecordWhetherCostlyChangesApply) {
  World world;
  Device& d = world.device();
  ASSERT_GE(d.quality_levels().size(), 6u) << "the menu picks levels 0 to 5";
  struct Case {
    int level;
    bool expensive;
    int expect_level;
  };
  // The cases run in order on one device, so the last two expect level 3 from the case before
  // them. Level 6 must be out of the list, which ties this test to exactly six levels.
  const Case cases[] = {{0, true, 0}, {5, false, 5}, {3, false, 3}, {-1, true, 3}, {6, true, 3}};
  for (const Case& c : cases) {
    d.set_quality_level(c.level, c.expensive);
    EXPECT_EQ(d.quality_level(), c.expect_level) << c.level;
    const QualityLevel& q = d.quality_levels()[static_cast<std::size_t>(d.quality_level())];
    EXPECT_EQ(d.vsync_count, q.vsync_count);
    EXPECT_EQ(d.anti_aliasing, q.anti_aliasing);
  }
  EXPECT_FALSE(d.expensive_changes_applied()) << "a level out of the list changes nothing, the flag included";
  // Without the second argument, costly changes are applied.
  d.set_quality_level(1);
  EXPECT_TRUE(d.expensive_changes_applied());
}

struct Complainer : Behaviour<Complainer> {
  void on_update() override { world().log().warning("Missing target ref !", log_context()); }
};

TEST(Device, ALogLineCanNameTheComponentItIsAbout) {
  World world;
  Complainer& c = world.create("FollowCamera").add<Complainer>();
  world.step();
  world.log().info("plain");
  const auto& lines = world.log().lines();
  // One warning from the single step, then the plain line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_EQ(lines[0].context.name, "FollowCamera");
  EXPECT_EQ(lines[0].context.instance_id, c.instance_id());
  EXPECT_TRUE(lines[1].context.empty());
}

}  // namespace
