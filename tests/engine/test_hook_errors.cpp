/*
 * Checks that an exception from a component's hook, from a routine or from a delayed call is
 * caught and logged without stopping the rest of the frame. Thrower writes its hook calls to a
 * journal and throws from the hooks chosen by a bit mask, while Witness on the same object counts
 * the frame hooks that still ran. The tests drive a World frame by frame, then compare its log
 * text, the journal and the counters. For hooks and routines a second throw also disables the
 * component.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/HookGuard.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"

using namespace engine;

namespace {

// Throws from the hooks named in `throwing`, every time they are called; counts every call.
struct Thrower : Behaviour<Thrower> {
  // Bit n stands for the Hook whose value is n, the same shift as bit() makes, so masks can be
  // joined with |.
  std::uint32_t throwing = 0;
  std::vector<std::string>* journal = nullptr;
  Thrower(std::uint32_t hooks, std::vector<std::string>* j) : throwing(hooks), journal(j) {}
  void hit(Hook h) {
    // Written before the throw, so a call that throws is counted too, and on_destroy is still last
    // in the journal when it is the one that throws.
    journal->push_back(hook_name(h));
    if (throwing & (1u << static_cast<unsigned>(h))) throw std::runtime_error(std::string("boom in ") + hook_name(h));
  }
  void on_create() override { hit(Hook::Create); }
  void on_enable() override { hit(Hook::Enable); }
  void on_start() override { hit(Hook::Start); }
  void on_physics_step() override { hit(Hook::PhysicsStep); }
  void on_update() override { hit(Hook::Update); }
  void on_late_update() override { hit(Hook::LateUpdate); }
  void on_disable() override { hit(Hook::Disable); }
  void on_destroy() override { hit(Hook::Destroy); }
  void on_trigger_enter(Collider&) override { hit(Hook::TriggerEnter); }
  void on_trigger_stay(Collider&) override { hit(Hook::TriggerStay); }
  void on_trigger_exit(Collider&) override { hit(Hook::TriggerExit); }
  void on_application_focus(bool) override { hit(Hook::ApplicationFocus); }
  void on_application_pause(bool) override { hit(Hook::ApplicationPause); }
};
const Registration<Thrower> thrower_class("Thrower", [](auto&) {});

// Runs in every frame hook after the thrower, to show that the frame went on.
struct Calls {
  int updates = 0, late = 0, physics = 0;
};
struct Witness : Behaviour<Witness> {
  // The counters live outside the component, because the test reads them after the object has been
  // destroyed.
  Calls* calls;
  explicit Witness(Calls* c) : calls(c) {}
  void on_update() override { ++calls->updates; }
  void on_late_update() override { ++calls->late; }
  void on_physics_step() override { ++calls->physics; }
};

constexpr std::uint32_t bit(Hook h) { return 1u << static_cast<unsigned>(h); }

std::size_t lines_with(const Log& log, const std::string& part) {
  std::size_t n = 0;
  for (const LogLine& l : log.lines()) n += l.text.find(part) != std::string::npos;
  return n;
}

// Each hook that throws is caught where the engine calls it: the throw is logged once with the
// object, the class and the hook, and everything after it in the frame still runs.
TEST(HookErrors, EachHookThatThrowsIsLoggedOnceAndTheFrameGoesOn) {
  // The same hooks as Thrower overrides. One listed here without an override would never throw,
  // and its pass would fail for want of a log line.
  const std::vector<Hook> hooks = {Hook::Create,       Hook::Enable,      Hook::Start,       Hook::PhysicsStep,
                                   Hook::Update,       Hook::LateUpdate,  Hook::Disable,     Hook::Destroy,
                                   Hook::TriggerEnter, Hook::TriggerStay, Hook::TriggerExit, Hook::ApplicationFocus,
                                   Hook::ApplicationPause};
  for (const Hook hook : hooks) {
    SCOPED_TRACE(hook_name(hook));
    // Declared before the world so that it outlives it: Thrower keeps a pointer to it.
    std::vector<std::string> journal;
    World world;
    world.time().set_real_frame_length(Time::kFixedStep);  // one physics step a frame
    GameObject& bad = world.create("Bad");
    bad.transform().set_position(Vector3(-3.0f, 0.0f, 0.0f));
    bad.add<SphereCollider>().radius = 0.5f;
    auto& b = bad.add<Rigidbody>();
    // Gravity would pull the sphere off its straight path through the gate, and the trigger hooks
    // might not be called.
    b.use_gravity = false;
    b.velocity = Vector3(10.0f, 0.0f, 0.0f);  // through the gate and out again within 30 steps
    auto& thrower = bad.add<Thrower>(bit(hook), &journal);
    Calls witness;
    bad.add<Witness>(&witness);
    GameObject& gate = world.create("Gate");
    gate.add<BoxCollider>().is_trigger = true;

    world.run_frames(30);
    world.device().lose_focus();
    world.step();
    world.device().regain_focus();
    world.step();
    thrower.set_enabled(false);
    thrower.set_enabled(true);
    world.run_frames(2);
    world.destroy(bad);
    world.step();

    const std::string where = std::string(hook_name(hook)) + " of Thrower on 'Bad' threw: boom in " + hook_name(hook);
    // A repeat reads "threw again: boom", so this text matches a first throw only.
    EXPECT_EQ(lines_with(world.log(), where + "; the frame goes on"), 1u);
    // A line with "threw again" also contains "threw". A hook that throws once gives 1 = 0 + 1,
    // one that throws twice 2 = 1 + 1; a first throw reported for another hook would break the
    // balance.
    EXPECT_EQ(lines_with(world.log(), "threw"), lines_with(world.log(), "threw again") + 1)
        << "only the hook that threw is reported";
    // 30 + 1 + 1 + 2 + 1 frames: the one without focus counts, and so does the step after
    // destroy(), in which the object still gets its hooks.
    EXPECT_EQ(witness.updates, 35) << "later components still get every frame";
    EXPECT_EQ(witness.late, 35);
    EXPECT_EQ(witness.physics, 35);
    EXPECT_EQ(journal.back(), "on_destroy") << "the component is still torn down";
  }
}

// A component that throws from a hook every frame is disabled at the second throw (a hook
// that failed once is not taken as broken for good); one that throws from two hooks once each
// keeps running.
TEST(HookErrors, ASecondThrowFromTheSameHookDisablesTheComponent) {
  std::vector<std::string> journal;
  World world;
  GameObject& bad = world.create("Bad");
  auto& every_frame = bad.add<Thrower>(bit(Hook::Update), &journal);
  GameObject& other = world.create("Other");
  auto& twice = other.add<Thrower>(bit(Hook::Start) | bit(Hook::Enable), &journal);
  Calls witness;
  other.add<Witness>(&witness);

  world.run_frames(5);
  EXPECT_FALSE(every_frame.enabled());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "on_update"), 2 + 5) << "two calls of the first, five of the second";
  EXPECT_EQ(lines_with(world.log(), "on_update of Thrower on 'Bad' threw: boom in on_update; the frame goes on"), 1u);
  EXPECT_EQ(lines_with(world.log(), "on_update of Thrower on 'Bad' threw again: boom in on_update; the component is disabled"), 1u);
  // Two lines from on_update on 'Bad', and one each from on_enable and on_start on 'Other'.
  EXPECT_EQ(lines_with(world.log(), "threw"), 4u) << "nothing more after the component was disabled";
  EXPECT_TRUE(twice.enabled()) << "a throw from each of two hooks is not a repeat";
  EXPECT_EQ(witness.updates, 5);
}

struct RoutineOwner : Behaviour<RoutineOwner> {};
const Registration<RoutineOwner> routine_owner_class("RoutineOwner", [](auto&) {});

Routine fails_after(double seconds, int* resumed) {
  co_await wait_game(seconds);
  ++*resumed;
  throw std::runtime_error("routine broke");
}

Routine counts(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await next_frame();
  }
}

TEST(HookErrors, ARoutineThatThrowsEndsAloneAndASecondOneDisablesItsComponent) {
  World world;
  GameObject& o = world.create("Runner");
  auto& owner = o.add<RoutineOwner>();
  int resumed = 0, ticks = 0;
  owner.start_routine(fails_after(0.1, &resumed));
  owner.start_routine(fails_after(0.5, &resumed));
  owner.start_routine(counts(&ticks));

  // The waits put bounds on the frame length: 12 frames must pass 0.1 s but not 0.5 s, and 42 must
  // pass 0.5 s, so a frame has to last roughly between 0.012 and 0.042 s.
  world.run_frames(12);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(lines_with(world.log(), "routine of RoutineOwner on 'Runner' threw: routine broke; the frame goes on"), 1u);
  EXPECT_TRUE(owner.enabled());
  // One tick at the start, before the first wait, and one in each of the 12 frames.
  EXPECT_EQ(ticks, 13) << "the other routines of the component go on";

  world.run_frames(30);
  EXPECT_EQ(resumed, 2);
  // Two routines that throw once each count as a repeat, unlike two different hooks: the routines
  // of a component share one count.
  EXPECT_EQ(lines_with(world.log(), "routine of RoutineOwner on 'Runner' threw again: routine broke; the component is disabled"), 1u);
  EXPECT_FALSE(owner.enabled());

  // A routine of no component is logged as such.
  world.scheduler().start(nullptr, fails_after(0.0, &resumed));
  world.run_frames(2);
  EXPECT_TRUE(world.log().contains("routine ended by an exception: routine broke"));
}

TEST(HookErrors, ADelayedCallThatThrowsIsLoggedWithWhatItIsLinkedToAndTheOthersStillRun) {
  World world;
  GameObject& o = world.create("Timer");
  auto& owner = o.add<RoutineOwner>();
  int ran = 0;
  world.after_game(0.1, [] { throw std::runtime_error("free call broke"); });
  world.after_game(0.1, [] { throw std::runtime_error("object call broke"); }, &o);
  world.after_game(0.1, [] { throw std::runtime_error(std::string(100000, 'x')); }, &owner);
  world.after_game(0.1, [&] { ++ran; });
  world.run_frames(10);

  // This call was set last for the same moment as the three that throw, so it shows that their
  // exceptions did not end the round of calls.
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(world.log().has("delayed call threw: free call broke; the frame goes on"));
  EXPECT_TRUE(world.log().has("delayed call of 'Timer' threw: object call broke; the frame goes on"));
  EXPECT_EQ(lines_with(world.log(), "delayed call of RoutineOwner on 'Timer' threw: xxx"), 1u);
  for (const LogLine& l : world.log().lines()) EXPECT_LT(l.text.size(), 1000u) << "a long message is cut";
}

}  // namespace
