#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "state/GameConstant.h"

using namespace engine;
using game::GameConstant;

namespace {

void expect_initial() {
  EXPECT_EQ(GameConstant::challengeVehicleNo.get(), 0);
  EXPECT_EQ(GameConstant::vehicleNo.get(), 0);
  EXPECT_FALSE(GameConstant::isModeScreen.get());
  EXPECT_TRUE(GameConstant::isHomeScreen.get()) << "the first menu start shows the main screen";
}

TEST(InMemoryValues, SurviveSceneLoadsAreNeverStoredAndResetWithANewRun) {
  {
    World world;
    expect_initial();
    world.scenes().add("menu", [](World& w) { w.create("Menu"); });
    world.scenes().add("gameplay", [](World& w) { w.create("Gameplay"); });
    world.scenes().load("menu");
    world.step();

    GameConstant::challengeVehicleNo = 1;
    GameConstant::vehicleNo = 3;
    GameConstant::isModeScreen = true;
    GameConstant::isHomeScreen = false;
    world.scenes().load("gameplay");
    world.step();
    ASSERT_NE(world.find("Gameplay"), nullptr);

    EXPECT_EQ(GameConstant::challengeVehicleNo.get(), 1);
    EXPECT_EQ(GameConstant::vehicleNo.get(), 3);
    EXPECT_TRUE(GameConstant::isModeScreen.get());
    EXPECT_FALSE(GameConstant::isHomeScreen.get());
    EXPECT_TRUE(world.prefs().entries().empty());
  }
  World next_run;
  expect_initial();
}

}  // namespace
