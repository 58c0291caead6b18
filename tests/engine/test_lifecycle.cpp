#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Records every hook into a shared journal as "name:hook".
struct Recorder : Behaviour<Recorder> {
  std::vector<std::string>* journal = nullptr;
  std::string label;
  Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  void note(const char* hook) { journal->push_back(label + ":" + hook); }
  void on_create() override { note("created"); }
  void on_enable() override { note("enabled"); }
  void on_start() override { note("started"); }
  void on_update() override { note("update"); }
  void on_late_update() override { note("late"); }
  void on_physics_step() override { note("physics"); }
  void on_disable() override { note("disabled"); }
  void on_destroy() override { note("destroyed"); }
};

TEST(Lifecycle, HookOrderForASmallHierarchy) {
  std::vector<std::string> j;  // outlives the world, whose teardown runs hooks
  World world;
  world.build([&](World& w) {
    GameObject& parent = w.create("Parent");
    parent.add<Recorder>(&j, "p");
    GameObject& child = w.create("Child", &parent);
    child.add<Recorder>(&j, "c");
  });
  EXPECT_EQ(j, (std::vector<std::string>{"p:created", "p:enabled", "c:created", "c:enabled"}));
  j.clear();
  world.time().set_real_frame_length(0.02);  // exactly one physics step a frame
  world.step();
  EXPECT_EQ(j, (std::vector<std::string>{"p:started", "c:started", "p:physics", "c:physics", "p:update", "c:update",
                                         "p:late", "c:late"}));
  j.clear();
  GameObject* parent = world.find("Parent");
  ASSERT_NE(parent, nullptr);
  world.destroy(*parent);
  EXPECT_TRUE(j.empty()) << "destruction waits for the end of the frame";
  world.step();
  EXPECT_EQ(j, (std::vector<std::string>{"p:physics", "c:physics", "p:update", "c:update", "p:late", "c:late",
                                         "p:disabled", "c:disabled", "p:destroyed", "c:destroyed"}));
}

TEST(Lifecycle, ChildUnderInactiveParentWakesWithTheParent) {
  std::vector<std::string> j;  // outlives the world, whose teardown runs hooks
  World world;
  GameObject& parent = world.create("Parent");
  parent.set_active(false);
  GameObject& child = world.create("Child", &parent);
  child.add<Recorder>(&j, "c");
  EXPECT_TRUE(child.active_self());
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(world.find("Child"), nullptr) << "lookups see active objects only";

  parent.set_active(true);  // created and enabled run inside this call
  EXPECT_EQ(j, (std::vector<std::string>{"c:created", "c:enabled"}));
  EXPECT_EQ(world.find("Child"), &child);

  j.clear();
  parent.set_active(false);
  parent.set_active(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c:disabled", "c:enabled"})) << "created runs only once";
  world.step();
  EXPECT_EQ(j.back(), "c:late");
  EXPECT_EQ(std::count(j.begin(), j.end(), "c:started"), 1);
}

TEST(Lifecycle, ReferencesReadNullAfterDeferredDestruction) {
  std::vector<std::string> j;  // outlives the world, whose teardown runs hooks
  World world;
  GameObject& g = world.create("Doomed");
  g.set_tag("Enemy");
  Ref<Recorder> comp = &g.add<Recorder>(&j, "d");
  Ref<GameObject> obj = &g;
  world.destroy(g);
  EXPECT_TRUE(obj) << "still there until the end of the frame";
  EXPECT_EQ(world.find_with_tag("Enemy"), &g);
  world.step();
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_EQ(world.find("Doomed"), nullptr);
  EXPECT_EQ(world.find_with_tag("Enemy"), nullptr);
}

TEST(Lifecycle, DestroyImmediateAndLookups) {
  World world;
  GameObject& a = world.create("A");
  GameObject& b = world.create("B", &a);
  GameObject& c = world.create("C", &b);
  EXPECT_EQ(world.find_path("A/B/C"), &c);
  EXPECT_EQ(a.find_child("B/C"), &c);
  b.set_active(false);
  EXPECT_EQ(world.find_path("A/B/C"), nullptr);
  EXPECT_EQ(a.find_child("B/C"), &c) << "child lookup reaches inactive children";
  Ref<GameObject> rc = &c;
  world.destroy_immediate(b);
  EXPECT_FALSE(rc);
  EXPECT_EQ(a.child_count(), 0u);
}

struct Counter : Behaviour<Counter> {
  int value = 0;
  Ref<GameObject> target;  // points inside the template
  void on_cloned(const CloneMap& map) override { target = map.remap(target); }
};

TEST(Lifecycle, InstantiateClonesHierarchyAndRemapsInnerReferences) {
  World world;
  GameObject& tpl = world.create_template("Coin");
  GameObject& inner = world.create("Sparkle", &tpl);
  auto& counter = tpl.add<Counter>();
  counter.value = 7;
  counter.target = &inner;
  EXPECT_EQ(world.find("Coin"), nullptr) << "templates are never found";

  GameObject& copy = world.instantiate(tpl, Vector3(1, 2, 3), kIdentityRotation);
  EXPECT_EQ(copy.name(), "Coin(Clone)");
  EXPECT_TRUE(copy.active_in_hierarchy());
  EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
  auto* cc = copy.get<Counter>();
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->value, 7);
  EXPECT_EQ(cc->target.get(), copy.find_child("Sparkle"));
}

