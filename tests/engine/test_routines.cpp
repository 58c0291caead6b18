/*
 * Traces in which frame a routine resumes and what ends it, by journalling entries of a label and
 * a frame number into a Probe outside the World. A component starts coroutines that wait, and each
 * resumption calls back into it, so one that comes after a stop shows up as an extra count. Tests
 * advance time themselves with run_frames, run_for or step, which lets the expected lists name
 * exact frames. The last test does the same for delayed calls made on the World.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// What the routines under test did, kept outside the world so it survives destruction.
struct Probe {
  std::vector<std::string> journal;
  int resumes = 0;           // calls a routine made into its component
  bool frame_alive = false;  // the routine's coroutine frame still exists
};

struct Host : Behaviour<Host> {
  Probe* probe = nullptr;
  bool record_hooks = false;
  std::function<void(Host&)> in_first_update;

  explicit Host(Probe* p, bool hooks = false) : probe(p), record_hooks(hooks) {}
  void note(const std::string& what) { probe->journal.push_back(what + " " + std::to_string(world().time().frame())); }
  // The hooks call note directly, so resumes counts resumptions of routines and nothing else.
  void resumed(const std::string& what = "resumed") {
    ++probe->resumes;
    note(what);
  }
  void on_physics_step() override {
    if (record_hooks) note("physics");
  }
  void on_update() override {
    if (record_hooks) note("update");
    // The function is moved out and the member emptied before the call, so it runs in the first
    // update only.
    if (in_first_update) std::exchange(in_first_update, nullptr)(*this);
  }
};

// Clears a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
  bool* alive;
  explicit FrameGuard(bool* a) : alive(a) { *alive = true; }
  ~FrameGuard() { *alive = false; }
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;
};

using WaitFactory = std::function<WaitAwaiter(World&)>;

// A wait that is due in the frame after it begins, whatever the kind.
WaitAwaiter until_next_frame(World& w) {
  const auto began = w.time().frame();
  // began is copied into the condition: with 5 stored, it is false through frame 5 and true from
  // frame 6.
  return until([&w, began] { return w.time().frame() > began; });
}

// The loop has no exit, so frame_alive goes false only when the suspended coroutine is destroyed.
// wait is called each round to make a new wait, and is taken by value so that it lives in the
// coroutine frame.
Routine keep_waiting(Host& h, WaitFactory wait) {
  FrameGuard guard(&h.probe->frame_alive);
  for (;;) {
    co_await wait(h.world());
    h.resumed();
  }
}

// The wait and label are taken by value so that they last as long as the coroutine frame. Routines
// sharing a Probe also share frame_alive, which the first to finish clears.
Routine wait_once(Host& h, WaitAwaiter wait, std::string label) {
  FrameGuard guard(&h.probe->frame_alive);
  co_await wait;
  h.resumed(label);
}

struct StopCase {
  const char* name;
  std::function<void(World&, GameObject& host)> stop;  // returns once the stop has taken effect
};

struct WaitCase {
  const char* name;
  WaitFactory wait;
};

// Runs 5 ways of stopping against 5 kinds of wait, 25 cases, each in a new World.
TEST(Routines, StopWithTheirObjectAndNeverResumeIntoIt) {
  const std::vector<StopCase> stops = {
      {"deactivated, then reactivated",
       [](World&, GameObject& g) {
         g.set_active(false);
         g.set_active(true);
       }},
      {"parent deactivated", [](World&, GameObject& g) { g.parent()->set_active(false); }},
      {"destroyed at the end of the frame",
       [](World& w, GameObject& g) {
         // destroy takes effect at the end of a frame, so a step has to pass before the caller
         // reads the count.
         w.destroy(g);
         w.step();
       }},
      {"destroyed at once", [](World& w, GameObject& g) { w.destroy_immediate(g); }},
      {"parent destroyed at once", [](World& w, GameObject& g) { w.destroy_immediate(*g.parent()); }},
  };
  const std::vector<WaitCase> waits = {
      {"next_frame", [](World&) { return next_frame(); }},
      {"wait_game", [](World&) { return wait_game(0.05); }},
      {"wait_real", [](World&) { return wait_real(0.05); }},
      {"until", until_next_frame},
      {"next_physics_step", [](World&) { return next_physics_step(); }},
  };
  for (const auto& stop : stops) {
    for (const auto& wait : waits) {
      SCOPED_TRACE(std::string(stop.name) + " while waiting on " + wait.name);
      // Declared before world, so the flag still exists if world's destruction releases a
      // coroutine frame.
      Probe probe;
      World world;
      world.time().set_real_frame_length(0.02);  // one physics step a frame
      GameObject& parent = world.create("Parent");
      GameObject& g = world.create("Host", &parent);
      Host& h = g.add<Host>(&probe);
      h.start_routine(keep_waiting(h, wait.wait));
      // 25 frames of 0.02 s let even the 0.05 s waits fall due several times, so the stop meets a
      // routine that has resumed and is waiting again.
      world.run_for(0.5);
      ASSERT_GT(probe.resumes, 0);

      stop.stop(world, g);
      // The host may be destroyed by now, so the checks below read only probe and world.
      const int at_stop = probe.resumes;
      world.run_for(1.0);
      EXPECT_EQ(probe.resumes, at_stop);
      EXPECT_FALSE(probe.frame_alive) << "the coroutine frame is released";
      EXPECT_EQ(world.scheduler().running_count(), 0u);
    }
  }
}

// At 60 frames a second the real wait of 1.5 s ends in frame 90. The game wait needs 1.5 / 0.001 =
// 1500 s, so the run pauses at 1499.9 s, with it still waiting, and then goes on to 1500.1 s.
TEST(Routines, GameWaitsStretchWithTheTimeScaleRealWaitsDoNot) {
  Probe probe;
  World world;
  Host& h = world.create("Host").add<Host>(&probe);
  world.time().set_time_scale(0.001f);
  h.start_routine(wait_once(h, wait_game(1.5), "game"));
  h.start_routine(wait_once(h, wait_real(1.5), "real"));

  world.run_for(1.6);
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"real 90"}));
  world.run_for(1500.0 - 1.6 - 0.1);
  EXPECT_EQ(probe.resumes, 1) << "1.5 game seconds take 1500 real seconds at scale 0.001";
  world.run_for(0.2);
  EXPECT_EQ(probe.resumes, 2);
  EXPECT_NEAR(world.time().game_time(), 1.5, 0.001);
}

// Each wait started in the first frame's per-frame hook, traced over four frames of 0.02 s
// (one physics step each): where in which frame does the routine continue?
TEST(Routines, WaitsResumeInTheirPhaseOfALaterFrame) {
  struct Case {
    const char* name;
    WaitFactory wait;
    std::vector<std::string> expected;
  };
  bool flag = false;
  // No wait here resumes in frame 1, where it began. The timer starts at game time 0.02 and is due
  // at 0.06, which is frame 3. The physics wait resumes between the physics and update hooks, the
  // others after update.
  const std::vector<Case> cases = {
      {"next_frame", [](World&) { return next_frame(); },
       {"physics 1", "update 1", "physics 2", "update 2", "resumed 2", "physics 3", "update 3", "physics 4", "update 4"}},
      {"next_physics_step", [](World&) { return next_physics_step(); },
       {"physics 1", "update 1", "physics 2", "resumed 2", "update 2", "physics 3", "update 3", "physics 4", "update 4"}},
      {"wait_game", [](World&) { return wait_game(0.04); },
       {"physics 1", "update 1", "physics 2", "update 2", "physics 3", "update 3", "resumed 3", "physics 4", "update 4"}},
      {"until a flag set in frame 3", [&flag](World&) { return until([&flag] { return flag; }); },
       {"physics 1", "update 1", "physics 2", "update 2", "physics 3", "update 3", "resumed 3", "physics 4", "update 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    flag = false;
    Probe probe;
    World world;
    world.time().set_real_frame_length(0.02);
    Host& h = world.create("Host").add<Host>(&probe, true);
    h.in_first_update = [&c](Host& self) { self.start_routine(wait_once(self, c.wait(self.world()), "resumed")); };
    world.run_frames(2);
    flag = true;  // seen from frame 3 on
    world.run_frames(2);
    EXPECT_EQ(probe.journal, c.expected);
  }
}

// A condition that already holds doesn't suspend the routine. It runs to its end before
// start_routine returns, so the entry carries frame 0.
TEST(Routines, UntilAlreadyTrueContinuesInsideTheStartCall) {
  Probe probe;
  World world;
  Host& h = world.create("Host").add<Host>(&probe);
  h.start_routine(wait_once(h, until([] { return true; }), "at once"));
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"at once 0"}));
  EXPECT_EQ(world.scheduler().running_count(), 0u);
}

TEST(Routines, StopByHandleLeavesOthersAlone) {
  Probe first, second;
  World world;
  Host& h = world.create("Host").add<Host>(&first);
  const RoutineHandle a = h.start_routine(keep_waiting(h, [](World&) { return next_frame(); }));
  world.run_frames(2);
  h.stop_routine(a);
  EXPECT_FALSE(world.scheduler().running(a));
  EXPECT_FALSE(first.frame_alive);

  // The next routine may reuse the slot; the stale handle must not reach it.
  h.probe = &second;
  const RoutineHandle b = h.start_routine(keep_waiting(h, [](World&) { return next_frame(); }));
  h.stop_routine(a);
  world.run_frames(3);
  EXPECT_TRUE(world.scheduler().running(b));
  EXPECT_EQ(second.resumes, 3);
  EXPECT_EQ(first.resumes, 2);
}

Routine deactivate_self(Host& h) {
  FrameGuard guard(&h.probe->frame_alive);
  co_await next_frame();
  // The routine is running at this point, so it goes on to its next co_await and ends there,
  // without reaching the line after it.
  h.game_object().set_active(false);
  h.resumed("ran on to its next wait");
  co_await next_frame();
  h.resumed("never");
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  Probe probe;
  World world;
  Host& h = world.create("Host").add<Host>(&probe);
  h.start_routine(deactivate_self(h));
  world.run_frames(1);
  EXPECT_FALSE(h.game_object().active_in_hierarchy());
  EXPECT_FALSE(probe.frame_alive);
  h.game_object().set_active(true);
  world.run_frames(3);
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"ran on to its next wait 1"}));
  EXPECT_EQ(world.scheduler().running_count(), 0u);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  Probe probe;
  World world;
  GameObject& g = world.create("Sleeper");
  Host& h = g.add<Host>(&probe);
  g.set_active(false);
  // The handle comes back invalid, and the two frames that follow show that the routine isn't kept
  // for later.
  EXPECT_FALSE(h.start_routine(wait_once(h, next_frame(), "never")).valid());
  world.run_frames(2);
  EXPECT_EQ(probe.resumes, 0);
  EXPECT_TRUE(world.log().has("Coroutine couldn't be started because the game object 'Sleeper' is inactive!"));
}

// In the routine phase one-frame waits resume first, then timed waits in the order they fall
// due, then conditions. A routine that another stops before its turn in the phase never
// resumes.
TEST(Routines, WaitsOfEachKindResumeInTheirOrderAndAStoppedOneNever) {
  Probe probe;
  World world;
  world.time().set_real_frame_length(0.02);
  Host& h = world.create("Host").add<Host>(&probe);
  RoutineHandle victim;
  // The captures live in the lambda object, not in the coroutine frame, so stopper must stay in
  // scope until its routine has finished. victim is read on resuming, after the handle has been
  // assigned.
  auto stopper = [&]() -> Routine {
    co_await next_frame();
    h.resumed("stopper");
    h.stop_routine(victim);
  };
  bool ready = false;
  h.start_routine(wait_once(h, until([&] { return ready; }), "condition"));
  h.start_routine(wait_once(h, wait_game(0.035), "later timer"));
  h.start_routine(wait_once(h, wait_game(0.03), "earlier timer"));
  h.start_routine(stopper());
  victim = h.start_routine(wait_once(h, next_frame(), "stopped"));
  h.start_routine(wait_once(h, next_frame(), "one frame"));
  // Set only after the starts, since a condition that already held would have finished inside
  // start_routine. Its routine was started first and still resumes last in the frame.
  ready = true;
  world.run_frames(1);
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"stopper 1", "one frame 1", "condition 1"}));
  probe.journal.clear();
  world.run_frames(1);  // game time 0.04: both timers are due
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"earlier timer 2", "later timer 2"}));
  EXPECT_FALSE(world.scheduler().running(victim));
  EXPECT_EQ(world.scheduler().running_count(), 0u);
}

// Delayed calls belong to no object unless linked to one; they run in the delayed-call phase
// of a later frame than the one that made them.
TEST(DelayedCalls, ClocksLinksCancellationAndTheFrameTheyRunIn) {
  World world;
  world.time().set_time_scale(0.5f);
  std::vector<std::string> ran;
  auto note = [&](const std::string& what) { ran.push_back(what + " " + std::to_string(world.time().frame())); };

  GameObject& linked_to = world.create("LinkedTo");
  world.after_game(1.0, [&] { note("game"); });
  world.after_real(1.0, [&] { note("real"); });
  world.after_game(0.5, [&] { note("unlinked"); });
  world.after_game(0.0, [&] {
    note("zero");
    // Even with no delay this runs one frame later, so a call that keeps making another can't hold
    // up a frame.
    world.after_game(0.0, [&] { note("chained"); });
  });
  const DelayedCall linked = world.after_game(0.1, [&] { note("linked"); }, &linked_to);
  const DelayedCall cancelled = world.after_real(0.1, [&] { note("cancelled"); });
  world.scheduler().cancel(cancelled);
  EXPECT_FALSE(world.scheduler().pending(cancelled));
  world.destroy_immediate(linked_to);

  // A frame is 1/60 s of real time and 1/120 s of game time, so 1 real second and 0.5 game seconds
  // both fall in frame 60. The cancelled and linked calls would have run well before that, so
  // their absence shows they were dropped.
  world.run_frames(130);
  EXPECT_EQ(ran, (std::vector<std::string>{"zero 1", "chained 2", "real 60", "unlinked 60",
                                           "game 120"}))
      << "1 game second takes 120 frames of 1/60 s at scale 0.5";
  EXPECT_FALSE(world.scheduler().pending(linked)) << "a call linked to a destroyed object is dropped";
}

}  // namespace
