// Gameplay start-up: the mode dispatch, the Next button hidden by stored selections, the start
// event, the loading sequences, the objectives dialog and the hand-over of the controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayRun.h"
#include "engine/ui/Graphic.h"
#include "gameplay/ChalangeModehandler.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/ShootModeHandler.h"
#include "gameplay/StuntModeHandler.h"
#include "platform/vehicles/CarTouchPanel.h"

namespace gameplay_test {
namespace {

using Strings = std::vector<std::string>;

// Opens the gameplay scene with a stored mode, challenge flag and level, then checks what start-up
// activated, logged and displayed. A Way holds those three values; open() stops at start-up,
// finish_loading() carries on to the objectives dialog, and press() sends the dialog's OK, which
// hands over the controls. play() covers that whole path in one call. Preferences outlive a scene,
// so tests that open several clear them in between, and values that start-up must read are stored
// before open().
TEST_F(GameplayRun, DispatchActivatesTheOneLevelOfTheModeBeingPlayed) {
  struct Case {
    Way way;
    const char* active;
  };
  // A null flag means the key is absent and counts like "no". In these rows "yes" turns modes 3,
  // -1 and 9 into the challenge but leaves 0 and 1 alone, and the unknown mode 9 without it falls
  // back to stunt.
  const Case cases[] = {
      {{0, "no", 3}, "Level 3"},
      {{0, "yes", 3}, "Level 3"},
      {{4, "no", 3}, "Transformation 3"},
      {{3, "no", 3}, "Shoot 3"},
      {{3, nullptr, 3}, "Shoot 3"},
      {{3, "yes", 3}, "Challenge 3"},
      {{1, "no", 0}, "FreeModeData"},
      {{1, "yes", 0}, "FreeModeData"},
      {{-1, "yes", 3}, "Challenge 3"},
      {{2, "no", 3}, "Stunt 3"},
      {{2, nullptr, 3}, "Stunt 3"},
      {{9, "no", 3}, "Stunt 3"},
      {{9, "yes", 3}, "Challenge 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.way.mode) + "/" + (c.way.flag ? c.way.flag : "absent"));
    prefs().delete_all();
    Gameplay_Script_Handler& g = open(c.way);
    // Compares the whole list of active levels, so a second level left on fails just as a missing
    // one does.
    EXPECT_EQ(active_levels(g), Strings{c.active});
    EXPECT_TRUE(world.log().has("MODE: " + std::to_string(c.way.mode)));
    const bool free = std::string(c.active) == "FreeModeData";
    EXPECT_EQ(shown(g.CoinCountObj), free);
    EXPECT_EQ(shown(g.RingCountObj), free);
    EXPECT_EQ(world.time().time_scale(), 1.0f);
  }
}

TEST_F(GameplayRun, EachModeReadsItsSelectionAndUnlockedCountIntoItsFields) {
  prefs().set_int("Levels Unlocked", 9);
  Gameplay_Script_Handler& level = open({0, "no", 6});
  EXPECT_EQ(level.selectedLevel_Prefs, 6);
  EXPECT_EQ(level.unlockedLevel_Prefs, 9);
  EXPECT_EQ(level.selectedStuntLevel_Prefs, 0) << "a field of a mode not running stays 0";
  ASSERT_NE(level.totalLevels.size(), 0u);
  // The level number is the index itself, with no offset by one.
  EXPECT_EQ(level.totalLevels[6]->name(), "Level 6");
  EXPECT_TRUE(shown(level.totalLevels_Parent));

  // Without this the count of 9 and the earlier selection would still be stored for the next
  // scene.
  prefs().delete_all();
  Gameplay_Script_Handler& stunt = open({2, "no", 5});
  EXPECT_EQ(stunt.selectedStuntLevel_Prefs, 5);
  EXPECT_EQ(stunt.unlockedStuntLevel_Prefs, 1) << "absent: 1";
  EXPECT_FALSE(shown(stunt.totalLevels_Parent));
  EXPECT_FALSE(shown(stunt.groundmap));
  EXPECT_FALSE(stunt.dlighto->enabled());

  prefs().delete_all();
  Gameplay_Script_Handler& challenge = open({-1, "yes", 4});
  EXPECT_EQ(challenge.challengeselectedLevel_Prefs, 4);
  EXPECT_TRUE(shown(challenge.ChallengeModeData));
  EXPECT_TRUE(shown(challenge.Envoirnment_parking));
  EXPECT_TRUE(world.log().has("4"));
}

TEST_F(GameplayRun, AnEarlierStoredSelectionAtTheEndOfItsListHidesNextInEveryMode) {
  struct Case {
    const char* key;
    int value;
    bool next_shown;
  };
  // A stored 20, or 8 for shoot and transformation, hides the button, while the tested values one
  // below leave it shown. Each case stores a single key, so one selection at its end is enough
  // whatever mode is running.
  for (const Case c : {Case{"Selected Level", 19, true}, Case{"Selected Level", 20, false},
                       Case{"Selected Challenge", 20, false}, Case{"Selected Stunt Level", 19, true},
                       Case{"Selected Stunt Level", 20, false}, Case{"Selected Shoot Level", 7, true},
                       Case{"Selected Shoot Level", 8, false}, Case{"Selected Transformation Level", 8, false}}) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    prefs().delete_all();
    prefs().set_int(c.key, c.value);
    // Free mode: the stored selection belongs to another mode.
    Gameplay_Script_Handler& g = open({1, "no", 0});
    // Next sits in the hidden level-complete dialog: its own flag is what start-up sets.
    EXPECT_EQ(g.NextBtn->active_self(), c.next_shown);
  }
}

TEST_F(GameplayRun, StartUpLogsTheStartEventOfTheModesThatHaveOne) {
  struct Case {
    Way way;
    const char* event;  // null: none
  };
  // The number in the event is not the stored mode: 0 logs as Mode1, the challenge as Mode2, free
  // mode as Mode3 without a level, and 4 as Mode4.
  for (const Case& c : {Case{{0, "no", 5}, "User_Started_Mode1_Level5"}, Case{{1, "no", 0}, "User_Started_Mode3"},
                        Case{{-1, "yes", 7}, "User_Started_Mode2_Level7"},
                        Case{{4, "no", 2}, "User_Started_Mode4_Level2"}, Case{{2, "no", 3}, nullptr},
                        Case{{3, "no", 3}, nullptr}}) {
    SCOPED_TRACE(std::to_string(c.way.mode));
    prefs().delete_all();
    // Events pile up over the cases, so each case looks only at those added after this count.
    const std::size_t before = events().size();
    open(c.way);
    Strings started;
    const Strings all = events();
    for (std::size_t i = before; i < all.size(); ++i)
      if (all[i].rfind("User_Started", 0) == 0) started.push_back(all[i]);
    // Comparing lists also catches an event sent twice, or one sent by a mode that should have
    // none.
    EXPECT_EQ(started, c.event ? Strings{c.event} : Strings{});
  }
}

TEST_F(GameplayRun, StartUpShowsTheWalletPlaysTheMusicAndTheGameplayBanner) {
  prefs().set_int("Score", 4200);
  // Left almost stopped on purpose: start-up has to put the scale back to 1 by itself.
  world.time().set_time_scale(0.001f);
  Gameplay_Script_Handler& g = open({0, "no", 2});
  EXPECT_EQ(g.coinText->text, "4200");
  EXPECT_EQ(world.time().time_scale(), 1.0f);
  EXPECT_EQ(facade->getPlaceholder_Banner(), revora::Placeholders::GamePlay);
  game::SoundManager_Script& sound = *game::SoundManager_Script::instance.get();
  EXPECT_EQ(sound.game_object().child(0)->get<engine::AudioSource>()->clip, sound.gpSound);
  EXPECT_FALSE(world.stopped()) << "the fixture made the package's init call before any ad call";
}

TEST_F(GameplayRun, TheLoadingSecondIsGameTimeAndEndsInTheObjectivesDialog) {
  Gameplay_Script_Handler& g = open({0, "no", 4});
  EXPECT_TRUE(shown(g.loadingScreenObject));
  EXPECT_FALSE(shown(g.objective_dailoug));
  // Set after open(), because start-up resets the scale to 1. At half speed 1.5 real seconds are
  // 0.75 game seconds, and the further 0.6 brings the total to 1.05, just past the loading second.
  world.time().set_time_scale(0.5f);
  run_real(1.5);
  EXPECT_TRUE(shown(g.loadingScreenObject)) << "at half speed a game second takes two real ones";
  run_real(0.6);
  EXPECT_FALSE(shown(g.loadingScreenObject));
  EXPECT_TRUE(shown(g.objective_dailoug));
  EXPECT_EQ(g.objectives->text, "Objectives 4");
  EXPECT_TRUE(g.showingPrimaryObjectives);
  EXPECT_FALSE(shown(g.GamePlayButtons));
  EXPECT_FALSE(shown(g.carControls));
  EXPECT_FALSE(shown(g.RCamera));
  EXPECT_EQ(world.time().time_scale(), kObjectivesScale);
}

TEST_F(GameplayRun, EveryModeShowsItsRunningLevelsObjectives) {
  for (const Way& way : {Way{0, "no", 3}, Way{4, "no", 3}, Way{-1, "yes", 3}, Way{2, "no", 3}, Way{3, "no", 3}}) {
    SCOPED_TRACE(way.mode);
    prefs().delete_all();
    Gameplay_Script_Handler& g = open(way);
    finish_loading();
    EXPECT_TRUE(shown(g.objective_dailoug));
    EXPECT_EQ(g.objectives->text, "Objectives 3");
  }
}

TEST_F(GameplayRun, ShootModeHasNoLoadingScreenAndShowsTheObjectivesAtOnce) {
  Gameplay_Script_Handler& g = open({3, "no", 2});
  // No loading time is run here, so the dialog must already be up when open() returns.
  EXPECT_FALSE(shown(g.loadingScreenObject));
  EXPECT_TRUE(shown(g.objective_dailoug));
  EXPECT_EQ(g.objectives->text, "Objectives 2");
}

TEST_F(GameplayRun, ASelectedLevelWithoutAnEntryActivatesNothingAndShowsTheDialogUnchanged) {
  // Numbers past the end of each mode's list, and one below zero, so both ends of the index check
  // are covered.
  for (const Way& way : {Way{0, "no", 30}, Way{4, "no", 12}, Way{3, "no", 9}, Way{-1, "yes", 40}, Way{2, "no", 22},
                         Way{2, "no", -3}}) {
    SCOPED_TRACE(std::to_string(way.mode) + " level " + std::to_string(way.level));
    prefs().delete_all();
    Gameplay_Script_Handler& g = open(way);
    EXPECT_EQ(active_levels(g), Strings{});
    EXPECT_TRUE(world.log().contains("no level " + std::to_string(way.level) + " in the"));
    finish_loading();
    EXPECT_TRUE(shown(g.objective_dailoug));
    EXPECT_EQ(g.objectives->text, "") << "the dialog's text as the scene left it";
    // With no level active the OK must still close the dialog and leave the game running.
    press("Ok_dailoug_pressed");
    EXPECT_FALSE(shown(g.objective_dailoug));
    EXPECT_FALSE(world.stopped());
  }
}

TEST_F(GameplayRun, TheObjectivesOkHandsOverTheFirstVehiclesControls) {
  enum Hand { Robot, Car, AllOff, Nothing };
  struct Case {
    Way way;
    Hand hand;
    bool count_down;
  };
  // In the level mode the robot rows 1, 8 and 15 and the count-down rows 7, 14 and 21 each repeat
  // every seven levels; the other levels tried give the car. Level 0 hands over nothing, although
  // it too divides by seven.
  const Case cases[] = {
      {{0, "no", 1}, Robot, false},  {{0, "no", 8}, Robot, false},  {{0, "no", 15}, Robot, false},
      {{0, "no", 2}, Car, false},    {{0, "no", 4}, Car, false},    {{0, "no", 20}, Car, false},
      {{0, "no", 7}, AllOff, true},  {{0, "no", 14}, AllOff, true}, {{0, "no", 21}, AllOff, true},
      {{0, "no", 0}, Nothing, false}, {{4, "no", 1}, Robot, false}, {{4, "no", 5}, Robot, false},
      {{4, "no", 3}, Car, false},    {{4, "no", 9}, Car, false},    {{1, "no", 0}, Car, false},
      {{-1, "yes", 2}, Car, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.way.mode) + " level " + std::to_string(c.way.level));
    prefs().delete_all();
    Gameplay_Script_Handler& g = open(c.way);
    finish_loading();
    // Free mode gets this extra call before the OK; the other modes reach their dialog through the
    // loading alone.
    if (c.way.mode == 1) press("initializeObjective_Text");
    // Something left on before the dialog, which "all off" must switch off.
    if (c.hand == AllOff) {
      // The AllOff and Nothing rows expect the same hidden controls. Switching these two on first
      // makes the AllOff rows prove that the OK really turns them off.
      g.robotCamera->set_active(true);
      g.carControls->set_active(true);
    }
    press("Ok_dailoug_pressed");
    EXPECT_EQ(world.time().time_scale(), 1.0f);
    EXPECT_FALSE(shown(g.objective_dailoug));
    EXPECT_TRUE(shown(g.GamePlayButtons));
    // Comparing with the expected hand checks both directions, so controls of the wrong kind left
    // on fail as well.
    EXPECT_EQ(shown(g.robotControls), c.hand == Robot);
    EXPECT_EQ(shown(g.robotCamera), c.hand == Robot);
    EXPECT_EQ(shown(g.carControls), c.hand == Car);
    EXPECT_EQ(shown(g.RCamera), c.hand == Car);
    if (c.hand == Car) {
      EXPECT_TRUE(car_camera(g).isusable);
    }
    EXPECT_EQ(shown(g.countDown), c.count_down);
  }
}

TEST_F(GameplayRun, FreeModeWithTheAeroplaneEntryShowsTheCountDownPanel) {
  prefs().set_int("VehicleMode", 1);
  Gameplay_Script_Handler& g = open({1, "no", 0});
  press("Ok_dailoug_pressed");
  EXPECT_TRUE(shown(g.countDown));
}

TEST_F(GameplayRun, StuntAndShootHandTheLevelsOwnCarCameraOver) {
  Gameplay_Script_Handler& stunt = open({2, "no", 3});
  finish_loading();
  auto* stunt_level = game::StuntModeHandler::Instance();
  ASSERT_NE(stunt_level, nullptr);
  ASSERT_TRUE(stunt_level->carCam);
  // Switched off by hand, so a true value afterwards can only come from the OK.
  stunt_level->carCam->get<platform::CarCamera>()->isusable = false;
  press("Ok_dailoug_pressed");
  EXPECT_TRUE(stunt_level->carCam->get<platform::CarCamera>()->isusable);
  EXPECT_TRUE(shown(stunt.ready)) << "the stunt count-down runs";

  prefs().delete_all();
  play({3, "no", 2});
  // This level comes from the second scene, so its handler is fetched again after play().
  auto* shoot_level = game::ShootModeHandler::Instance();
  ASSERT_NE(shoot_level, nullptr);
  EXPECT_TRUE(shoot_level->carCam->get<platform::CarCamera>()->isusable);
  EXPECT_TRUE(shown(Gameplay_Script_Handler::gsh->carControls));
}

TEST_F(GameplayRun, TheStuntCountDownStepsThroughItsFourPicturesInRealTime) {
  Gameplay_Script_Handler& g = open({2, "no", 3});
  finish_loading();
  press("Ok_dailoug_pressed");
  ASSERT_TRUE(shown(g.ready));
  EXPECT_EQ(g.ready->sprite, g.countDownimage[0]);
  EXPECT_EQ(g.ready->native_size_calls(), 1);
  // Hides the controls during the count-down, so their return at the end shows that its last step
  // brings them back.
  g.CarControlsDeActive();
  // The time scale does not stretch the count-down.
  world.time().set_time_scale(0.001f);
  // The checks fall at 1.2, 2.4 and 3.6 s, and the picture must be gone at 4.8 s. With equal steps
  // that holds only if each lasts more than 0.9 s and at most 1.2 s.
  for (std::size_t picture = 1; picture < 4; ++picture) {
    run_real(1.2);
    EXPECT_EQ(g.ready->sprite, g.countDownimage[picture]) << picture;
    EXPECT_FALSE(shown(g.carControls));
  }
  run_real(1.2);
  EXPECT_FALSE(shown(g.ready));
  EXPECT_TRUE(shown(g.carControls));
}

TEST_F(GameplayRun, AfterTheFirstObjectivesTheButtonGroupsStayHiddenForTwoGameSeconds) {
  Gameplay_Script_Handler& g = play({0, "no", 2});
  EXPECT_FALSE(shown(g.gp_1));
  EXPECT_FALSE(shown(g.gp_3));
  // 1.9 and then 2.1 game seconds bracket the two-second wait.
  run_game(1.9);
  EXPECT_FALSE(shown(g.gp_2));
  run_game(0.2);
  EXPECT_TRUE(shown(g.gp_1));
  EXPECT_TRUE(shown(g.gp_2));
  EXPECT_TRUE(shown(g.gp_3));
}

TEST_F(GameplayRun, SecondaryObjectivesShowTheLevelsEntryAndLeaveTheCamerasAlone) {
  Gameplay_Script_Handler& g = play({0, "no", 4});
  // Lets the wait after the first objectives run out, so it cannot change the panels during the
  // checks below.
  run_game(2.1);
  auto* level = game::LevelViewModel_Handler::Instance();
  ASSERT_NE(level, nullptr);
  // The list counts from 0, so the call with 1 shows the second entry and 5 lies past the end.
  level->secObjective = {"Park the car", "Ride the bike"};
  // Cleared beforehand to show that the secondary dialog does not set it again.
  g.showingPrimaryObjectives = false;
  press("showSecondaryObjectives 1");
  EXPECT_EQ(g.objectives->text, "Ride the bike");
  EXPECT_TRUE(shown(g.objective_dailoug));
  EXPECT_FALSE(shown(g.carControls));
  EXPECT_TRUE(shown(g.RCamera)) << "the cameras stay";
  EXPECT_FALSE(g.showingPrimaryObjectives);
  EXPECT_EQ(world.time().time_scale(), kObjectivesScale);

  press("showSecondaryObjectives 5");
  EXPECT_EQ(g.objectives->text, "Ride the bike") << "an entry the list lacks leaves the text";
  EXPECT_TRUE(world.log().contains("no secondary objective 5"));
}

TEST_F(GameplayRun, TheBackKeyPausesEvenOverTheObjectivesDialog) {
  Gameplay_Script_Handler& g = open({0, "no", 2});
  finish_loading();
  ASSERT_TRUE(shown(g.objective_dailoug));
  world.device().press_back();
  // One frame is enough for the key to be noticed, even with time slowed by the dialog.
  world.step();
  EXPECT_TRUE(shown(g.pause_dailoug));
}

TEST_F(GameplayRun, TheStuntStartStepsTheCarCameraTwice) {
  // The test stores only the mode, with neither a level nor a challenge flag, and runs no loading;
  // the view must already have changed when open() returns.
  prefs().set_int("Mode", 2);
  Gameplay_Script_Handler& g = open();
  platform::CarCamera& rig = car_camera(g);
  EXPECT_EQ(rig.view(), platform::CarCameraView::Hood);
  (void)g;
}

}  // namespace
}  // namespace gameplay_test
