/*
 * Checks the components that change over time or hold materials: the trigger-driven Animator, the
 * clip-playing Animation, ParticleSystem and MeshRenderer. The tests build objects in a World,
 * call the component, and advance time with step() or run_for() before looking at its state. The
 * logs and counters of triggers, states and plays let them check the path taken as well as the
 * final state. Activation is a recurring theme, since it starts default playback and resets an
 * animator, while deactivation stops and clears particles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/MeshRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

TEST(Animator, TriggersAreRecordedAndConsumedByTransitions) {
  World world;
  GameObject& barrier = world.create("Barrier");
  Animator& anim = barrier.add<Animator>();
  anim.set_default_state("Idle");
  // The arguments are the trigger, the state it leads to and the state it leaves from.
  anim.add_transition("Open", "BarrierUp", "Idle");
  anim.add_transition("Close", "BarrierDown", "BarrierUp");
  EXPECT_EQ(anim.current_state(), "Idle");

  anim.set_trigger("Close");  // no transition from Idle: stays set
  anim.set_trigger("Open");
  EXPECT_TRUE(anim.is_trigger_set("Open"));
  // A step takes one transition at most: Open leads to BarrierUp, and Close, though already set
  // and valid from there, waits for the next step.
  world.step();
  EXPECT_EQ(anim.current_state(), "BarrierUp");
  EXPECT_FALSE(anim.is_trigger_set("Open")) << "consumed";
  EXPECT_TRUE(anim.is_trigger_set("Close"));
  world.step();
  EXPECT_EQ(anim.current_state(), "BarrierDown") << "the waiting trigger fires from the new state";

  anim.set_trigger("Open");
  anim.reset_trigger("Open");
  world.step();
  EXPECT_EQ(anim.current_state(), "BarrierDown");
  // The log records each set_trigger call, so the Open that was reset before any step is listed
  // and counted too.
  EXPECT_EQ(anim.trigger_log(), (Names{"Close", "Open", "Open"}));
  EXPECT_EQ(anim.trigger_count("Open"), 2u);
  EXPECT_EQ(anim.state_log(), (Names{"Idle", "BarrierUp", "BarrierDown"}));
}

// Sets its trigger on the animator of its own object when created, whether that animator comes
// before or after it on the object.
struct PoseOnCreate : Behaviour<PoseOnCreate> {
  void on_create() override {
    if (auto* a = game_object().get<Animator>()) a->set_trigger("CutScene2");
  }
};

TEST(Animator, ATriggerSetWhileTheObjectActivatesSurvivesTheAnimatorsOwnActivation) {
  // Activation gives an animator fresh parameters. When the animator comes second, its trigger is
  // set before its own activation has run, and that reset must not wipe it.
  for (bool animator_first : {true, false}) {
    SCOPED_TRACE(animator_first ? "animator first" : "animator second");
    World world;
    world.build([&](World& w) {
      GameObject& o = w.create("CutScene");
      if (!animator_first) o.add<PoseOnCreate>();
      Animator& a = o.add<Animator>();
      a.set_default_state("Idle");
      a.add_transition("CutScene2", "Shot2");
      if (animator_first) o.add<PoseOnCreate>();
    });
    Animator* a = world.find("CutScene")->get<Animator>();
    world.step();
    EXPECT_EQ(a->current_state(), "Shot2");
    EXPECT_EQ(a->trigger_count("CutScene2"), 1u);
  }
}

TEST(Animator, PlayEntersAStateAtOnce) {
  World world;
  Animator& anim = world.create("Boom").add<Animator>();
  // No default state or transition is set up, and no step is needed: play() enters the state
  // itself and logs it.
  anim.play("BarrierUp");
  EXPECT_TRUE(anim.is_in_state("BarrierUp"));
  EXPECT_EQ(anim.state_log(), (Names{"BarrierUp"}));
}

TEST(Animator, DisabledOrInactiveAnimatorHoldsStillAndRestartsFresh) {
  World world;
  GameObject& o = world.create("Figure");
  Animator& anim = o.add<Animator>();
  anim.set_default_state("Idle");
  anim.add_transition("Run", "Run");
  anim.set_enabled(false);
  anim.set_trigger("Run");
  world.step();
  EXPECT_EQ(anim.state_log(), (Names{"Idle"})) << "a disabled animator does not advance";
  anim.set_enabled(true);
  world.step();
  EXPECT_EQ(anim.current_state(), "Run") << "a trigger set while off waits for it";

  // No step runs before the deactivation, so nothing consumes this trigger and the reset has
  // something to clear.
  anim.set_trigger("Run");  // left pending when the object goes away
  o.set_active(false);
  o.set_active(true);
  EXPECT_EQ(anim.current_state(), "Idle") << "activation starts from the default state";
  EXPECT_FALSE(anim.is_trigger_set("Run")) << "and with fresh parameters";
  EXPECT_EQ(anim.trigger_log(), (Names{"Run", "Run"})) << "the record survives";
}

// The world is declared first because the two references are bound from it while the fixture is
// built.
struct AnimationFixture : testing::Test {
  World world;
  GameObject& object = world.create("Cutscene");
  Animation& anim = object.add<Animation>();
  void SetUp() override {
    anim.add_clip(make_animation_clip("Intro", 2.0f));
    anim.add_clip(make_animation_clip("Idle", 1.0f, WrapMode::Loop));
  }
};

TEST_F(AnimationFixture, PlaysClipsByNameForTheirLength) {
  EXPECT_EQ(anim.clip_count(), 2u);
  EXPECT_EQ(anim.length("Intro"), 2.0f);
  // An unknown clip has length 0 and is no error.
  EXPECT_EQ(anim.length("Missing"), 0.0f);
  EXPECT_FALSE(anim.is_playing());

  ASSERT_TRUE(anim.play("Intro"));
  world.run_for(1.0);
  EXPECT_TRUE(anim.is_playing("Intro"));
  EXPECT_FALSE(anim.is_playing("Idle"));
  EXPECT_NEAR(anim.time(), 1.0f, 1e-3);
  // 1.0 + 1.05 s goes slightly past the 2 s clip, so the check does not hang on the exact frame at
  // which it ends.
  world.run_for(1.05);
  EXPECT_FALSE(anim.is_playing()) << "a clip that does not loop ends";

  ASSERT_TRUE(anim.play("Idle"));
  world.run_for(5.5);
  EXPECT_TRUE(anim.is_playing("Idle"));
  // The time is the position within the clip: 5.5 s into a 1 s loop leaves 0.5.
  EXPECT_NEAR(anim.time(), 0.5f, 1e-3);
  anim.stop();
  EXPECT_FALSE(anim.is_playing());
}

TEST_F(AnimationFixture, UnknownClipIsLoggedAndPlaysNothing) {
  EXPECT_FALSE(anim.play("Outro"));
  EXPECT_FALSE(anim.is_playing());
  EXPECT_TRUE(world.log().contains("Outro"));
}

TEST_F(AnimationFixture, PlaybackFollowsGameTime) {
  anim.play("Intro");
  world.time().set_time_scale(0);
  // run_for counts real time, so it returns even though game time stands still.
  world.run_for(10);
  EXPECT_TRUE(anim.is_playing()) << "frozen while the game is stopped";
  EXPECT_NEAR(anim.time(), 0.0f, 1e-3);
}

TEST(AnimationPlayer, PlaysItsDefaultClipWhenActivated) {
  World world;
  GameObject& o = world.create("Door");
  // The object is inactive before the component is added, so the default clip can be set before
  // the activation that plays it.
  o.set_active(false);
  Animation& anim = o.add<Animation>();
  anim.clip = make_animation_clip("Open", 1.0f);
  EXPECT_FALSE(anim.play()) << "an inactive player plays nothing";
  o.set_active(true);
  EXPECT_TRUE(anim.is_playing("Open"));
  // The default clip can be found by name without an add_clip call.
  EXPECT_EQ(anim.length("Open"), 1.0f);
}

TEST(Particles, PlayStopAndLifetime) {
  World world;
  GameObject& o = world.create("Sparkle");
  ParticleSystem& ps = o.add<ParticleSystem>();  // plays on awake
  EXPECT_TRUE(ps.is_playing());
  ps.stop();
  EXPECT_FALSE(ps.is_playing());
  EXPECT_TRUE(ps.is_alive()) << "the last particles still fly";
  // A plain stop() ends emission but lets living particles finish; this wait is long enough for
  // the default lifetime.
  world.run_for(5.1);
  EXPECT_FALSE(ps.is_alive());

  ps.loop = false;
  ps.duration = 1;
  ps.start_lifetime = 0.5f;
  ps.play();
  // Emission lasts 1 s and particles live 0.5 s, so the burst is over by 1.5 s. The checks fall at
  // 0.9 s (emitting), 1.1 s (only particles left) and 1.6 s (done).
  world.run_for(0.9);
  EXPECT_TRUE(ps.is_emitting());
  world.run_for(0.2);
  EXPECT_FALSE(ps.is_emitting());
  EXPECT_TRUE(ps.is_playing());
  world.run_for(0.5);
  EXPECT_FALSE(ps.is_playing()) << "a burst ends once its particles are gone";
  // The play on awake counts as one, the explicit play() as the other.
  EXPECT_EQ(ps.play_count(), 2);

  ps.play();
  // Clearing removes the flying particles as well, so the system is dead at once, with no time
  // run.
  ps.stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps.is_alive());
}

TEST(Particles, ChildrenFollowUnlessAskedNotToAndInactiveOnesStayStill) {
  World world;
  GameObject& root = world.create("Coin");
  ParticleSystem& top = root.add<ParticleSystem>();
  top.play_on_awake = false;
  GameObject& child = world.create("Burst", &root);
  ParticleSystem& sub = child.add<ParticleSystem>();
  sub.play_on_awake = false;
  GameObject& hidden = world.create("Hidden", &root);
  // Deactivated before its system is added, so the default play-on-awake has nothing to start.
  hidden.set_active(false);
  ParticleSystem& off = hidden.add<ParticleSystem>();

  top.play();
  EXPECT_TRUE(top.is_playing());
  EXPECT_TRUE(sub.is_playing());
  EXPECT_FALSE(off.is_playing());
  // The argument tells whether children stop too; with false the child keeps playing.
  top.stop(false);
  EXPECT_FALSE(top.is_playing());
  EXPECT_TRUE(sub.is_playing());
  root.set_active(false);
  EXPECT_FALSE(sub.is_playing()) << "deactivation stops and clears";
  EXPECT_FALSE(sub.is_alive());
}

TEST(MeshRenderers, ReadingMaterialMakesOneInstanceCopy) {
  World world;
  auto shared = std::make_shared<Material>("Standard", "Belt");
  shared->set_main_texture_offset({0.1f, 0});
  GameObject& a = world.create("Conveyor A");
  MeshRenderer& ra = a.add<MeshRenderer>();
  ra.set_shared_material(shared);
  GameObject& b = world.create("Conveyor B");
  MeshRenderer& rb = b.add<MeshRenderer>();
  rb.set_shared_material(shared);

  // Reading material() is what makes the copy. Changes made through it stay with this renderer,
  // while shared_material() hands out whatever is in the slot without copying.
  MaterialRef own = ra.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "Belt (Instance)");
  EXPECT_EQ(own->main_texture_offset(), Vector2(0.1f, 0)) << "a copy of the shared settings";
  EXPECT_EQ(ra.material(), own) << "one copy, kept";
  EXPECT_EQ(ra.shared_material(), own) << "the copy now is what this renderer draws with";
  own->set_main_texture_offset({-0.5f, 0});
  EXPECT_EQ(shared->main_texture_offset(), Vector2(0.1f, 0));
  EXPECT_EQ(rb.shared_material(), shared) << "the other renderer is untouched";

  // A copy of the object shares what it was given, and makes its own copy when it asks.
  GameObject& c = world.instantiate(a);
  MeshRenderer* rc = c.get<MeshRenderer>();
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->shared_material(), own);
  // The new object holds the same material as the first one, but not the mark that it owns it.
  // Without that difference, material() would return the first object's copy and edits would show
  // on both.
  EXPECT_FALSE(rc->is_instance(0));
  EXPECT_NE(rc->material(), own);

  // Setting a shared material drops the instance; empty renderers give null.
  ra.set_shared_material(shared);
  EXPECT_FALSE(ra.is_instance(0));
  EXPECT_EQ(world.create("Empty").add<MeshRenderer>().material(), nullptr);
}

TEST(MeshRenderers, MaterialsCopiesEverySlotAndEnabledHidesTheMesh) {
  World world;
  auto body = std::make_shared<Material>("Standard", "Body");
  auto glass = std::make_shared<Material>("Standard", "Glass");
  MeshRenderer& r = world.create("Car").add<MeshRenderer>();
  r.set_shared_materials({body, glass});
  const auto own = r.materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], body);
  EXPECT_NE(own[1], glass);
  // Compares pointers, not contents: the copies have replaced the shared materials in their slots,
  // in the same order.
  EXPECT_EQ(r.shared_materials(), own);
  r.set_enabled(false);
  EXPECT_FALSE(r.is_active_and_enabled());
}

}  // namespace
