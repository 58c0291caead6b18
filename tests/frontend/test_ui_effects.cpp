/*
 * Drives blinking, beating, wiggling, page-turning, path-following and coin-flying effects through
 * simulated time and checks what they leave on their objects. A test creates its own World, so
 * clock, tweens and log are not shared, builds objects in a callback that sets the effect's
 * fields, then advances by frames or by a span of seconds. Results are read back from transforms,
 * graphics, tween counts and the log. Where the time scale matters it is set before the build, so
 * that the effect starts under it; scale 0 tells effects on real time from those on scaled time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frontend/tweens/BlinkingTweener.h"
#include "frontend/tweens/CurrencyTweener.h"
#include "frontend/tweens/HeartTweener.h"
#include "frontend/tweens/PathTweener.h"
#include "frontend/tweens/SpriteAnimationManager.h"
#include "frontend/tweens/Vibrator.h"
#include "tests/frontend/BuiltObjectFixture.h"

using namespace engine;
using ui_test::built;
using game::BlinkingTweener;
using game::CurrencyTweener;

namespace {

constexpr float kNear = 1e-3f;
// The clock is read after a step, so tests subtract one frame to get the time at which the step
// that showed a change began.
constexpr double kFrame = 1.0 / 60.0;

// Checks the axes one by one with non-fatal expectations, so a failure names the axis and the
// other two are still compared.
void expect_near(const Vector3& actual, const Vector3& expected, float tolerance = kNear) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- BlinkingTweener ------------------------------------------------------------------------

// How often the graphic came on over `seconds`, and whether it is on at the end.
struct Blinks {
  // Counts changes from off to on, so a graphic that is already on when the watch begins adds
  // nothing until it has gone off and come back.
  int showings = 0;
  bool on_at_end = false;
};

// Steps the world itself, one frame at a time, and compares the graphic with its state after the
// previous step. 13 s gives 780 steps. A switch on and off again within one step would go unseen,
// which is no concern for phases of a second.
Blinks watch(World& w, const Graphic& g, double seconds) {
  Blinks b;
  bool was_on = g.enabled();
  for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
    w.step();
    if (g.enabled() && !was_on) ++b.showings;
    was_on = g.enabled();
  }
  b.on_at_end = g.enabled();
  return b;
}

TEST(UiEffects, BlinkingTweenerShowsItsLoopCountThenStaysHidden) {
  struct Case {
    bool isLoop;
    int loopCount;
    int showings;  // within 13 s of 1 s on and 1 s off, from 0.5 s
    bool on_at_end;
  };
  // With a second on and a second off from 0.5 s, showings begin at 0.5, 2.5, 4.5 and so on. A
  // count of 3 therefore ends at 5.5 s, while looping reaches its seventh showing at 12.5 s and is
  // still on at 13 s. A count of 0 without looping still shows once.
  const std::vector<Case> cases = {
      {false, 0, 1, false},
      {false, 1, 1, false},
      {false, 3, 3, false},
      {true, 0, 7, true},  // still going: on again at 12.5 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loopCount) + (c.isLoop ? " looping" : ""));
    World w;
    w.time().set_time_scale(0.0f);  // real time: a paused game still blinks
    GameObject& hint = built(w, "Hint", [&](GameObject& g) {
      // The text must start hidden: watch() counts changes from off to on, and a text that was on
      // already would lose its first showing.
      g.add<Text>().set_enabled(false);
      auto& b = g.add<BlinkingTweener>();
      b.delay = 0.5f;
      b.isLoop = c.isLoop;
      b.loopCount = c.loopCount;
    });
    const Blinks b = watch(w, *hint.get<Text>(), 13.0);
    EXPECT_EQ(b.showings, c.showings);
    EXPECT_EQ(b.on_at_end, c.on_at_end);
  }
}

TEST(UiEffects, BlinkingTweenerChainsOutliveTheObjectAndDoubleUpOnReactivation) {
  World w;
  GameObject& hint = built(w, "Hint", [](GameObject& g) {
    g.add<Image>().set_enabled(false);
    g.add<BlinkingTweener>().loopCount = 2;
  });
  Image& image = *hint.get<Image>();
  // The checks at 0.5, 1.5 and 2.5 s fall within the on, off and on phases, away from the moments
  // of switching.
  w.run_for(0.5);
  EXPECT_TRUE(image.enabled());
  // Hiding the object does not stop the chain, whose switches act on the image's enabled flag and
  // not on the object's active state.
  hint.set_active(false);
  w.run_for(1.0);
  EXPECT_FALSE(image.enabled()) << "the chain switched it off while the object was hidden";
  w.run_for(1.0);
  EXPECT_TRUE(image.enabled()) << "and on again";

  hint.set_active(true);  // a second chain beside the first, both counting one loopID
  // Read straight after the reactivation, while the first chain is in its second showing: the
  // shared counter stands at 0.
  EXPECT_EQ(hint.get<BlinkingTweener>()->loopID, 0);
  w.run_for(0.5);
  EXPECT_TRUE(image.enabled());

  // Destroyed mid-chain: the pending switches find nothing and end.
  w.destroy(hint);
  // Long enough for both chains to run out. From here on the test asks only the World, since hint
  // and image refer to the destroyed object.
  w.run_for(4.0);
  EXPECT_EQ(w.tweens().alive(), 0u);
}

TEST(UiEffects, BlinkingTweenerWithoutAGraphicDoesNothing) {
  World w;
  built(w, "Empty", [](GameObject& g) { g.add<BlinkingTweener>().isLoop = true; });
  w.run_for(3.0);
  // Looks for the class name, so a message that mentions the component fails the test: a missing
  // graphic is to be passed over in silence.
  EXPECT_FALSE(w.log().contains("BlinkingTweener"));
}

// ---- HeartTweener and Vibrator ------------------------------------------------------------

TEST(UiEffects, HeartTweenerBeatsFromItsScaleAtCreationInRealTime) {
  World w;
  w.time().set_time_scale(0.0f);
  GameObject& heart = built(w, "Heart", [](GameObject& g) {
    g.transform().set_local_scale({2.0f, 3.0f, 4.0f});
    g.add<game::HeartTweener>().startScale = 7.0f;  // replaced by the object's x scale
  });
  const auto& h = *heart.get<game::HeartTweener>();
  EXPECT_FLOAT_EQ(h.startScale, 2.0f);
  EXPECT_FLOAT_EQ(h.diff, 0.2f);
  // The x scale of 2 now stands on all three axes; the 3 and 4 set in the build are gone before
  // the first step.
  expect_near(heart.transform().local_scale(), Vector3(2.0f));
  // The axes take turns, each dipping by diff: 2 - 0.2 = 1.8 on y after one second, then on x
  // after two while y is back at 2. Depth stays at 2 throughout.
  w.run_for(1.0);
  expect_near(heart.transform().local_scale(), {2.0f, 1.8f, 2.0f});
  w.run_for(1.0);
  expect_near(heart.transform().local_scale(), {1.8f, 2.0f, 2.0f});
  w.run_for(1.0);
  expect_near(heart.transform().local_scale(), {2.0f, 1.8f, 2.0f});  // back again as a yoyo
}

TEST(UiEffects, VibratorWigglesEveryOneAndAHalfSecondsAndStopsWhenHidden) {
  World w;
  GameObject& bell = built(w, "Bell", [](GameObject& g) { g.add<game::Vibrator>(); });
  // Euler angles are read back as 0 to 360, so a tilt of -15 arrives as 345; 345 - 360 gives the
  // signed angle that the checks use.
  auto z_angle = [&] {
    const float z = bell.transform().euler_angles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  // No step has been taken yet: the tilt is set as the object is built, not by the first wiggle.
  EXPECT_NEAR(z_angle(), -15.0f, kNear);

  // A wiggle leaves -15 every 1.5 s and is back there 0.75 s later.
  std::vector<double> starts;
  // Starts above the limit of 10 so that the wiggle at time 0 counts as following a rest. Starting
  // from 0 would lose it and leave three starts instead of four.
  int frames_at_rest = 100;
  // Wiggles begin at 0, 1.5, 3 and 4.5 s, so stopping just after 4.6 s takes in the fourth and
  // leaves it unfinished.
  while (w.time().game_time() < 4.6) {
    w.step();
    const float z = z_angle();
    const bool at_rest = std::fabs(z + 15.0f) < 1e-4f;
    // A wiggle passes -15 on its way too: a start is a move after a rest of some frames.
    if (!at_rest && frames_at_rest > 10) starts.push_back(w.time().game_time() - kFrame);
    // A single moving frame resets the count. The pass through -15 in the middle of a wiggle gives
    // too few resting frames to be taken for a pause.
    frames_at_rest = at_rest ? frames_at_rest + 1 : 0;
    // The time within the current period, with a margin on both sides of the rest from 0.75 to 1.5
    // s. At 2.6 s, for example, the remainder is 1.1 and the bell must be still.
    if (std::fmod(w.time().game_time(), 1.5) > 0.8 && std::fmod(w.time().game_time(), 1.5) < 1.4) {
      EXPECT_NEAR(z, -15.0f, 1e-3f) << "between wiggles at " << w.time().game_time();
    }
  }
  ASSERT_EQ(starts.size(), 4u);
  for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 1.5 * static_cast<double>(i), 1.5 * kFrame);
  EXPECT_GT(bell.transform().local_scale().x, 1.0f) << "the pulse swells";

  bell.set_active(false);
  EXPECT_EQ(w.tweens().count(bell), 0);
  // The bell was hidden about 0.1 s into its fourth wiggle, so this may be an angle on the way. It
  // has to stay exactly there and not return to -15.
  const float z = z_angle();
  w.run_for(3.0);
  EXPECT_FLOAT_EQ(z_angle(), z);
}

TEST(UiEffects, VibratorPulseSwellsAndGoesBackDownSmoothly) {
  World w;
  GameObject& bell = built(w, "Bell", [](GameObject& g) { g.add<game::Vibrator>(); });
  // The extremes begin outside the expected 1.0 to 1.1, each on the far side, so the first sample
  // replaces both.
  float smallest = 2.0f, largest = 0.0f, largest_step = 0.0f;
  float last = bell.transform().local_scale().x;
  std::vector<float> at_whole_seconds;
  for (int frame = 1; frame <= 180; ++frame) {
    w.step();
    const float x = bell.transform().local_scale().x;
    smallest = std::min(smallest, x);
    largest = std::max(largest, x);
    // An even swell of 0.1 over 60 frames moves about 0.0017 a frame, whereas a jump back to the
    // start would be 0.1 in one frame. The limit of 0.01 below lies between the two and leaves
    // room for easing.
    largest_step = std::max(largest_step, std::fabs(x - last));
    last = x;
    // Frames 60, 120 and 180 are the turning points: one second up to 1.1, one down to 1.0, one up
    // again.
    if (frame % 60 == 0) at_whole_seconds.push_back(x);
  }
  EXPECT_NEAR(largest, 1.1f, 0.01f);
  EXPECT_NEAR(smallest, 1.0f, 0.01f);
  EXPECT_LT(largest_step, 0.01f) << "it shrinks back rather than jumping to the start";
  ASSERT_EQ(at_whole_seconds.size(), 3u);
  EXPECT_NEAR(at_whole_seconds[0], 1.1f, 0.01f);
  EXPECT_NEAR(at_whole_seconds[1], 1.0f, 0.01f);
  EXPECT_NEAR(at_whole_seconds[2], 1.1f, 0.01f);
}

TEST(UiEffects, VibratorFreezesWhileTheGameIsPaused) {
  World w;
  w.time().set_time_scale(0.0f);
  GameObject& bell = built(w, "Bell", [](GameObject& g) { g.add<game::Vibrator>(); });
  w.run_for(2.0);
  // 345 is the starting tilt of -15 as the engine reports it. Two seconds would have taken in a
  // second wiggle had the bell run on real time.
  EXPECT_NEAR(bell.transform().euler_angles().z, 345.0f, kNear);
  expect_near(bell.transform().local_scale(), Vector3(1.0f));
}

// ---- SpriteAnimationManager ----------------------------------------------------------------

TEST(UiEffects, SpriteAnimationTurnsPagesByTheLastFramesScaledTime) {
  struct Case {
    float time_scale;
    float speed;
    int frames_per_picture;
  };
  // Each picture stays for delta × speed real seconds: one frame at 1 × 1, three at 1 × 3,
  // and every frame once time stops.
  const std::vector<Case> cases = {{1.0f, 1.0f, 1}, {1.0f, 3.0f, 3}, {0.0f, 5.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.time_scale) + " x " + std::to_string(c.speed));
    World w;
    w.time().set_time_scale(c.time_scale);
    w.step();  // a frame behind it, so the first wait has a delta to go by
    GameObject& flag = built(w, "Flag", [&](GameObject& g) {
      g.add<Image>();
      auto& a = g.add<game::SpriteAnimationManager>();
      a.sprites = {"a", "b", "c"};
      a.speed = c.speed;
    });
    // The first picture is put up during the build, before a step has passed.
    EXPECT_EQ(flag.get<Image>()->sprite, "a");
    const std::vector<std::string> pages = {"a", "b", "c", "a"};
    // Whole-number division gives the page: at three frames a picture, frames 1 and 2 give 0,
    // frame 3 gives 1 and frame 9 gives 3. The index stops at 3, which is why pages repeats "a" at
    // its end to cover the wrap.
    for (int f = 1; f <= 3 * c.frames_per_picture; ++f) {
      w.step();
      const std::string& expected = pages[static_cast<std::size_t>(f / c.frames_per_picture)];
      EXPECT_EQ(flag.get<Image>()->sprite, expected) << "frame " << f;
    }
  }
}

TEST(UiEffects, SpriteAnimationWithOneSpriteKeepsSettingIt) {
  World w;
  GameObject& flag = built(w, "Flag", [](GameObject& g) {
    g.add<Image>();
    g.add<game::SpriteAnimationManager>().sprites = {"only"};
  });
  Image& image = *flag.get<Image>();
  for (int f = 0; f < 3; ++f) {
    // Overwritten before each step, so the check fails if the component skips the assignment when
    // the next picture is the one it already shows.
    image.sprite = "other";
    w.step();
    EXPECT_EQ(image.sprite, "only");
  }
}

TEST(UiEffects, SpriteAnimationWithNoSpritesLeavesTheImage) {
  World w;
  GameObject& flag = built(w, "Flag", [](GameObject& g) {
    g.add<Image>().sprite = "still";
    g.add<game::SpriteAnimationManager>();
  });
  // With an empty list there is no picture to take, and several frames must pass without the
  // sprite being cleared.
  w.run_frames(5);
  EXPECT_EQ(flag.get<Image>()->sprite, "still");
}

// ---- PathTweener ----------------------------------------------------------------------------

TEST(UiEffects, PathTweenerMovesAtZeroThreeEightFifteenAndTurnsAtOneFiveEleven) {
  World w;
  std::vector<Ref<GameObject>> points;
  for (int i = 0; i < 4; ++i) {
    GameObject& p = w.create("Point" + std::to_string(i));
    // Each waypoint has its own x and yaw, 10 and 20 degrees apart, so that every leg shows up as
    // a change and the final values tell which waypoint was reached.
    p.transform().set_position({10.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
    p.transform().set_euler_angles({0.0f, 20.0f * static_cast<float>(i + 1), 0.0f});
    points.emplace_back(&p);
  }
  GameObject& walker = built(w, "Walker", [&](GameObject& g) { g.add<game::PathTweener>().pathTransforms = points; });

  // The game time of the first frame at which each change of position or turn was seen.
  std::vector<double> moves, turns;
  Vector3 last_position = walker.transform().position();
  float last_yaw = walker.transform().euler_angles().y;
  bool moving = false, turning = false;
  // 17 s lies past the fourth move at 15 s and before the fourth turn at 19 s, so the two lists
  // differ in length.
  while (w.time().game_time() < 17.0) {
    w.step();
    const Vector3 p = walker.transform().position();
    const float yaw = walker.transform().euler_angles().y;
    const bool moved = glm::length(p - last_position) > 1e-5f;
    const bool turned = std::fabs(yaw - last_yaw) > 1e-4f;
    // Only the first moving frame after a still one is recorded; without the flag every frame of a
    // move would add an entry.
    if (moved && !moving) moves.push_back(w.time().game_time() - kFrame);
    if (turned && !turning) turns.push_back(w.time().game_time() - kFrame);
    moving = moved;
    turning = turned;
    last_position = p;
    last_yaw = yaw;
  }
  // The gaps widen by two seconds each time: 3, 5, 7 between moves and 4, 6, 8 between turns. The
  // fourth turn is listed for reference and not compared, as the loop below runs over the turns
  // seen.
  const std::vector<double> expected_moves = {0, 3, 8, 15}, expected_turns = {1, 5, 11, 19};
  ASSERT_EQ(moves.size(), 4u);
  ASSERT_EQ(turns.size(), 3u) << "the fourth turn would start at 19 s";
  for (std::size_t i = 0; i < moves.size(); ++i) EXPECT_NEAR(moves[i], expected_moves[i], 1.5 * kFrame) << i;
  for (std::size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], expected_turns[i], 1.5 * kFrame) << i;
  // The position is that of the fourth waypoint, 40, while the yaw is still that of the third, 3 ×
  // 20 = 60.
  expect_near(walker.transform().position(), {40.0f, 0.0f, 0.0f});
  EXPECT_NEAR(walker.transform().euler_angles().y, 60.0f, 0.01f) << "the third turn is done";
}

TEST(UiEffects, PathTweenerKeepsItsTimesAroundAMissingWaypoint) {
  World w;
  GameObject& far = w.create("Far");
  far.transform().set_position({0.0f, 0.0f, 50.0f});
  // The empty reference holds the first place, so the far point keeps the second leg with its
  // start at 3 s.
  std::vector<Ref<GameObject>> points = {Ref<GameObject>(), Ref<GameObject>(&far)};
  GameObject& walker = built(w, "Walker", [&](GameObject& g) { g.add<game::PathTweener>().pathTransforms = points; });
  EXPECT_TRUE(w.log().contains("waypoint 0 is missing"));
  // At 2.9 s the walker has not moved, as the missing leg's time is waited out and not skipped. At
  // 4.1 s it has arrived.
  w.run_for(2.9);
  expect_near(walker.transform().position(), Vector3(0.0f));
  w.run_for(1.2);
  expect_near(walker.transform().position(), {0.0f, 0.0f, 50.0f});
}

// ---- CurrencyTweener ----------------------------------------------------------------------------

// A counter on a canvas at scale 2, and a coin button holding the tweener.
struct CoinScene {
  // Fills in the tweener's fields inside the build callback, and keeps the pointers for the tests
  // to change them later.
  explicit CoinScene(World& world) : w(world) {
    coin = &w.create_template("Coin");
    coin->add<RectTransform>();
    w.build([&](World& inner) {
      GameObject& canvas = inner.create("Canvas");
      canvas.add<Canvas>().scale_factor = 2.0f;
      counter = &inner.create("CoinCounter", &canvas).add<RectTransform>();
      // Chosen to fall between pixels. At scale 2 a pixel is half a unit: 100.3 × 2 = 200.6 rounds
      // to 201, giving 100.5, and 50.6 × 2 = 101.2 rounds to 101, giving 50.5.
      counter->anchored_position = {100.3f, 50.6f};
      GameObject& button = inner.create("CoinButton", &canvas);
      tweener = &button.add<CurrencyTweener>();
      tweener->targetTransform = counter;
      tweener->currencyPrefab = coin;
      tweener->currencyAmount = 3;
    });
  }
  // The coins are made as children of the button that holds the tweener; the list is a copy taken
  // at the time of the call.
  std::vector<GameObject*> coins() const { return tweener->game_object().children(); }

  // The scene holds a reference and plain pointers to objects living in the World, so the World
  // must be declared first and outlive it.
  World& w;
  GameObject* coin = nullptr;
  RectTransform* counter = nullptr;
  CurrencyTweener* tweener = nullptr;
};

TEST(UiEffects, CurrencyTweenerFliesItsCoinsToTheCounterOneAFrame) {
  World w;
  CoinScene s(w);
  s.tweener->AddCurrency();
  // The coins exist as soon as the call returns; just their flights wait.
  ASSERT_EQ(s.coins().size(), 3u);
  EXPECT_EQ(s.tweener->currencyPool.size(), 3u);
  EXPECT_TRUE(w.log().has("(100.3, 50.6)"));

  w.run_for(1.0 - kFrame);
  EXPECT_EQ(w.tweens().alive(), 0u) << "a real second first";
  w.step();
  EXPECT_EQ(w.tweens().alive(), 1u);
  w.step();
  EXPECT_EQ(w.tweens().alive(), 2u) << "one coin a frame";
  // Covers the third coin's launch on the next frame and its whole flight.
  w.run_for(0.6);
  // The counter's point at whole pixels of the scale-2 canvas, at depth 0.
  for (GameObject* c : s.coins()) expect_near(c->transform().position(), {100.5f, 50.5f, 0.0f});
}

TEST(UiEffects, CurrencyTweenerFliesOldCoinsAgainWithTheNew) {
  World w;
  CoinScene s(w);
  s.tweener->AddCurrency();
  w.run_for(1.6);
  // Moves the landed coins away, so that only a second flight can bring them back to the counter.
  for (GameObject* c : s.coins()) c->transform().set_position(Vector3(0.0f));
  s.tweener->AddCurrency();
  EXPECT_EQ(s.coins().size(), 6u) << "the coins are kept";
  // Six coins leave one frame apart, so the last starts about 0.08 s after the first; 1.6 s still
  // covers the wait of a second, the launches and the flight.
  w.run_for(1.6);
  for (GameObject* c : s.coins()) expect_near(c->transform().position(), {100.5f, 50.5f, 0.0f});

  // A new activation starts an empty pool; the old coins stay where they are.
  s.tweener->game_object().set_active(false);
  s.tweener->game_object().set_active(true);
  EXPECT_TRUE(s.tweener->currencyPool.empty());
}

TEST(UiEffects, CurrencyTweenerWithoutTemplateOrTargetSpendsNothing) {
  World w;
  CoinScene s(w);
  s.tweener->currencyPrefab = Ref<GameObject>();
  s.tweener->AddCurrency();
  EXPECT_TRUE(s.coins().empty());
  EXPECT_TRUE(w.log().contains("has no coin template"));

  s.tweener->currencyPrefab = s.coin;
  // The template is needed to make coins and the target just to fly them. Without a target the
  // three coins therefore appear, and after the one-second wait no tween is running.
  s.tweener->targetTransform = Ref<RectTransform>();
  s.tweener->AddCurrency();
  EXPECT_EQ(s.coins().size(), 3u);
  w.run_for(2.0);
  EXPECT_EQ(w.tweens().alive(), 0u);
  EXPECT_TRUE(w.log().contains("has no targetTransform"));
}

}  // namespace