TEST(Lifecycle, ReparentKeepsWorldPose) {
  World world;
  GameObject& a = world.create("A");
  a.transform().set_position({10, 0, 0});
  a.transform().set_euler_angles({0, 90, 0});
  GameObject& b = world.create("B");
  b.transform().set_position({10, 0, 5});
  b.set_parent(&a);
  const Vector3 p = b.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  const Vector3 lp = b.transform().local_position();
  EXPECT_NEAR(lp.x, -5, 1e-4) << "rotated parent: +Z of the world is -X locally";
}

// Knows the message "Damage" with a float; records what reached it.
// Destroys its own object at once when it is switched on or off.
struct SelfDestroyer : Behaviour<SelfDestroyer> {
  bool on_enabling = false;
  void on_enable() override {
    if (on_enabling) world().destroy_immediate(game_object());
  }
  void on_disable() override {
    if (!on_enabling) world().destroy_immediate(game_object());
  }
};

TEST(Lifecycle, AChildThatGoesWhileItsParentSwitchesLeavesItsSiblingsInStep) {
  for (const bool activating : {false, true}) {
    SCOPED_TRACE(activating ? "activating" : "deactivating");
    World world;
    GameObject& parent = world.create("Parent");
    if (activating) parent.set_active(false);
    world.create("First", &parent).add<SelfDestroyer>().on_enabling = activating;
    GameObject& second = world.create("Second", &parent);
    GameObject& third = world.create("Third", &parent);
    parent.set_active(activating);
    EXPECT_EQ(second.active_in_hierarchy(), activating);
    EXPECT_EQ(third.active_in_hierarchy(), activating);
    EXPECT_EQ(parent.child_count(), 2u);
  }
}

