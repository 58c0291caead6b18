/*
 * Plays the tween components for fades, rects, transforms and pop-ins over simulated time and
 * checks the value forced at the start, the value on the way and the value at the end, along with
 * tweens left, sounds and completion calls. Fields are mostly set in the build callback, because a
 * component reads them when its object becomes active, after that callback. Tests then run the
 * World for a delay plus part of a duration and compare with the share of the way that the ease
 * gives. Time scale 0 shows which tweens run in real time. The last test sets fields by name and
 * plays nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/Target.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frontend/SoundManagerBuilder.h"
#include "frontend/SoundManager_Script.h"
#include "frontend/menuanim/AnimationChanger.h"
#include "frontend/menuanim/AnimationHandler.h"
#include "frontend/rateus/EmptyStarModel.h"
#include "frontend/rateus/RateUSManager.h"
#include "frontend/splash/SplashVideo.h"
#include "frontend/tweens/BlinkingTweener.h"
#include "frontend/tweens/CurrencyTweener.h"
#include "frontend/tweens/FadeTweener.h"
#include "frontend/tweens/HeartTweener.h"
#include "frontend/tweens/PathTweener.h"
#include "frontend/tweens/RectTweener.h"
#include "frontend/tweens/ScaleTween.h"
#include "frontend/tweens/SpriteAnimationManager.h"
#include "frontend/tweens/TransformTweener.h"
#include "frontend/tweens/TweenManager.h"
#include "frontend/tweens/TweenManager3D.h"
#include "frontend/tweens/btnShine.h"
#include "tests/frontend/BuiltObjectFixture.h"

using namespace engine;
using ui_test::built;
using game::TweenLibraries::FadeTweener;
using game::TweenLibraries::RectTweener;
using game::TweenLibraries::TransformTweener;
using game::TweenLibraries::TweenType;

namespace {

constexpr float kNear = 1e-3f;

void expect_near(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kNear);
  EXPECT_NEAR(actual.y, expected.y, kNear);
  EXPECT_NEAR(actual.z, expected.z, kNear);
}

// ---- TweenLibraries ------------------------------------------------------------------------

TEST(UiTweeners, ALoopingRealTimeTweenerRunsWhilePausedAndAFadeFreezes) {
  World w;
  w.time().set_time_scale(0.0f);
  // No tween type is set here: scale is what the component animates by default.
  GameObject& pulse = built(w, "Pulse", [](GameObject& g) {
    g.add<RectTransform>();
    auto& t = g.add<RectTweener>();
    t.isLoop = true;
    t.startVector = Vector3(1.0f);
    t.endVector = Vector3(2.0f);
  });
  GameObject& panel = built(w, "Panel", [](GameObject&) {});
  // Added to an object that is already live, so the fade starts at once with its default fields
  // and no chance to set them first.
  panel.add<FadeTweener>();  // 0 to 1 over a second

  w.run_for(0.5);
  EXPECT_NEAR(pulse.transform().local_scale().x, 1.5f, kNear) << "linear by default, in real time";
  EXPECT_FLOAT_EQ(panel.get<CanvasGroup>()->alpha, 0.0f) << "the fade added its group and holds at its start";
  // 1.25 s in all is a quarter into the second play, 1 + 0.25 = 1.25. A loop that turned back
  // would be at 1.75 instead.
  w.run_for(0.75);
  EXPECT_NEAR(pulse.transform().local_scale().x, 1.25f, kNear) << "the second play restarts from the start";
  EXPECT_FLOAT_EQ(panel.get<CanvasGroup>()->alpha, 0.0f);

  w.time().set_time_scale(1.0f);
  // The paused time counted for nothing, so the fade needs its full second from here.
  w.run_for(1.0);
  EXPECT_NEAR(panel.get<CanvasGroup>()->alpha, 1.0f, kNear);
}

TEST(UiTweeners, FadeTweenerWaitsItsDelayAndLeavesEarlierFadesRunning) {
  World w;
  GameObject& panel = built(w, "Panel", [](GameObject& g) {
    g.add<CanvasGroup>().alpha = 0.3f;
    auto& f = g.add<FadeTweener>();
    f.startFadeValue = 1.0f;
    f.endFadeValue = 0.0f;
    f.delay = 0.5f;
  });
  CanvasGroup& group = *panel.get<CanvasGroup>();
  EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "the start value is forced at once";
  EXPECT_EQ(panel.get_all<CanvasGroup>().size(), 1u) << "an existing group is used";
  w.run_for(0.4);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  // Hidden and shown again 0.4 s in, while the first fade is still in its delay. The second
  // activation adds its own fade without stopping the first.
  panel.set_active(false);
  panel.set_active(true);
  // The fades are counted by the canvas group they change, not by the object that carries it.
  EXPECT_EQ(w.tweens().count(group), 2) << "the fade of the first activation runs on";
  // The first fade runs from 0.5 to 1.5 s and the second from 0.9 to 1.9 s. This ends at 2.4 s,
  // with both done.
  w.run_for(2.0);
  EXPECT_NEAR(group.alpha, 0.0f, kNear);
}

// Each tween type forces its start, ends at its end and, with linear ease, is half way at half
// time; the delay counts in real time.
TEST(UiTweeners, RectTweenerAnimatesEachTypeOfItsElement) {
  struct Case {
    TweenType type;
    // Reads the property that the type is meant to change, so the same three expectations serve
    // scale, anchored position and rotation.
    std::function<Vector3(GameObject&)> read;
  };
  const std::vector<Case> cases = {
      {TweenType::Scale, [](GameObject& g) { return g.transform().local_scale(); }},
      {TweenType::Position, [](GameObject& g) { return g.get<RectTransform>()->anchored_position_3d(); }},
      {TweenType::Rotation, [](GameObject& g) { return g.transform().local_euler_angles(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    World w;
    // With the game stopped, progress can come from real time alone, for the delay as well as for
    // the play.
    w.time().set_time_scale(0.0f);
    GameObject& button = built(w, "Button", [&](GameObject& g) {
      g.add<RectTransform>();
      auto& t = g.add<RectTweener>();
      t.tweenType = c.type;
      t.delay = 0.5f;
      t.duration = 2.0f;
      t.startVector = {10.0f, 20.0f, 30.0f};
      t.endVector = {30.0f, 40.0f, 50.0f};
    });
    // The start vector is in place before the delay has begun to count.
    expect_near(c.read(button), {10.0f, 20.0f, 30.0f});
    // The delay plus half of the 2 s: x is 10 + (30 - 10) × 0.5 = 20, and y and z likewise stand
    // ten above their starts.
    w.run_for(0.5 + 1.0);
    expect_near(c.read(button), {20.0f, 30.0f, 40.0f});
    // Reaches 3.0 s, past the end at 2.5 s, to show that the value holds there.
    w.run_for(1.5);
    expect_near(c.read(button), {30.0f, 40.0f, 50.0f});
    EXPECT_EQ(w.tweens().count(button), 0) << "played once";
  }
}

TEST(UiTweeners, StartEndTweenersStopTheEarlierTweensOfTheirTarget) {
  World w;
  GameObject& button = built(w, "Button", [](GameObject& g) {
    g.add<RectTransform>();
    auto& t = g.add<RectTweener>();
    t.tweenType = TweenType::Position;
    t.startVector = {0.0f, 0.0f, 0.0f};
    t.endVector = {100.0f, 0.0f, 0.0f};
  });
  w.run_for(0.5);
  button.set_active(false);
  // Started while the button is hidden, and on y, which the button's own tween holds at 0, so that
  // a survivor would be plain to see.
  w.tweens().anchor_y(*button.get<RectTransform>(), 500.0f, 10.0);  // someone else's tween
  button.set_active(true);
  // The play takes a second. In the extra 0.1 s a foreign tween that had not been stopped would be
  // the one still writing y, and would pull it off 0.
  w.run_for(1.1);
  const Vector2 p = button.get<RectTransform>()->anchored_position;
  EXPECT_NEAR(p.x, 100.0f, kNear);
  EXPECT_NEAR(p.y, 0.0f, kNear) << "the other tween was stopped";

  GameObject& crate = built(w, "Crate", [](GameObject& g) {
    auto& t = g.add<TransformTweener>();
    t.tweenType = TweenType::Position;
    t.endVector = {0.0f, 1.0f, 0.0f};
  });
  crate.set_active(false);
  // The same check for TransformTweener: this would carry x towards 9 over ten seconds, while the
  // component's own path keeps x at 0.
  w.tweens().move_local_x(crate.transform(), 9.0f, 10.0);
  crate.set_active(true);
  w.run_for(1.1);
  expect_near(crate.transform().local_position(), {0.0f, 1.0f, 0.0f});
}

TEST(UiTweeners, ATweenTypeOutsideTheThreeDoesNothing) {
  World w;
  GameObject& button = built(w, "Button", [](GameObject& g) {
    g.add<RectTransform>();
    g.transform().set_local_scale(Vector3(3.0f));
    auto& t = g.add<RectTweener>();
    // A value beyond the named types, as a scene can store a plain number there. The scale of 3
    // must survive: neither the start nor the end vector is applied, and the log gives the number.
    t.tweenType = static_cast<TweenType>(3);
    t.endVector = Vector3(2.0f);
  });
  w.run_for(1.5);
  expect_near(button.transform().local_scale(), Vector3(3.0f));
  EXPECT_EQ(w.tweens().alive(), 0u);
  EXPECT_TRUE(w.log().contains("has tween type 3"));
}

// The sound step: the click of the live manager as a one-shot, on a source of the object
// (added when it has none); nothing while the tween loops forever or without the flag.
TEST(UiTweeners, RectTweenerClicksAtEachCompletionWhenAskedTo) {
  struct Case {
    const char* name;
    bool sound;
    bool loop;
    bool own_source;
    std::size_t one_shots;
  };
  const std::vector<Case> cases = {
      {"sound, no source yet", true, false, false, 1},
      {"sound on its own source", true, false, true, 1},
      {"no sound", false, false, false, 0},
      {"sound, looping forever", true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // Kept outside the build callback so that the clip can be compared later; the World owns the
    // manager.
    game::SoundManager_Script* sounds = nullptr;
    // The manager is built before the button, so it is there when the tween completes and the
    // click is looked up.
    w.build([&](World& inner) { sounds = &game::build_sound_manager(inner); });
    GameObject& button = built(w, "Button", [&](GameObject& g) {
      g.add<RectTransform>();
      if (c.own_source) g.add<AudioSource>();
      auto& t = g.add<RectTweener>();
      t.isSound = c.sound;
      t.isLoop = c.loop;
      t.endVector = Vector3(1.0f);
    });
    // Just past the one-second play, so a tween that does not loop has completed exactly once.
    w.run_for(1.2);
    const auto sources = button.get_all<AudioSource>();
    // A source is added when the tween completes, so asking for sound while looping forever leaves
    // the object without one. The count of 1 for a button with its own source shows that it is
    // reused and not doubled.
    const bool expect_source = c.own_source || (c.sound && !c.loop);
    ASSERT_EQ(sources.size(), expect_source ? 1u : 0u);
    // Nothing more to check without a source, and the lines below index the first one.
    if (!expect_source) continue;
    ASSERT_EQ(sources[0]->one_shots().size(), c.one_shots);
    if (c.one_shots) {
      EXPECT_EQ(sources[0]->one_shots()[0].clip, sounds->buttonClick);
    }
  }
}

TEST(UiTweeners, RectTweenerWithoutASoundManagerStaysSilent) {
  World w;
  GameObject& button = built(w, "Button", [](GameObject& g) {
    g.add<RectTransform>();
    auto& t = g.add<RectTweener>();
    t.isSound = true;
    t.endVector = Vector3(1.0f);
  });
  w.run_for(1.2);
  // The source is added even so; it is the clip that is lacking, so no one-shot is played.
  ASSERT_NE(button.get<AudioSource>(), nullptr);
  EXPECT_TRUE(button.get<AudioSource>()->one_shots().empty());
}

// Scale ignores the ease (the library's default applies); position and rotation take it.
TEST(UiTweeners, TransformTweenerEasesAllButScaleAndCallsItsCompletionList) {
  struct Case {
    TweenType type;
    // InQuad gives 0.5 × 0.5 = 0.25 at half time. The default out-quad gives 1 - 0.5 × 0.5 = 0.75,
    // so scale reads 30 of 40 where the other two read 10.
    float half_way;  // share of the way at half time, with `ease` InQuad
    std::function<float(GameObject&)> read_x;
  };
  const std::vector<Case> cases = {
      {TweenType::Scale, 0.75f, [](GameObject& g) { return g.transform().local_scale().x; }},
      {TweenType::Position, 0.25f, [](GameObject& g) { return g.transform().local_position().x; }},
      {TweenType::Rotation, 0.25f, [](GameObject& g) { return g.transform().local_euler_angles().x; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    World w;
    w.time().set_time_scale(0.0f);
    int completed = 0;
    GameObject& crate = built(w, "Crate", [&](GameObject& g) {
      auto& t = g.add<TransformTweener>();
      t.tweenType = c.type;
      t.ease = Ease::InQuad;
      t.startVector = {0.0f, 0.0f, 0.0f};
      t.endVector = {40.0f, 0.0f, 0.0f};
      // The counter lives outside the build callback because the list is called later, while the
      // world runs.
      t.OnCompleted.add([&] { ++completed; });
    });
    w.run_for(0.5);
    EXPECT_NEAR(c.read_x(crate), 40.0f * c.half_way, 0.05f);
    EXPECT_EQ(completed, 0);
    // Ends at 1.1 s, a little past completion, so a second call would show up in the count.
    w.run_for(0.6);
    EXPECT_NEAR(c.read_x(crate), 40.0f, kNear);
    EXPECT_EQ(completed, 1);
  }
}

// ---- Vovedo --------------------------------------------------------------------------------

TEST(UiTweeners, BtnShineSweepsTheChosenAxisAndKeepsTheOther) {
  World w;
  w.time().set_time_scale(0.0f);
  GameObject& shine = built(w, "Shine", [](GameObject& g) {
    // The y of 7 is the value that has to survive the whole sweep.
    g.add<RectTransform>().anchored_position = {5.0f, 7.0f};
    auto& s = g.add<game::Vovedo::btnShine>();
    s.isX = true;
    s.startX = -100.0f;
    s.endX = 100.0f;
    s.startY = 999.0f;  // not used: isY is off
  });
  RectTransform& rect = *shine.get<RectTransform>();
  // The start is forced during the build, on the chosen axis alone.
  EXPECT_FLOAT_EQ(rect.anchored_position.x, -100.0f);
  EXPECT_FLOAT_EQ(rect.anchored_position.y, 7.0f);
  // The library's default ease (out-quad): 15/16 of the way at three quarters.
  w.run_for(1.5);
  EXPECT_NEAR(rect.anchored_position.x, 87.5f, 0.1f);
  // 2.5 s in all is a quarter into the second play of 2 s. Out-quad gives 1 - 0.75 × 0.75 = 7/16
  // of the way, and -100 + 200 × 7/16 = -12.5.
  w.run_for(1.0);
  EXPECT_NEAR(rect.anchored_position.x, -12.5f, 0.1f) << "loops from the start, in real time";
  EXPECT_FLOAT_EQ(rect.anchored_position.y, 7.0f);
}

TEST(UiTweeners, ScaleTweenFlattensDepthAndKeepsTheOtherAxis) {
  World w;
  GameObject& label = built(w, "Label", [](GameObject& g) {
    // Three different values, so that the result tells an axis that was kept from one that was
    // overwritten.
    g.transform().set_local_scale({3.0f, 4.0f, 5.0f});
    auto& s = g.add<game::Vovedo::ScaleTween>();
    s.isY = true;
    s.startY = 0.0f;
    s.endY = 1.0f;
    // Looping is off so that the tween can end and be gone from the count below.
    s.isLoop = false;
  });
  // Before the first step y is at startY and depth has gone from 5 to 0, while x keeps its 3.
  expect_near(label.transform().local_scale(), {3.0f, 0.0f, 0.0f});
  w.run_for(2.1);
  expect_near(label.transform().local_scale(), {3.0f, 1.0f, 0.0f});
  EXPECT_EQ(w.tweens().count(label), 0);
}

TEST(UiTweeners, TweenManager3DPutsZAtItsEndAtOnceWithoutIsZ) {
  struct Case {
    bool isZ;
    float z_at_start;
  };
  for (const Case c : {Case{false, 0.0f}, Case{true, -4.0f}}) {
    SCOPED_TRACE(c.isZ);
    World w;
    GameObject& car = built(w, "Car", [&](GameObject& g) {
      // Starts at z 5, which is neither startZ nor endZ, so leaving z alone would be noticed in
      // both cases.
      g.transform().set_local_position({1.0f, 2.0f, 5.0f});
      auto& m = g.add<game::Vovedo::TweenManager3D>();
      m.isZ = c.isZ;
      m.startZ = -4.0f;
      m.endZ = 0.0f;
      m.startY = 10.0f;
      m.endY = 0.0f;
    });
    // Without isZ the depth goes straight to endZ, 0; with it the depth starts at -4 and travels.
    // x keeps its 1 in both cases.
    expect_near(car.transform().local_position(), {1.0f, 10.0f, c.z_at_start});
    w.run_for(1.1);
    expect_near(car.transform().local_position(), {1.0f, 0.0f, 0.0f});
  }
}

TEST(UiTweeners, TweenManager3DMovesWithItsOwnEase) {
  struct Case {
    std::optional<Ease> ease;  // none: the component's default
    // InQuad has covered a quarter by then, 10 - 2.5 = 7.5, and OutQuad three quarters, 10 - 7.5 =
    // 2.5. The default lands on 5, half way, as a linear ease does.
    float y_halfway;           // from 10 to 0 in 1 s
  };
  for (const Case c : {Case{std::nullopt, 5.0f}, Case{Ease::InQuad, 7.5f}, Case{Ease::OutQuad, 2.5f}}) {
    SCOPED_TRACE(c.y_halfway);
    World w;
    GameObject& car = built(w, "Car", [&](GameObject& g) {
      auto& m = g.add<game::Vovedo::TweenManager3D>();
      // Assigned only when the case names an ease, so that the first case tests the component's
      // own default.
      if (c.ease) m.ease = *c.ease;
      m.startY = 10.0f;
      m.endY = 0.0f;
    });
    w.run_for(0.5);
    EXPECT_NEAR(car.transform().local_position().y, c.y_halfway, 0.1f);
  }
}

TEST(UiTweeners, TweenManager3DScalesInScaledTime) {
  World w;
  w.time().set_time_scale(0.0f);
  GameObject& car = built(w, "Car", [](GameObject& g) {
    auto& m = g.add<game::Vovedo::TweenManager3D>();
    // Position is on unless switched off, so it is turned off to leave the scale by itself.
    m.isPosition = false;
    m.isScale = true;
  });
  // A paused second leaves the scale at its start of 2. The move to 1 begins when the time scale
  // returns, so this component, unlike RectTweener, stops with the game.
  w.run_for(1.0);
  expect_near(car.transform().local_scale(), Vector3(2.0f));
  w.time().set_time_scale(1.0f);
  w.run_for(1.1);
  expect_near(car.transform().local_scale(), Vector3(1.0f));
}

// A pop-in with a faded image of its own, a child image and a child text.
struct PopIn {
  // Plain pointers into the World, valid while it lives and the objects are not destroyed.
  GameObject* root;
  Image* own;
  Image* child_image;
  Text* child_text;
};

// Builds the whole family in one go. The children exist before the manager is added, and set runs
// last, after position has been switched off, so a test can change the remaining fields before the
// object becomes active.
PopIn make_pop_in(World& w, const std::function<void(game::Vovedo::TweenManager&)>& set) {
  PopIn p{};
  w.build([&](World& inner) {
    p.root = &inner.create("PopIn");
    p.root->add<RectTransform>();
    p.own = &p.root->add<Image>();
    GameObject& icon = inner.create("Icon", p.root);
    p.child_image = &icon.add<Image>();
    p.child_text = &inner.create("Caption", p.root).add<Text>();
    auto& m = p.root->add<game::Vovedo::TweenManager>();
    m.isPosition = false;
    set(m);
  });
  return p;
}

TEST(UiTweeners, TweenManagerFadesItsOwnImageTwiceAndEveryChildGraphicOnce) {
  World w;
  PopIn p = make_pop_in(w, [](game::Vovedo::TweenManager& m) {
    m.isFade = true;
    m.startFadeVal = 0.0f;
    m.endFadeVal = 1.0f;
  });
  // One fade is for the image itself, the other comes from the pass over the child graphics, which
  // takes in the root as well.
  EXPECT_EQ(w.tweens().count(*p.own), 2);
  EXPECT_EQ(w.tweens().count(*p.child_image), 1);
  EXPECT_EQ(w.tweens().count(*p.child_text), 1);
  for (const Graphic* g : {static_cast<Graphic*>(p.own), static_cast<Graphic*>(p.child_image),
                           static_cast<Graphic*>(p.child_text)})
    EXPECT_FLOAT_EQ(g->alpha(), 0.0f);
  // Stopped after the fades have started; they still finish, because they run in real time.
  w.time().set_time_scale(0.0f);
  w.run_for(1.1);
  for (const Graphic* g : {static_cast<Graphic*>(p.own), static_cast<Graphic*>(p.child_image),
                           static_cast<Graphic*>(p.child_text)})
    EXPECT_NEAR(g->alpha(), 1.0f, kNear);
}

TEST(UiTweeners, TweenManagerLoopsImageFadesOnlyAndSkipsChildrenWhenAsked) {
  World w;
  // The default fade goes from 1 to 0 in a second. At 1.5 s a looping image is half way back up at
  // 0.5, while the text has stopped at 0.
  PopIn looped = make_pop_in(w, [](game::Vovedo::TweenManager& m) {
    m.isFade = true;
    m.isLoop = true;  // yoyo by default
  });
  w.run_for(1.5);
  EXPECT_NEAR(looped.child_image->alpha(), 0.5f, 0.02f) << "on its way back";
  EXPECT_NEAR(looped.child_text->alpha(), 0.0f, kNear) << "texts fade once";
  EXPECT_GT(w.tweens().count(*looped.child_image), 0);

  // A second World, so that the looping fades above have no part in these counts.
  World w2;
  PopIn alone = make_pop_in(w2, [](game::Vovedo::TweenManager& m) {
    m.isFade = true;
    m.isChild = false;
  });
  // Without the pass over the children the root's image is left with its one direct fade, and the
  // caption keeps its full alpha.
  EXPECT_EQ(w2.tweens().count(*alone.own), 1);
  EXPECT_EQ(w2.tweens().count(*alone.child_image), 0);
  EXPECT_FLOAT_EQ(alone.child_text->alpha(), 1.0f);
}

// The card sound of the menu's AnimationHandler: always as the move starts (the scene's
// playSoundOnStart is overruled), and as it ends with playSound.
TEST(UiTweeners, TweenManagerPlaysTheCardSoundAsItsMoveStartsAndEnds) {
  struct Case {
    bool playSound;
    int plays;
  };
  for (const Case c : {Case{false, 1}, Case{true, 2}}) {
    SCOPED_TRACE(c.playSound);
    World w;
    AudioSource* cards = nullptr;
    // The menu is built first, so the handler and its sound are there for the card, which is given
    // no reference to either.
    w.build([&](World& inner) {
      GameObject& menu = inner.create("Menu");
      cards = &inner.create("CardSound", &menu).add<AudioSource>();
      cards->clip = make_clip("card", 0.3f);
      menu.add<game::AnimationHandler>().modCardsSound = cards;
    });
    GameObject& card = built(w, "Card", [&](GameObject& g) {
      g.add<RectTransform>();
      auto& m = g.add<game::Vovedo::TweenManager>();
      m.playSoundOnStart = false;
      m.playSound = c.playSound;
      // The move runs from 0.5 to 1.5 s. The checks at 0.4, 0.6 and 1.6 s therefore fall before
      // it, just after its start and just after its end.
      m.positionDelay = 0.5f;
      m.startY = -300.0f;
    });
    // Set to false in the build and already true here: the component overrules the field as it
    // becomes active.
    EXPECT_TRUE(card.get<game::Vovedo::TweenManager>()->playSoundOnStart);
    w.run_for(0.4);
    EXPECT_EQ(cards->play_count(), 0);
    w.run_for(0.2);
    EXPECT_EQ(cards->play_count(), 1);
    w.run_for(1.0);
    // The start sound does not depend on playSound; the field adds a second play when the move
    // ends.
    EXPECT_EQ(cards->play_count(), c.plays);
    EXPECT_NEAR(card.get<RectTransform>()->anchored_position.y, 0.0f, kNear);
  }
}

TEST(UiTweeners, TweenManagerShakesAfterItsScaleAndSettlesBack) {
  World w;
  w.time().set_time_scale(0.0f);  // a pop-in over a paused game
  GameObject& badge = built(w, "Badge", [](GameObject& g) {
    g.add<RectTransform>().anchored_position = {10.0f, 20.0f};
    auto& m = g.add<game::Vovedo::TweenManager>();
    m.isPosition = false;
    m.isScale = true;
    m.isShake = true;
    m.strength = 30.0f;
    m.shakeDuration = 0.5f;
  });
  RectTransform& rect = *badge.get<RectTransform>();
  expect_near(badge.transform().local_scale(), Vector3(2.0f));
  // The scale takes this whole second, and the shake begins when it is over.
  w.run_for(1.0);
  expect_near(badge.transform().local_scale(), Vector3(1.0f));
  bool moved = false;
  // 20 frames are a third of a second, inside the shake of 0.5 s. Collecting over all of them
  // avoids relying on the offset of a single frame.
  for (int f = 0; f < 20; ++f) {
    w.step();
    moved = moved || rect.anchored_position != Vector2(10.0f, 20.0f);
  }
  EXPECT_TRUE(moved);
  // Takes the time since the scale ended to about 0.83 s, well past the shake, so the element must
  // be back at the position it had before.
  w.run_for(0.5);
  EXPECT_NEAR(rect.anchored_position.x, 10.0f, kNear);
  EXPECT_NEAR(rect.anchored_position.y, 20.0f, kNear);
}

// Scenes reach every component by its class name and its fields by theirs, odd spellings and
// dotted group names included.
TEST(UiTweeners, ScenesSetTheComponentsByTheirNames) {
  // The value is text, as a scene holds it, and is compared as text on the way back. It must
  // therefore be written the way get() writes it: "False" with a capital, an enum as its number, a
  // vector as three numbers with spaces.
  struct Case {
    const char* type;
    const char* field;
    const char* value;
  };
  const std::vector<Case> cases = {
      {"TweenLibraries.FadeTweener", "startFadeValue", "0.25"},
      {"TweenLibraries.RectTweener", "tweenType", "2"},
      {"TweenLibraries.RectTweener", "rotateMode", "1"},
      {"TweenLibraries.TransformTweener", "endVector", "1 2 3"},
      {"Vovedo.btnShine", "endY", "40"},
      {"Vovedo.ScaleTween", "isLoop", "False"},
      {"Vovedo.TweenManager3D", "endscale", "0.5"},
      {"Vovedo.TweenManager", "delayDuration", "0.3"},
      {"Vovedo.TweenManager", "fadeLoopType", "0"},
      {"BlinkingTweener", "loopCount", "3"},
      {"HeartTweener", "diff", "0.2"},
      {"SpriteAnimationManager", "speed", "2"},
      {"PathTweener", "tweenDuration", "1.5"},
      {"CurrencyTweener", "currencyAmount", "10"},
      {"AnimationChanger", "gunIdle", "True"},
      {"SplashVideo", "cobaltSplash", "True"},
      {"RateUSManager", "mIndex", "4"},
      {"EmptyStarModel", "currentIndex", "5"},
  };
  World w;
  GameObject& holder = w.create("Holder");
  // Switched off before the components are added, since adding one to an active object would start
  // its tweens at once.
  holder.set_active(false);  // fields only: no hooks
  holder.add<RectTransform>();
  holder.add<FadeTweener>();
  holder.add<RectTweener>();
  holder.add<TransformTweener>();
  holder.add<game::Vovedo::btnShine>();
  holder.add<game::Vovedo::ScaleTween>();
  holder.add<game::Vovedo::TweenManager3D>();
  holder.add<game::Vovedo::TweenManager>();
  holder.add<game::BlinkingTweener>();
  holder.add<game::HeartTweener>();
  holder.add<game::SpriteAnimationManager>();
  holder.add<game::PathTweener>();
  holder.add<game::CurrencyTweener>();
  holder.add<game::AnimationChanger>();
  holder.add<game::SplashVideo>();
  holder.add<game::RateUSManager>();
  holder.add<game::EmptyStarModel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    // Looks the component up on the holder by its class name, including the group before the dot.
    const auto target = Target::on(holder, c.type);
    // Has to stop the test on failure, because the next lines use the target.
    ASSERT_TRUE(target.has_value());
    EXPECT_TRUE(target->set(c.field, c.value));
    EXPECT_EQ(target->get(c.field), c.value);
  }
}

}  // namespace
