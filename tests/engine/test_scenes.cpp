/*
 * Drives scene switching and duplicate managers through hooks that write to a string journal, then
 * compares that journal with the exact order expected. The fixture registers three scene builders,
 * boots the first and clears the journal, so a test sees just the events it causes. A load call is
 * a request: the world has to be stepped before the old scene goes and the new one is built, and
 * results are checked after that step. Hooks also run during world teardown, so a journal has to
 * outlive its world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Tracker : Behaviour<Tracker> {
  std::vector<std::string>* journal = nullptr;
  std::string label;
  std::string load_in_update;  // a scene to request from the next per-frame hook
  int debris_on_destroy = 0;   // objects to create while being destroyed
  Tracker(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  void note(const char* what) { journal->push_back(label + ":" + what); }
  void on_enable() override { note("enabled"); }
  void on_update() override {
    // The exchange empties the field before the load is requested, so one assignment gives one
    // request and later frames ask for nothing. This hook writes no journal entry, which is why
    // the expected journals hold "late" but no "update" for a Tracker.
    if (!load_in_update.empty()) world().scenes().load(std::exchange(load_in_update, {}));
  }
  void on_late_update() override { note("late"); }
  void on_destroy() override {
    note("destroyed");
    for (int i = 0; i < debris_on_destroy; ++i) world().create("Debris");
  }
};

class ScenesTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the world, whose teardown runs hooks
  World world;
  // Has to stay below world, since members are initialised in declaration order and this reference
  // is taken from it.
  Scenes& scenes = world.scenes();

  void SetUp() override {
    // Registration order gives the build index: Boot is 0, Menu 1 and Game 2, the numbers seen in
    // "loaded Menu 1" and "loaded Game 2".
    scenes.add("Boot", [this](World& w) {
      GameObject& services = w.create("Services");
      services.add<Tracker>(&journal, "services");
      services.set_persistent();
      w.create("BootRoot").add<Tracker>(&journal, "boot");
    });
    scenes.add("Menu", [this](World& w) { w.create("MenuRoot").add<Tracker>(&journal, "menu"); });
    scenes.add("Game", [this](World& w) { w.create("GameRoot").add<Tracker>(&journal, "game"); });
    scenes.on_loaded([this](const std::string& name, int index) {
      journal.push_back("loaded " + name + " " + std::to_string(index));
    });
    // The step carries out the requested load; clearing the journal afterwards drops the events of
    // the boot itself.
    scenes.load(0);
    world.step();
    journal.clear();
  }
};

TEST_F(ScenesTest, SwitchAtTheEndOfTheFrameKeepsPersistentObjects) {
  ASSERT_EQ(scenes.active_name(), "Boot");
  Ref<GameObject> services = world.find("Services");
  ASSERT_TRUE(services);
  // Makes the request come from inside the update phase, so the late hooks of both objects must
  // still run before BootRoot is destroyed.
  world.find("BootRoot")->get<Tracker>()->load_in_update = "Menu";

  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"services:late", "boot:late", "boot:destroyed", "menu:enabled",
                                               "loaded Menu 1"}))
      << "the old scene finishes its frame; the new one is active before the loaded event";
  EXPECT_EQ(world.find("BootRoot"), nullptr);
  EXPECT_NE(world.find("MenuRoot"), nullptr);
  EXPECT_EQ(world.find("Services"), services.get());
  EXPECT_EQ(scenes.active_name(), "Menu");
  EXPECT_EQ(scenes.active_index(), 1);
}

TEST_F(ScenesTest, BackgroundLoadWaitsUntilActivationIsAllowed) {
  auto op = scenes.load_async("Game");
  ASSERT_NE(op, nullptr);
  op->allow_activation = false;
  world.run_for(0.25);
  // 0.45 is half of the 0.9 ceiling checked below, which fits a steady climb over about half a
  // second.
  EXPECT_NEAR(op->progress(), 0.45, 0.02) << "climbs over the background-load time";
  world.run_for(2.0);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->done());
  EXPECT_EQ(scenes.active_name(), "Boot");

  // Permission alone switches nothing; the next step does, and only then does progress leave 0.9
  // for 1.0.
  op->allow_activation = true;
  world.step();
  EXPECT_TRUE(op->done());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(scenes.active_name(), "Game");
  EXPECT_NE(world.find("GameRoot"), nullptr);
  EXPECT_EQ(journal.back(), "loaded Game 2");
}

TEST_F(ScenesTest, ADirectLoadDoesNotSwallowAReadyBackgroundLoad) {
  // With no load time the background scene is ready at once, so it competes with the direct load
  // in the same step. The direct one wins and the other follows a step later.
  scenes.set_background_load_seconds(0);
  auto op = scenes.load_async("Game");
  scenes.load("Menu");
  world.step();
  EXPECT_EQ(scenes.active_name(), "Menu");
  EXPECT_FALSE(op->done()) << "its scene has not been switched to";
  world.step();
  EXPECT_TRUE(op->done());
  EXPECT_EQ(scenes.active_name(), "Game");
  std::vector<std::string> loaded;
  for (const auto& j : journal)
    if (j.rfind("loaded", 0) == 0) loaded.push_back(j);
  EXPECT_EQ(loaded, (std::vector<std::string>{"loaded Menu 1", "loaded Game 2"}));
}

TEST_F(ScenesTest, UnknownScenesAreLoggedAndIgnored) {
  scenes.load("Nowhere");
  scenes.load(7);
  EXPECT_EQ(scenes.load_async("Nowhere"), nullptr);
  EXPECT_EQ(scenes.load_async(-1), nullptr);
  // Leaves time for a wrongly queued switch to happen before the active scene is checked.
  world.run_for(1.0);
  EXPECT_EQ(scenes.active_name(), "Boot");
  EXPECT_NE(world.find("BootRoot"), nullptr);
  // Two entries, one from load and one from load_async.
  EXPECT_EQ(world.log().count("Scene 'Nowhere' is not in the build list"), 2u);
  EXPECT_TRUE(world.log().has("Scene with build index 7 is not in the build list"));
  EXPECT_TRUE(world.log().has("Scene with build index -1 is not in the build list"));
}

TEST_F(ScenesTest, ObjectsMadeWhileTheSceneUnloadsGoWithIt) {
  GameObject* boot = world.find("BootRoot");
  ASSERT_NE(boot, nullptr);
  Tracker* tracker = boot->get<Tracker>();
  ASSERT_NE(tracker, nullptr);
  tracker->debris_on_destroy = 100;
  scenes.load("Menu");
  world.step();
  EXPECT_EQ(world.find("Debris"), nullptr);
  EXPECT_EQ(world.roots().size(), 2u) << "Services and MenuRoot";
}

}  // namespace

namespace {

// One manager per process: a copy made by a later scene destroys itself when created.
struct Manager : Behaviour<Manager> {
  // Shared by the whole process, so the test clears it before and after use. Left set, it would
  // point into a world that has ended and on_create would call alive() on it.
  static inline Manager* live = nullptr;
  std::vector<std::string>* journal = nullptr;
  explicit Manager(std::vector<std::string>* j) : journal(j) {}
  void on_create() override {
    if (live && live->alive()) {
      world().destroy(game_object());
      return;
    }
    live = this;
    game_object().set_persistent();
  }
  void on_start() override { journal->push_back("start " + std::to_string(instance_id())); }
  void on_update() override { journal->push_back("update " + std::to_string(instance_id())); }
};

TEST(Scenes, ADuplicateDestroyedByItsOwnCreationNeverRunsAFrame) {
  std::vector<std::string> journal;
  Manager::live = nullptr;
  World world;
  world.scenes().add("Menu", [&](World& w) { w.create("SoundManager").add<Manager>(&journal); });
  world.scenes().load(0);
  world.step();
  Manager* first = Manager::live;
  ASSERT_NE(first, nullptr);
  world.step();
  journal.clear();

  world.scenes().load(0);  // the menu again: its builder makes a second manager
  world.step();
  EXPECT_EQ(world.find_components<Manager>().size(), 1u) << "gone before the scene's first frame";
  world.step();
  // Two steps give two updates from the first manager. No "start" entry appears, so the second one
  // never reached on_start.
  EXPECT_EQ(journal, (std::vector<std::string>{"update " + std::to_string(first->instance_id()),
                                               "update " + std::to_string(first->instance_id())}));
  Manager::live = nullptr;
}

}  // namespace
