// The controller's registered names, the single-instance holder, the level start point and
// the level descriptor's cut-scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayRun.h"
#include "engine/registry/Registry.h"
#include "gameplay/LevelArchitechture.h"
#include "gameplay/LevelInitializer.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/StuntModeHandler.h"
#include "platform/vehicles/WaypointMover.h"

namespace gameplay_test {
namespace {

using engine::ArgKind;

// Operations are looked up by these strings, so renaming one or changing its argument breaks
// whoever calls it by name, without a compile error. The table pins both the name and the argument
// kind.
TEST(GameplayRegistry, EveryOperationOfTheControllerResolvesWithItsArgumentKind) {
  const engine::TypeInfo* type = engine::Registry::get().find("Gameplay_Script_Handler");
  ASSERT_NE(type, nullptr);
  struct Op {
    const char* name;
    ArgKind arg;
  };
  const Op ops[] = {
      // Start-up and objectives.
      {"loadNextLevel", ArgKind::Int}, {"loadNextLevelTransformation", ArgKind::Int},
      {"loadNextLevelShoot", ArgKind::Int}, {"loadNextLevel_challenge", ArgKind::Int},
      {"loadnextlevelstuntmode", ArgKind::Int}, {"loadScreenDisplay", ArgKind::None},
      {"loadTransformationScreenDisplay", ArgKind::None}, {"loadScreenFreeMode", ArgKind::None},
      {"loadScreenChallengeMode", ArgKind::None}, {"loadScreenStuntMode", ArgKind::None},
      {"loadShootScreenDisplay", ArgKind::None}, {"initializeObjective_Text", ArgKind::None},
      {"showPrimaryObjectives", ArgKind::None}, {"showSecondaryObjectives", ArgKind::Int},
      {"returnCurrentLevelViewModel", ArgKind::None}, {"Ok_dailoug_pressed", ArgKind::None},
      {"ReadyOneTwoThreeGo", ArgKind::None}, {"disable_game_play_buttons_on_start", ArgKind::Float},
      // Outcome.
      {"pause_game_play", ArgKind::None}, {"resume_game_play", ArgKind::None}, {"delaypausedialod", ArgKind::None},
      {"VehicleParked", ArgKind::Bool}, {"GangstersKilled", ArgKind::None}, {"LevelComplete_Dialogue", ArgKind::None},
      {"level_complete_dailoug", ArgKind::None}, {"levelcompleteStunt", ArgKind::None}, {"stunttime", ArgKind::None},
      {"level_fail_dailoug", ArgKind::None}, {"AddCoin", ArgKind::Int}, {"next_button_pressed", ArgKind::None},
      {"restart_game_play", ArgKind::None}, {"home", ArgKind::None}, {"rateUSButton", ArgKind::None},
      {"not_now_rate", ArgKind::None}, {"ResetCar1", ArgKind::None}, {"ResetCarButton", ArgKind::None},
      {"hide_all_game_play_buttons", ArgKind::None}, {"show_all_game_play_buttons", ArgKind::None},
      {"delayedTimeScaler_Pause", ArgKind::None}, {"delayedTimeScaler_CompleteFail", ArgKind::None},
      // Controls and cameras.
      {"CarControlsActive", ArgKind::None}, {"CarControlsDeActive", ArgKind::None},
      {"BikeControlsActive", ArgKind::None}, {"BikeControlsDeActive", ArgKind::None},
      {"RobotControlsActive", ArgKind::None}, {"RobotControlsDeActive", ArgKind::None},
      {"PlaneControlsActive", ArgKind::None}, {"PlaneControlsDeActive", ArgKind::None},
      {"DisableCamerasAndControls", ArgKind::None}, {"GroundMapActive", ArgKind::None},
      {"PlanMapActive", ArgKind::None}, {"SteeringControlsActive", ArgKind::None},
      {"ArrowsControlsActive", ArgKind::None}, {"TiltControlsActive", ArgKind::None},
      {"ChangeCameraButton", ArgKind::None}, {"ForkLifterControlsToggle", ArgKind::None},
      {"PlanecountDownText", ArgKind::None}, {"PlaneHealthTutorial", ArgKind::None},
      {"PlaneCamSwitch", ArgKind::None}, {"PlaneBoostButton", ArgKind::None},
  };
  for (const Op& op : ops) {
    const engine::OperationInfo* info = type->operation(op.name);
    // A missing operation ends the test at once, since the next check reads through the pointer.
    // The streamed name tells which entry it was.
    ASSERT_NE(info, nullptr) << op.name;
    EXPECT_EQ(info->arg, op.arg) << op.name;
  }
  for (const char* field : {"totalLevels_Parent", "StuntLevels", "selectedLevel_Prefs", "NextBtn", "gp_1", "coins",
                            "countDownimage", "level_complete_or_fail_event", "level_complete_test",
                            "level_fail_test", "isBoxPicked", "checkPointCounter", "planecam", "isPlane"})
    EXPECT_NE(type->field(field), nullptr) << field;
  // Being listed is not enough for this field: the next test switches it on by writing text
  // through the registry.
  EXPECT_TRUE(type->field("level_complete_test")->writable);

  const engine::TypeInfo* start = engine::Registry::get().find("LevelInitializer");
  ASSERT_NE(start, nullptr);
  EXPECT_NE(start->operation("Traffic"), nullptr);
  const engine::TypeInfo* look = engine::Registry::get().find("LevelArchitechture");
  ASSERT_NE(look, nullptr);
  for (const char* field : {"spawnPoint", "containsCutScene", "isFirstLevel", "delay", "cutscene", "isRain"})
    EXPECT_NE(look->field(field), nullptr) << field;
}

// Through the registry an object field reads as text, either as the path of the object from the
// canvas down, or for a number as its digits.
TEST_F(GameplayRun, FieldsOfTheFixtureReadAsTheObjectsNamedAfterThem) {
  Gameplay_Script_Handler& g = open({0, "no", 2});
  const engine::TypeInfo* type = engine::Registry::get().find("Gameplay_Script_Handler");
  EXPECT_EQ(type->field("NextBtn")->get(&g), "GameplayCanvas/level_complete/NextBtn");
  EXPECT_EQ(type->field("gp_1")->get(&g), "GameplayCanvas/gp_1");
  EXPECT_EQ(g.coins[0]->name(), "coins[0]");
  EXPECT_EQ(type->field("selectedLevel_Prefs")->get(&g), "2");
  // A test switch written as text completes the level on the next frame.
  ASSERT_TRUE(type->field("level_complete_test")->set(&g, "True", world));
  world.step();
  EXPECT_TRUE(shown(g.level_complete));
}

// Instance searches for a running component when none is held, and an inactive level does not
// count. With stunt level 4 open it finds that one, while level mode has nothing to offer and
// gives null.
TEST_F(GameplayRun, TheSingletonFindsOnlyTheRunningLevelAndForgetsItWithTheScene) {
  Gameplay_Script_Handler& g = open({2, "no", 4});
  game::StuntModeHandler* running = game::StuntModeHandler::Instance();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(&running->game_object(), g.StuntLevels[4].get()) << "the only active stunt level";
  EXPECT_EQ(game::LevelViewModel_Handler::Instance(), nullptr) << "level-mode levels are all inactive";

  // Held until destroyed: a reload finds the new scene's level.
  open({2, "no", 4});
  // The first instance went with its scene, so this call must search again. Returning the old
  // pointer would mean the holder had outlived the level.
  game::StuntModeHandler* again = game::StuntModeHandler::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, running);

