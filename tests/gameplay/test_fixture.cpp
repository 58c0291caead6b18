// The gameplay fixture on a bare world: it brings the services a gameplay scene finds alive.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/GameplayFixture.h"
#include "revora/Revora.h"

namespace {

TEST(GameplayFixture, MakesTheSoundManagerAndThePackageWithItsInitCallFirst) {
  engine::World world;
  world.prefs().set_int("Mode", 0);
  world.prefs().set_int("Selected Level", 2);
  game::Gameplay_Script_Handler& g = game::build_gameplay_fixture(world);
  ASSERT_NE(game::SoundManager_Script::instance.get(), nullptr);
  revora::Revora* facade = revora::Revora::Instance();
  ASSERT_NE(facade, nullptr);
  EXPECT_TRUE(facade->isSDKInitialized());
  EXPECT_TRUE(facade->game_object().persistent());
  world.run_for(1.2);
  EXPECT_FALSE(world.stopped()) << "the start-up's ad calls came after the init call";
  EXPECT_TRUE(g.objective_dailoug->active_in_hierarchy());

  // Lists of the sizes the scene has, named as it names them.
  EXPECT_EQ(g.totalLevels.size(), 22u);
  EXPECT_EQ(g.totalLevelsTransformation.size(), 10u);
  EXPECT_EQ(g.StuntLevels.size(), 22u);
  EXPECT_EQ(g.challengeLevels.size(), 22u);
  EXPECT_EQ(g.totalLevelsShoot.size(), 9u);
  EXPECT_EQ(g.totalLevels[21]->name(), "Level 21");
  EXPECT_EQ(g.totalLevelsTransformation[9]->name(), "Transformation 9");
  EXPECT_EQ(g.challengeLevels[5]->name(), "Challenge 5");
  EXPECT_EQ(g.totalLevelsShoot[8]->name(), "Shoot 8");
  EXPECT_EQ(g.FreeModeData->name(), "FreeModeData");
  EXPECT_EQ(g.NextBtn->name(), "NextBtn");
  EXPECT_EQ(g.coins[4]->name(), "coins[4]");
}

}  // namespace
