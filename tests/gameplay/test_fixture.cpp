// The gameplay fixture brings the scene up with every level object in place.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "gameplay/GameplayFixture.h"

namespace {

TEST(GameplayFixture, BuildsTheControllerAndItsLevels) {
  engine::World world;
  game::Gameplay_Script_Handler& c = game::build_gameplay_fixture(world);
  EXPECT_EQ(c.game_object().name(), "Gameplay");
  EXPECT_EQ(c.StuntLevels.size(), 22u);
  EXPECT_EQ(c.totalLevelsShoot.size(), 9u);
  ASSERT_NE(c.NextBtn.get(), nullptr);
  EXPECT_EQ(c.NextBtn->name(), "NextBtn");
}

}  // namespace
