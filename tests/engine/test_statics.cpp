#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "engine/core/Statics.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

ProcessValue<int> g_carried_coins{0};
ProcessValue<std::string> g_last_mode{"Career"};

struct Controller : Behaviour<Controller> {
  static Published<Controller> instance;
  void on_create() override { instance = this; }
};
Published<Controller> Controller::instance;

TEST(Statics, ANewWorldResetsProcessValuesAndPublishedInstances) {
  World first;
  first.create("Controller").add<Controller>();
  g_carried_coins = 250;
  g_last_mode = std::string("Free");
  ASSERT_EQ(Controller::instance.get(), first.find("Controller")->get<Controller>());

  World second;  // even while the first one lives
  EXPECT_EQ(g_carried_coins.get(), 0);
  EXPECT_EQ(g_last_mode.get(), "Career");
  EXPECT_FALSE(Controller::instance);
  second.create("Controller").add<Controller>();
  EXPECT_TRUE(Controller::instance);
  second.destroy_immediate(*second.find("Controller"));
  EXPECT_FALSE(Controller::instance) << "reads null once the instance is destroyed";
}

// A value that ends before the process does must not be reset by a later world.
TEST(Statics, AValueThatEndsIsForgotten) {
  {
    auto scoped = std::make_unique<ProcessValue<std::string>>("initial");
    std::optional<Published<Controller>> published;
    published.emplace();
    World world;
    *scoped = std::string("changed");
  }
  g_carried_coins = 9;
  World later;  // under the address sanitizer, resetting a freed value would stop the test here
  EXPECT_EQ(g_carried_coins.get(), 0);
}

// Values of an object that a reset lets go of: they take their resets back while the registry
// is being walked.
struct Carried {
  ProcessValue<int> coins{0};
  ProcessValue<std::string> mode{"Career"};
};
ProcessValue<std::shared_ptr<Carried>> g_carried{nullptr};

TEST(Statics, AResetThatEndsOtherValuesLeavesTheWalkIntact) {
  g_carried = std::make_shared<Carried>();  // its values register after g_carried
  g_carried.get()->coins = 5;
  {
    World world;  // resetting g_carried ends the Carried and both of its values, mid-walk
    EXPECT_EQ(g_carried.get(), nullptr);
  }
  g_carried_coins = 4;
  World later;
  EXPECT_EQ(g_carried_coins.get(), 0) << "the values after them were still reset";
}

TEST(Statics, CurrentIsTheNewestLiveWorldWhateverOrderTheyEnd) {
  auto older = std::make_unique<World>();
  auto newer = std::make_unique<World>();
  EXPECT_EQ(World::current(), newer.get());
  newer.reset();
  EXPECT_EQ(World::current(), older.get());
  newer = std::make_unique<World>();
  older.reset();
  EXPECT_EQ(World::current(), newer.get());
  newer.reset();
  EXPECT_EQ(World::current(), nullptr);
  debug_log("no world: goes to standard error");
}

}  // namespace

// Names built from instance ids ("Mirror Refl Camera id 7") must come out the same every run.
TEST(Statics, InstanceIdsAreUniqueAndRestartWithEachWorld) {
  auto ids = [] {
    World world;
    GameObject& a = world.create("A");
    GameObject& b = world.create("B");
    return std::vector<std::int64_t>{a.instance_id(), b.instance_id(), a.add<Controller>().instance_id()};
  };
  const auto first = ids();
  EXPECT_NE(first[0], first[1]);
  EXPECT_EQ(first, ids());
}
