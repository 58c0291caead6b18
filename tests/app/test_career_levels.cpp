// Every level of every mode, built from the shipped level files, is played from its objectives
// to its level-complete dialog by driving its routes with the vehicles' own controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/session/RouteDrive.h"
#include "content/GameplayScene.h"
#include "content/LevelRoutes.h"
#include "engine/core/World.h"
#include "engine/resources/ContentFolder.h"
#include "engine/settings/Settings.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Controls.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/ShootModeHandler.h"
#include "level/ForkLiftOperator.h"
#include "platform/services/AnalyticsService.h"
#include "revora/AnalyticsManager.h"
#include "revora/PlaceholderReader.h"
#include "revora/RevoraBuilder.h"

namespace {

using engine::GameObject;
using engine::World;
using game::Gameplay_Script_Handler;

struct Way {
  int mode;
  const char* flag;
  const char* selected;  // null for free mode
  int count;             // levels 1 .. count
};

const Way kWays[] = {{0, "no", "Selected Level", 21},      {4, "no", "Selected Transformation Level", 9},
                     {1, "no", nullptr, 1},                 {2, "no", "Selected Stunt Level", 21},
                     {-1, "yes", "Selected Challenge", 21}, {3, "no", "Selected Shoot Level", 8}};

bool shown(const engine::Ref<GameObject>& o) { return o && o->active_in_hierarchy(); }

class CareerLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::register_content_folder(TB_CONTENT_DIR); }

  void SetUp() override {
    ASSERT_TRUE(engine::Settings::of(world).load_file(TB_CONTENT_DIR "/settings.json"));
    revora::build_revora(world);
    revora::PlaceholderReader::of(world).getfromFile();
    world.run_frames(1);
    platform::AnalyticsService::of(world).initialize();
    revora::AnalyticsManager::of(world).AnalyticsOkToUse = true;
    world.scenes().add("Bootstrap", [](World&) {});
    world.scenes().add("Splash", [](World&) {});
    world.scenes().add("MainMenu", [](World& w) { w.create("MainMenu"); });
    world.scenes().add("Gameplay", content::build_gameplay_scene);
  }

  Gameplay_Script_Handler& open(const Way& way, int level) {
    world.prefs().delete_all();
    world.prefs().set_int("Mode", way.mode);
    world.prefs().set_string("show_challange_mode", way.flag);
    if (way.selected) world.prefs().set_int(way.selected, level);
    world.scenes().load(3);
    world.step();
    return *Gameplay_Script_Handler::gsh.get();
  }

  // Level-mode level `n` with its objectives confirmed and the buttons' 2 s passed.
  Gameplay_Script_Handler& play_level(int n) {
    Gameplay_Script_Handler& g = open(kWays[0], n);
    world.run_until([&] { return shown(g.objective_dailoug); }, 60.0);
    EXPECT_TRUE(g.objective_dailoug->find_child("OkButton")->get<engine::Button>()->press());
    world.run_for(2.5);
    return g;
  }

  // The vehicle the player has now: the active object tagged "Player".
  GameObject* vehicle() { return world.find_with_tag("Player"); }

  World world;
};

// A drive begun in a world that has quit (the player closed the game, a time budget ran out)
// ends at once: such a world steps no more, so waiting for progress would never end.
TEST(RouteDrive, EndsAtOnceWhenTheApplicationHasQuit) {
  engine::World world;
  engine::GameObject& goal = world.create("Goal");
  engine::GameObject& car = world.create("Car");
  content::Route route;
  route.goal = engine::Ref<engine::GameObject>(&goal);
  route.points = {{0.0f, 0.0f, 50.0f}};
  world.device().quit();
  const app::DriveOutcome o = app::drive_route(world, route, car, "Goal");
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.message, "the application quit on the way to 'Goal'");
}

TEST_F(CareerLevels, TheAeroplaneTakesOffFliesTheValleyAndLandsOnTheFarRunway) {
  Gameplay_Script_Handler& g = play_level(7);
  ASSERT_TRUE(g.countDown->child(0)->get<engine::Button>()->press());
  world.run_for(4.0);
  GameObject* plane = vehicle();
  ASSERT_NE(plane, nullptr);
  const content::Route* r = content::LevelRoutes::of(world).of_level(*g.totalLevels[7]).front();
  float highest = 0.0f;
  float lowest_beyond_runway = 1000.0f;  // over the valley, between the two runways
  const app::DriveOutcome o = app::drive_route(world, *r, *plane, "LandingSpot", [&] {
    if (!plane->active_in_hierarchy()) return;
    const engine::Vector3 p = plane->transform().position();
    highest = std::max(highest, p.y);
    if (p.z > 300.0f && p.z < 600.0f) lowest_beyond_runway = std::min(lowest_beyond_runway, p.y);
  });
  ASSERT_TRUE(o.ok) << o.message;
  EXPECT_GT(highest, 20.0f) << "it took off";
  EXPECT_GT(lowest_beyond_runway, 10.0f) << "it stayed in the air over the valley";
  EXPECT_TRUE(world.run_until([&] { return shown(g.level_complete); }, 30.0));
}

