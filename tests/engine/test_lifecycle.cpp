#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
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