// Runs a given action from its destroyed hook.
struct OnDestroy : Behaviour<OnDestroy> {
  std::function<void()> action;
  void on_destroy() override {
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

// Reads every object's world pose and names down from the roots: a parent or child that was
// freed stops the test here under the address sanitizer.
void walk_every_tree(World& world) {
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    (void)g.transform().position();
    for (GameObject* child : g.children()) {
      EXPECT_EQ(child->parent(), &g);
      walk(*child);
    }
  };
  for (GameObject* root : world.roots()) walk(*root);
}

// Nothing joins or leaves a tree that is being destroyed, whether it is asked after the
// destroy or by the tree's own destroyed hooks; the object stays where it was (a new one is
// made at the root) and nothing is left pointing at freed memory.
TEST(Lifecycle, ATreeBeingDestroyedTakesInNoObjectAndLetsNoneOut) {
  struct Case {
    const char* name;
    bool from_child_hook;  // asked by a destroyed hook of the dying tree's child
    // What the case does to the dying tree; returns the object that tried to join, if any.
    std::function<GameObject*(World&, GameObject& dying, GameObject& sibling, GameObject& other,
                              const GameObject& tpl)>
        act;
  };
  const std::vector<Case> cases = {
      {"parented under it after a destroy at once", false,
       [](World&, GameObject& dying, GameObject&, GameObject& other, const GameObject&) {
         other.set_parent(&dying);
         return &other;
       }},
      {"made under it after a destroy at once", false,
       [](World& w, GameObject& dying, GameObject&, GameObject&, const GameObject&) {
         return &w.create("Newcomer", &dying);
       }},
      {"copied under it after a destroy at once", false,
       [](World& w, GameObject& dying, GameObject&, GameObject&, const GameObject& tpl) {
         return &w.instantiate(tpl, &dying);
       }},
      {"parented under it by a child's destroyed hook", true,
       [](World&, GameObject& dying, GameObject&, GameObject& other, const GameObject&) {
         other.set_parent(&dying);
         return &other;
       }},
      {"made under it by a child's destroyed hook", true,
       [](World& w, GameObject& dying, GameObject&, GameObject&, const GameObject&) {
         return &w.create("Newcomer", &dying);
       }},
      {"a child moved out of it by its sibling's destroyed hook", true,
       [](World&, GameObject&, GameObject& sibling, GameObject& other, const GameObject&) {
         sibling.set_parent(&other);
         return nullptr;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& dying = world.create("Dying");
    GameObject& child = world.create("Child", &dying);
    GameObject& sibling = world.create("Sibling", &dying);
    GameObject& other = world.create("Other");
    const GameObject& tpl = world.create_template("Pickup");
    GameObject* joiner = nullptr;
    if (c.from_child_hook) {
      child.add<OnDestroy>().action = [&] { joiner = c.act(world, dying, sibling, other, tpl); };
      world.destroy_immediate(dying);
    } else {
      world.destroy_immediate(dying);
      joiner = c.act(world, dying, sibling, other, tpl);
    }
    EXPECT_TRUE(world.log().contains("refused")) << "the refusal is logged";
    world.run_frames(2);  // the dying tree's memory goes at the end of the first
    walk_every_tree(world);
    EXPECT_EQ(other.child_count(), 0u);
    if (joiner) {
      (void)joiner->transform().position();  // reads up the chain of parents
      EXPECT_EQ(joiner->parent(), nullptr) << "it stays at the root";
      EXPECT_TRUE(joiner->alive());
    }
  }
}

// A frame stepped from inside a frame is refused: each component still gets one update a
// frame and the clocks move one frame for each outer step.
TEST(Lifecycle, AFrameCannotBeSteppedFromInsideAFrame) {
  struct Stepper : Behaviour<Stepper> {
    std::function<void(Stepper&)> in_update;
    int updates = 0;
    void on_update() override {
      ++updates;
      if (auto f = std::exchange(in_update, nullptr)) f(*this);
    }
  };
  struct Case {
    const char* name;
    std::function<void(Stepper&)> nest;
  };
  auto nested_step = [](Stepper& s) -> Routine {
    co_await next_frame();
    s.world().step();
  };
  const std::vector<Case> cases = {
      {"from a per-frame hook", [](Stepper& s) { s.world().step(); }},
      {"run_for from a per-frame hook", [](Stepper& s) { s.world().run_for(0.5); }},
      {"run_until from a per-frame hook",
       [](Stepper& s) { EXPECT_FALSE(s.world().run_until([] { return false; }, 0.5)); }},
      {"from a routine", [&](Stepper& s) { s.start_routine(nested_step(s)); }},
      {"from a delayed call", [](Stepper& s) { s.world().after_game(0, [&w = s.world()] { w.run_frames(3); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Stepper& first = world.create("First").add<Stepper>();
    Stepper& second = world.create("Second").add<Stepper>();
    Stepper& third = world.create("Third").add<Stepper>();
    second.in_update = c.nest;
    world.run_frames(4);
    EXPECT_EQ(world.time().frame(), 4u);
    EXPECT_EQ(first.updates, 4);
    EXPECT_EQ(second.updates, 4);
    EXPECT_EQ(third.updates, 4);
    EXPECT_TRUE(world.log().contains("refused: a frame is running"));
  }
}

// Counts its own enabled and disabled hooks, so a test can see whether they agree with the flags.
struct Tally : Behaviour<Tally> {
  int enables = 0;
  int disables = 0;
  std::function<void()> in_disable;
  void on_enable() override { ++enables; }
  void on_disable() override {
    ++disables;
    if (auto f = std::exchange(in_disable, nullptr)) f();
  }
};

// Every object's flag matches its parents' and every component's hooks match its object.
void expect_flags_and_hooks_agree(const GameObject& g) {
  SCOPED_TRACE(g.name());
  const bool parent_active = g.parent() ? g.parent()->active_in_hierarchy() : true;
  EXPECT_EQ(g.active_in_hierarchy(), g.active_self() && parent_active);
  for (std::size_t i = 0; i < g.component_count(); ++i) {
    const auto* t = dynamic_cast<const Tally*>(g.component(i));
    if (!t) continue;
    EXPECT_EQ(t->is_active_and_enabled(), g.active_in_hierarchy());
    EXPECT_EQ(t->enables - t->disables, g.active_in_hierarchy() ? 1 : 0) << "hooks that ran";
  }
  for (const GameObject* child : g.children()) expect_flags_and_hooks_agree(*child);
}

// A hook that asks for the object to be active again while it deactivates: the deactivation
// is finished, then the request applied.
TEST(Lifecycle, ReactivatingFromADisabledHookFinishesTheDeactivationFirst) {
  struct Case {
    const char* name;
    // Gives the hook its action: on the root's first component, or the child's.
    std::function<void(GameObject& root, GameObject& child, GameObject& other, Tally& root_first,
                       Tally& child_first)>
        arm;
    bool root_active_after;
  };
  const std::vector<Case> cases = {
      {"its own first component reactivates it",
       [](GameObject& root, GameObject&, GameObject&, Tally& first, Tally&) {
         first.in_disable = [&root] { root.set_active(true); };
       },
       true},
      {"a child's component reactivates the root",
       [](GameObject& root, GameObject&, GameObject&, Tally&, Tally& child_first) {
         child_first.in_disable = [&root] { root.set_active(true); };
       },
       true},
      {"a child's component moves the child under an active object",
       [](GameObject&, GameObject& child, GameObject& other, Tally&, Tally& child_first) {
         child_first.in_disable = [&child, &other] { child.set_parent(&other); };
       },
       false},
      {"it is switched off and on again by its own component",
       [](GameObject& root, GameObject&, GameObject&, Tally& first, Tally&) {
         first.in_disable = [&root] {
           root.set_active(true);
           root.set_active(false);
           root.set_active(true);
         };
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& root = world.create("Root");
    Tally& root_first = root.add<Tally>();
    root.add<Tally>();
    GameObject& child = world.create("Child", &root);
    Tally& child_first = child.add<Tally>();
    child.add<Tally>();
    world.create("Grandchild", &child).add<Tally>();
    GameObject& other = world.create("Other");
    c.arm(root, child, other, root_first, child_first);

    root.set_active(false);
    EXPECT_EQ(root.active_in_hierarchy(), c.root_active_after);
    expect_flags_and_hooks_agree(root);
    expect_flags_and_hooks_agree(other);
    world.step();
  }
}

// The world calls a frame hook only on components whose class overrides it, whichever class
// between Component and the component's own does so and whatever its access.
TEST(Lifecycle, FrameHooksReachTheComponentsThatOverrideThem) {
  static std::vector<std::string> calls;
  struct Quiet : Behaviour<Quiet> {};
  struct LateOnly : Behaviour<LateOnly> {
    void on_late_update() override { calls.push_back("late"); }
  };
  struct PrivateUpdate : Behaviour<PrivateUpdate> {
   private:
    void on_update() override { calls.push_back("private update"); }
  };
  class UpdatingBase : public Component {
   public:
    void on_update() override { calls.push_back("base update"); }
  };
  struct FromBase : Behaviour<FromBase, UpdatingBase> {};
  // Derives further without a Behaviour of its own: all hooks are called, so none is missed.
  struct FurtherDerived : Quiet {
    void on_physics_step() override { calls.push_back("further physics"); }
  };
  struct Focused : Behaviour<Focused> {
    void on_application_pause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  };

  calls.clear();
  World world;
  world.time().set_real_frame_length(0.02);  // one physics step a frame
  GameObject& g = world.create("Mixed");
  g.add<Quiet>();
  g.add<LateOnly>();
  g.add<PrivateUpdate>();
  g.add<FromBase>();
  g.add<FurtherDerived>();
  g.add<Focused>();
  world.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"further physics", "private update", "base update", "late"}));
  EXPECT_EQ(world.last_frame_updates(), 3u)
      << "the two that override the per-frame hook, and the one whose class the world cannot see";

  calls.clear();
  world.device().lose_focus();
  world.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "further physics", "private update", "base update", "late"}));
}

struct DamageReceiver : Behaviour<DamageReceiver> {
  std::vector<std::string>* journal = nullptr;
  std::string label;
  bool destroy_parent = false;
  DamageReceiver(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  bool on_message(std::string_view name, const std::any& value) override {
    if (name != "Damage") return false;
    const float* amount = std::any_cast<float>(&value);
    journal->push_back(label + ":" + (amount ? std::to_string(static_cast<int>(*amount)) : "?"));
    if (destroy_parent && game_object().parent()) world().destroy_immediate(*game_object().parent());
    return true;
  }
};

TEST(Messages, SendUpwardsReachesEveryReceiverOnTheChainAndMissingOnesAreNoError) {
  std::vector<std::string> j;
  World world;
  GameObject& root = world.create("Root");
  root.add<DamageReceiver>(&j, "root");
  GameObject& mid = world.create("Mid", &root);
  GameObject& leaf = world.create("Leaf", &mid);
  DamageReceiver& off = leaf.add<DamageReceiver>(&j, "leaf");
  off.set_enabled(false);  // a message is a call by name: disabled components hear it too

  EXPECT_TRUE(leaf.send_message_upwards("Damage", std::any(150.0f)));
  EXPECT_EQ(j, (std::vector<std::string>{"leaf:150", "root:150"}));

  j.clear();
  EXPECT_FALSE(mid.send_message("Damage", std::any(1.0f))) << "only the object itself";
  EXPECT_FALSE(leaf.send_message_upwards("HasPlayerFiredGrenade", std::any(true)));
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(world.log().lines().empty()) << "nobody handling a message is no error";
  EXPECT_FALSE(mid.send_message("Heal", {}, /*require_receiver=*/true));
  EXPECT_TRUE(world.log().has("SendMessage Heal has no receiver!"));

  mid.set_active(false);
  EXPECT_FALSE(leaf.send_message("Damage", std::any(2.0f))) << "inactive objects hear nothing";
  EXPECT_TRUE(j.empty());
}

TEST(Messages, AReceiverThatDestroysTheChainEndsTheClimb) {
  std::vector<std::string> j;
  World world;
  GameObject& root = world.create("Root");
  root.add<DamageReceiver>(&j, "root");
  GameObject& leaf = world.create("Leaf", &root);
  leaf.add<DamageReceiver>(&j, "leaf").destroy_parent = true;
  EXPECT_TRUE(leaf.send_message_upwards("Damage", std::any(5.0f)));
  EXPECT_EQ(j, (std::vector<std::string>{"leaf:5"}));
  world.step();
}

TEST(Worlds, RandomRangesIncludeBothEndsOfAFloatRangeAndLeaveOutTheTopOfAnIntOne) {
  World world;
  Random& r = world.random();
  // A range only a few floats wide, so that each end comes up often if it can come up at all.
  const float lo = 1.0f, hi = std::nextafter(std::nextafter(lo, 2.0f), 2.0f);
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 2000; ++i) {
    const int k = r.range(1, 3);  // an index from 1 to a list's length minus 1
    ASSERT_GE(k, 1);
    ASSERT_LT(k, 3);
    const float f = r.range(lo, hi);
    ASSERT_GE(f, lo);
    ASSERT_LE(f, hi);
    saw_high |= f == hi;
    saw_low |= f == lo;
  }
  EXPECT_TRUE(saw_high) << "the top of a float range can be drawn";
  EXPECT_TRUE(saw_low);
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(r.range(5, 5), 5);
}

// The echo gets a line of its own; what it logs itself is kept but not echoed again.
TEST(Worlds, ALogEchoThatLogsReadsALineThatStaysValid) {
  Log log;
  std::vector<std::string> echoed;
  log.set_echo([&](const LogLine& l) {
    log.warning("echoing " + l.text);  // grows the list of lines under the echo's argument
    echoed.push_back(l.text);
  });
  log.info("first");
  log.info("second");
  EXPECT_EQ(echoed, (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[1].text, "echoing first");
  EXPECT_EQ(log.lines()[3].text, "echoing second");
}

TEST(Worlds, TheLogEchoSeesLinesFromTheStart) {
  std::vector<std::string> echoed;
  WorldOptions options;
  options.data_dir = "/dev/null/unusable";
  options.log_echo = [&](const LogLine& l) { echoed.push_back(l.text); };
  World world(options);
  ASSERT_FALSE(echoed.empty()) << "the store reports the unusable directory while the world is made";
  EXPECT_EQ(echoed.size(), world.log().lines().size());
}

}  // namespace