TEST_F(CareerLevels, ADriveBlockedByAWallFailsNamingWhereTheVehicleStands) {
  Gameplay_Script_Handler& g = play_level(2);
  // A wall across the road between the truck and its parking spot.
  GameObject& wall = world.create("Wall");
  wall.transform().set_position({0.0f, 2.0f, 40.0f});
  wall.add<engine::BoxCollider>().size = {30.0f, 4.0f, 1.0f};
  const content::Route* r = content::LevelRoutes::of(world).of_level(*g.totalLevels[2]).front();
  const app::DriveOutcome o = app::drive_route(world, *r, *vehicle(), "No_of_Parkings[0]");
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.message.find("stuck at "), std::string::npos) << o.message;
  EXPECT_NE(o.message.find("before 'No_of_Parkings[0]'"), std::string::npos) << o.message;
  EXPECT_LT(vehicle()->transform().position().z, 40.0f);
  EXPECT_FALSE(shown(g.level_complete));
}

class CareerLevelsOfAMode : public CareerLevels, public ::testing::WithParamInterface<Way> {};

TEST_P(CareerLevelsOfAMode, EveryLevelIsCompletedByDrivingItsRoutes) {
  const Way& way = GetParam();
  {
    for (int n = 1; n <= way.count; ++n) {
      SCOPED_TRACE("mode " + std::to_string(way.mode) + " level " + std::to_string(n));
      Gameplay_Script_Handler& g = open(way, n);
      ASSERT_TRUE(world.run_until([&] { return shown(g.objective_dailoug); }, 60.0));
      GameObject* ok = g.objective_dailoug->find_child("OkButton");
      ASSERT_TRUE(ok && ok->get<engine::Button>()->press());
      world.run_for(way.mode == 2 ? 5.5 : 2.5);  // the stunt count-down, the buttons' 2 s
      if (g.countDown && shown(g.countDown)) {
        ASSERT_TRUE(g.countDown->child(0)->get<engine::Button>()->press());
        world.run_for(4.0);
      }
      GameObject* level = nullptr;
      for (const game::ObjectList* list : {&g.totalLevels, &g.totalLevelsTransformation, &g.StuntLevels,
                                           &g.challengeLevels, &g.totalLevelsShoot})
        for (const auto& l : *list)
          if (shown(l)) level = l.get();
      if (shown(g.FreeModeData)) level = g.FreeModeData.get();
      ASSERT_NE(level, nullptr);
      for (const content::Route* r : content::LevelRoutes::of(world).of_level(*level)) {
        if (r->hazard) continue;
        GameObject* v = vehicle();
        ASSERT_NE(v, nullptr) << "no vehicle before the route to " << r->goal->name();
        const app::DriveOutcome o = app::drive_route(world, *r, *v, r->goal->name());
        EXPECT_TRUE(o.ok) << o.message;
        if (!o.ok) break;
        world.run_for(4.0);  // a swap's effect, a parking's 2 s
      }
      for (GameObject* o : {level->find_child("VehicleNo[0]/ForkOperator")})
        if (o) {
          // At the pallet: the fork up until the box reaches the shelf.
          auto* fork = o->get<game::ForkLiftOperator>();
          ASSERT_NE(fork, nullptr);
          fork->lifterUpPressed();
          world.run_for(5.0);
          fork->lifterUpReleased();
        }
      if (way.mode == 3) {
        // On foot at the meeting point: fire at the gang until it is down.
        auto* shoot = level->get<game::ShootModeHandler>();
        ASSERT_TRUE(world.run_until([&] { return shown(shoot->fps); }, 30.0));
        GameObject* fire = shoot->fireButton.get();
        for (int shot = 0; shot < 40 && !shown(g.level_complete); ++shot) {
          if (fire && fire->active_in_hierarchy()) fire->get<engine::Button>()->press();
          world.run_for(0.3);
        }
      }
      const bool completed = world.run_until([&] { return shown(g.level_complete); }, 30.0);
      if (!completed)
        for (const auto& line : world.log().lines())
          if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
      EXPECT_TRUE(completed)
          << (vehicle() ? vehicle()->name() + " at z " + std::to_string(vehicle()->transform().position().z) : "no vehicle");
      // 1000 for the level, 10 for each coin and ring picked up on the way.
      EXPECT_EQ(world.prefs().get_int("Score", 0), 1000 + 10 * (g.CoinCount + g.RingCount));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, CareerLevelsOfAMode, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& param) {
                           return "mode" + std::to_string(param.index);
                         });

}  // namespace