  // Set directly.
  game::StuntModeHandler* other = Gameplay_Script_Handler::gsh->StuntLevels[7]->get<game::StuntModeHandler>();
  // A value set by hand wins over the search, even though level 7 is not the level being played.
  game::StuntModeHandler::set_Instance(other);
  EXPECT_EQ(game::StuntModeHandler::Instance(), other);
}

// The inner block asks for the instance, so that one is really held when the first world is
// destroyed. The second world has no such component and must not see the old one.
TEST(GameplaySingleton, EachNewWorldStartsWithoutAnInstance) {
  {
    engine::World first;
    first.create("Stunt").add<game::StuntModeHandler>();
    ASSERT_NE(game::StuntModeHandler::Instance(), nullptr);
  }
  engine::World second;
  EXPECT_EQ(game::StuntModeHandler::Instance(), nullptr);
  EXPECT_EQ(Gameplay_Script_Handler::gsh.get(), nullptr);
}

TEST(LevelInitializer, TellsThisWorldsListenersWhereTheCarStarts) {
  std::vector<std::string> heard;
  {
    // A listener registered in a world that has since gone. The list of listeners belongs to a
    // world, so its "earlier" entry must never turn up in heard.
    engine::World earlier;
    game::LevelInitializer::loadSelectedCar(earlier).add([&](GameObject& at) { heard.push_back("earlier " + at.name()); });
  }
  engine::World world;
  game::LevelInitializer::loadSelectedCar(world).add([&](GameObject& at) { heard.push_back(at.name()); });
  world.build([](engine::World& w) {
    auto& start = w.create("Level").add<game::LevelInitializer>();
    start.spawnPostion = &w.create("spawnPostion");
  });
  world.step();
  // Comparing the whole list shows that the one listener was called once and was given the
  // spawnPostion object, not the level that carries the component.
  EXPECT_EQ(heard, std::vector<std::string>{"spawnPostion"});

  // Nobody listening: nothing happens, nothing is logged.
  engine::World quiet;
  // The component has neither a listener nor a spawnPostion here, and the frame must still pass
  // without a log entry that names it.
  quiet.create("Level").add<game::LevelInitializer>();
  quiet.step();
  EXPECT_FALSE(quiet.log().contains("LevelInitializer"));
}

TEST(LevelInitializer, TheSecondTrafficVehicleSetsOffFourRealSecondsAfterTheFirst) {
  engine::World world;
  auto& start = world.create("Level").add<game::LevelInitializer>();
  // A mover needs somewhere to go for moving to stay true. The points lie 100 units apart, which
  // keeps it on its way while the test looks.
  auto make_mover = [&](const char* name) -> platform::WaypointMover& {
    auto& m = world.create(name).add<platform::WaypointMover>();
    m.points = {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}};
    return m;
  };
  platform::WaypointMover& first = make_mover("trafficObj");
  platform::WaypointMover& second = make_mover("trafficObj2");
  start.trafficObj = &first.game_object();
  start.trafficObj2 = &second.game_object();
  start.Traffic();
  EXPECT_TRUE(first.moving());
  EXPECT_FALSE(second.moving());
  // The scale shows which clock the delay uses. After 3.9 + 0.2 = 4.1 real seconds only about 0.41
  // game seconds have passed, so a delay in game time would not have ended yet.
  world.time().set_time_scale(0.1f);
  world.run_for(3.9);
  EXPECT_FALSE(second.moving());
  world.run_for(0.2);
  EXPECT_TRUE(second.moving());

  // Without a first vehicle nothing starts.
  second.reset();
  // The second vehicle is still assigned and was reset just above. The 5.0 seconds that follow
  // exceed the four-second delay, so it would be seen moving if Traffic had started it without a
  // first one.
  start.trafficObj = nullptr;
  start.Traffic();
  world.run_for(5.0);
  EXPECT_FALSE(second.moving());
}

// The shots change at 3, 8 and 11 game seconds, and at 16 the whole cut-scene goes off, so they
// last 3, 5, 3 and 5 seconds. The table looks 0.1 seconds before and after each change.
TEST(LevelArchitechture, TheFirstLevelsCutSceneStepsThroughFourShotsInGameTime) {
  engine::World world;
  auto& look = world.create("Level").add<game::LevelArchitechture>();
  GameObject& cutscene = world.create("cutscene");
  cutscene.set_active(false);
  for (int i = 0; i < 4; ++i) world.create("shot " + std::to_string(i), &cutscene).set_active(i == 0);
  look.cutscene = &cutscene;
  look.isFirstLevel = true;
  look.CutScene();
  ASSERT_TRUE(cutscene.active_self());
  // Gives the index of the first active shot, or -1 when none is on. It reads each shot's own
  // switch, which is why shot 3 still counts after the parent has been turned off.
  auto shot = [&] {
    for (int i = 0; i < 4; ++i)
      if (cutscene.child(static_cast<std::size_t>(i))->active_self()) return i;
    return -1;
  };
  struct At {
    double game_seconds;
    int shot;
    bool shown;
  };
  double now = 0.0;
  for (const At at : {At{2.9, 0, true}, At{3.1, 1, true}, At{7.9, 1, true}, At{8.1, 2, true}, At{10.9, 2, true},
                      At{11.1, 3, true}, At{15.9, 3, true}, At{16.1, 3, false}}) {
    // The table holds times from the start, but run_for takes a length, so only the difference is
    // run: from 3.1 to 7.9 that is 4.8 seconds.
    world.run_for(at.game_seconds - now);
    now = at.game_seconds;
    SCOPED_TRACE(at.game_seconds);
    EXPECT_EQ(shot(), at.shot);
    EXPECT_EQ(cutscene.active_self(), at.shown);
  }
}

TEST(LevelArchitechture, OtherLevelsShowTheCutSceneForTheirDelay) {
  engine::World world;
  auto& look = world.create("Level").add<game::LevelArchitechture>();
  GameObject& cutscene = world.create("cutscene");
  cutscene.set_active(false);
  look.cutscene = &cutscene;
  // Without isFirstLevel the object is simply shown for this long and needs no shots as children.
  // The checks at 2.4 and 2.6 seconds lie on either side of it.
  look.delay = 2.5f;
  look.CutScene();
  world.run_for(2.4);
  EXPECT_TRUE(cutscene.active_self());
  world.run_for(0.2);
  EXPECT_FALSE(cutscene.active_self());
}

}  // namespace
}  // namespace gameplay_test
