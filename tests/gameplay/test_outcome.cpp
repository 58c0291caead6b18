// The level outcome: the completion sequence and its reward and unlock, failure by mode, the
// Next rules, pause and resume, the stunt finish, the rate dialog, restart and home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/GameplayRunFixture.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/ChalangeModehandler.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/ShootModeHandler.h"
#include "gameplay/StuntModeHandler.h"
#include "platform/vehicles/CarController.h"

namespace gameplay_test {
namespace {

using Strings = std::vector<std::string>;

// Adds to the run fixture the steps these tests share. A test plays a level past its start, fires
// operations on the controller by name with press, lets game or real time run, then reads the
// saved keys, the shown objects and the recorded events.
class Outcome : public GameplayRun {
 protected:
  // A level played past its start: the objectives confirmed and the button groups back.
  Gameplay_Script_Handler& playing(const Way& way) {
    Gameplay_Script_Handler& g = play(way);
    run_game(2.1);
    return g;
  }
  // Runs until the level-complete dialog shows, at most `limit` real seconds.
  bool until_complete_dialog(double limit = 30.0) {
    // The controller is read from gsh on every poll instead of being captured once, so the wait
    // looks at whichever controller is current.
    return world.run_until([] { return shown(Gameplay_Script_Handler::gsh->level_complete); }, limit);
  }
  // An absent key reads as 0, so a test that clears the saved data first sees only what its own
  // level paid.
  int score() { return prefs().get_int("Score", 0); }
  // Presses Next, then runs the frame at whose end a scene load takes effect.
  void next() {
    press("next_button_pressed");
    world.step();
  }
};

TEST_F(Outcome, ParkingTheLastSpotRunsTheCompletionSequence) {
  // The unlocked count equals the level about to be played, the condition under which a completion
  // unlocks one more. The starting balance of 300 shows that the reward is added to the balance
  // and does not replace it.
  prefs().set_int("Levels Unlocked", 4);
  prefs().set_int("Score", 300);
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  GameObject* level = g.totalLevels[4].get();
  press("VehicleParked true");
  EXPECT_FALSE(shown(g.carControls));
  EXPECT_FALSE(shown(g.RCamera));
  // The message is awaited, not expected at a fixed time, and the five seconds checked next count
  // from the moment this wait returns.
  ASSERT_TRUE(world.run_until([&] { return shown(g.WinMessage); }, 10.0));
  EXPECT_FALSE(shown(g.gp_1));
  EXPECT_FALSE(shown(g.level_complete));
  // The two runs put the five-second mark between them: at 4.9 the dialog must still be hidden, at
  // 5.1 it must be up.
  run_game(4.9);
  EXPECT_FALSE(shown(g.level_complete)) << "the message stays five game seconds";
  run_game(0.2);
  ASSERT_TRUE(shown(g.level_complete));
  EXPECT_FALSE(shown(g.WinMessage));
  EXPECT_FALSE(level->active_self()) << "the level played is switched off";

  // Level 4 was the highest open one, so 4 becomes 5 in the saved key and in the controller's own
  // field alike. The balance below is 300 + 1000 = 1300.
  EXPECT_EQ(prefs().get_int("Levels Unlocked", 0), 5);
  EXPECT_EQ(g.unlockedLevel_Prefs, 5);
  EXPECT_EQ(score(), 1300);
  EXPECT_EQ(g.coinText->text, "1300");
  EXPECT_EQ(event_count("User_Completed_Mode1_Level4"), 1u);
  EXPECT_EQ(world.device().vibrations(), 1);
  ASSERT_NE(listener(), nullptr);
  EXPECT_FALSE(listener()->enabled());

  // The dialog came up at most about 0.2 seconds ago, which is less than the half second the ad
  // request waits, so the count has to be zero here.
  EXPECT_EQ(ads_asked("LevelComplete"), 0u);
  run_real(0.6);
  EXPECT_EQ(ads_asked("LevelComplete"), 1u) << "half a real second after the dialog";
  EXPECT_EQ(world.time().time_scale(), 1.0f);
  // The scale has been 1 so far, so real and game seconds add up. At the check above about 0.7
  // seconds had passed since the dialog, and this run brings it to about 1.7, past the 1.5 at
  // which time slows.
  run_game(1.0);
  EXPECT_EQ(world.time().time_scale(), kOutcomeScale) << "1.5 game seconds after the dialog";
  EXPECT_EQ(facade->getPlaceholder_BigBanner(), revora::Placeholders::LevelComplete);
}

TEST_F(Outcome, AnIntermediateParkingSpotMovesTheLevelOn) {
  playing({0, "no", 2});
  auto* level = game::LevelViewModel_Handler::Instance();
  ASSERT_NE(level, nullptr);
  // The argument tells whether this was the last spot. With false the parking counter advances and
  // the outcome flag stays clear, so the level can still be completed or failed later.
  press("VehicleParked false");
  EXPECT_EQ(level->parking_counter, 2);
  EXPECT_FALSE(Gameplay_Script_Handler::gsh->level_complete_or_fail_event);
}

// A completion raises the unlocked count by one only when the level played equals it: level 19
// with 19 open gives 20, while level 3 with 10 open leaves 10. Each row also names the key its
// mode saves under, and the mode 1 row shows that mode sharing "Levels Unlocked" with level mode.
TEST_F(Outcome, CompletionUnlocksOnlyTheHighestOpenLevelOfTheModePlayed) {
  struct Case {
    Way way;
    const char* unlocked_key;
    int unlocked;
    int after;
    bool next_shown;
  };
  // Next is hidden in just three rows, each of them a newly unlocking completion: level 20 in mode
  // 0 and level 21 in the stunt and challenge modes.
  const Case cases[] = {
      {{0, "no", 19}, "Levels Unlocked", 19, 20, true},
      {{0, "no", 20}, "Levels Unlocked", 20, 21, false},
      {{0, "no", 3}, "Levels Unlocked", 10, 10, true},
      {{1, "no", 0}, "Levels Unlocked", 1, 2, true},
      {{4, "no", 4}, "Transformation Levels Unlocked", 4, 5, true},
      {{4, "no", 2}, "Transformation Levels Unlocked", 6, 6, true},
      {{2, "no", 5}, "Stunt Levels Unlocked", 5, 6, true},
      {{2, "no", 21}, "Stunt Levels Unlocked", 21, 22, false},
      {{3, "no", 3}, "Shoot Levels Unlocked", 3, 4, true},
      {{-1, "yes", 6}, "Challenges Unlocked", 6, 7, true},
      {{-1, "yes", 21}, "Challenges Unlocked", 21, 22, false},
      {{-1, "yes", 5}, "Challenges Unlocked", 9, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.way.mode) + " level " + std::to_string(c.way.level));
    // The saved data goes before each row. Otherwise the reward of the row before would still be
    // in the balance, and the check for exactly 1000 would fail from the second row on.
    prefs().delete_all();
    prefs().set_int(c.unlocked_key, c.unlocked);
    Gameplay_Script_Handler& g = playing(c.way);
    // Taken before the completion, so that a replay can be compared with the state the level
    // started in and not only with the table.
    const bool next_at_start = g.NextBtn->active_self();
    press("level_complete_dailoug");
    EXPECT_EQ(prefs().get_int(c.unlocked_key, 0), c.after);
    EXPECT_EQ(g.NextBtn->active_self(), c.next_shown);
    if (c.after == c.unlocked) {
      EXPECT_EQ(g.NextBtn->active_self(), next_at_start) << "a replay never hides Next";
    }
    EXPECT_EQ(score(), 1000);
    EXPECT_TRUE(shown(g.level_complete));
  }
}

// The controller keeps its own copy of the unlocked count for each mode. These two checks read the
// field, not the saved key, so a completion that updated only the key would fail here.
TEST_F(Outcome, TheCompletedLevelIsCopiedIntoTheModesUnlockedField) {
  prefs().set_int("Shoot Levels Unlocked", 2);
  Gameplay_Script_Handler& shoot = playing({3, "no", 2});
  press("level_complete_dailoug");
  EXPECT_EQ(shoot.shootUnlockedLevelPrefs, 3);

  prefs().delete_all();
  prefs().set_int("Challenges Unlocked", 3);
  Gameplay_Script_Handler& challenge = playing({-1, "yes", 3});
  press("level_complete_dailoug");
  EXPECT_EQ(challenge.unlockedLevel_Prefs_challenge, 4);
}

// The number in the event name is not the mode number: mode 0 reports as Mode1, challenges as
// Mode2, mode 1 as Mode3 without a level, and mode 4 as Mode4. Stunt and shoot levels send no
// outcome event through these two operations.
TEST_F(Outcome, OutcomeEventsNameTheAnalyticsModeAndTheLevel) {
  struct Case {
    Way way;
    const char* completed;  // null: no event
    const char* failed;
  };
  for (const Case& c : {Case{{0, "no", 6}, "User_Completed_Mode1_Level6", "User_Failed_Mode1_Level6"},
                        Case{{-1, "yes", 2}, "User_Completed_Mode2_Level2", "User_Failed_Mode2_Level2"},
                        Case{{1, "no", 0}, "User_Completed_Mode3", "User_Failed_Mode3"},
                        Case{{4, "no", 7}, "User_Completed_Mode4_Level7", "User_Failed_Mode4_Level7"},
                        Case{{2, "no", 4}, nullptr, nullptr}, Case{{3, "no", 4}, nullptr, nullptr}}) {
    SCOPED_TRACE(c.way.mode);
    for (const char* op : {"level_complete_dailoug", "level_fail_dailoug"}) {
      prefs().delete_all();
      playing(c.way);
      // Events pile up over the loop, so only those recorded after this count belong to the
      // operation being pressed.
      const std::size_t before = events().size();
      press(op);
      Strings outcome;
      const Strings all = events();
      for (std::size_t i = before; i < all.size(); ++i)
        if (all[i].rfind("User_Completed", 0) == 0 || all[i].rfind("User_Failed", 0) == 0) outcome.push_back(all[i]);
      // A null name becomes an empty list, and the whole list is compared. A missing event, a
      // wrong one and a second one all fail.
      const char* expected = std::string(op) == "level_complete_dailoug" ? c.completed : c.failed;
      EXPECT_EQ(outcome, expected ? Strings{expected} : Strings{}) << op;
    }
  }
}

TEST_F(Outcome, ALandingHeldForManyPhysicsStepsPaysOnce) {
  prefs().set_int("Levels Unlocked", 7);
  Gameplay_Script_Handler& g = playing({0, "no", 7});
  // The landing spot calls completion in every physics step the plane stays on it.
  for (int step = 0; step < 50; ++step) g.level_complete_dailoug();
  // Fifty calls on one loaded level must pay 1000 and not 50000, and must move the unlocked count
  // from 7 to 8 only once.
  EXPECT_EQ(score(), 1000);
  EXPECT_EQ(g.coinText->text, "1000");
  EXPECT_EQ(prefs().get_int("Levels Unlocked", 0), 8);
  EXPECT_EQ(event_count("User_Completed_Mode1_Level7"), 1u);

  // The stunt finish and a later completion call share the one payment.
  prefs().delete_all();
  // Three calls by two different operations still give 1000, so both have to consult the same paid
  // state.
  Gameplay_Script_Handler& stunt = playing({2, "no", 3});
  stunt.levelcompleteStunt();
  stunt.levelcompleteStunt();
  stunt.level_complete_dailoug();
  EXPECT_EQ(score(), 1000);

  // A new scene load pays again.
  prefs().delete_all();
  Gameplay_Script_Handler& again = playing({0, "no", 2});
  again.level_complete_dailoug();
  // The balance is not cleared between the two loads, so 1000 + 1000 = 2000. What blocks a second
  // payment therefore belongs to the loaded level and is not kept in the saved data.
  open({0, "no", 2}).level_complete_dailoug();
  EXPECT_EQ(score(), 2000);
}

// The first outcome decides the dialog, the unlock and the event, while the reward is guarded
// separately. A completion after a failure still pays, and the second completion pressed here adds
// nothing to the 1000.
TEST_F(Outcome, AFailureThenACompletionKeepsTheFailDialogAndStillPays) {
  prefs().set_int("Levels Unlocked", 4);
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  press("level_fail_dailoug");
  ASSERT_TRUE(shown(g.level_fail));
  press("level_complete_dailoug");
  press("level_complete_dailoug");
  EXPECT_TRUE(shown(g.level_fail));
  EXPECT_FALSE(shown(g.level_complete));
  EXPECT_EQ(prefs().get_int("Levels Unlocked", 0), 4) << "nothing unlocks";
  EXPECT_EQ(score(), 1000);
  EXPECT_EQ(event_count("User_Completed_Mode1_Level4"), 0u);

  // A second failure only switches the cameras and panels off.
  g.CarControlsActive();
  // The car controls were just switched on again, so finding them hidden below is the work of this
  // second call. The event count staying at 1 shows that it reports nothing more.
  press("level_fail_dailoug");
  EXPECT_FALSE(shown(g.carControls));
  EXPECT_EQ(event_count("User_Failed_Mode1_Level4"), 1u);
}

TEST_F(Outcome, FailureStopsTheLevelByMode) {
  // Level mode: the dialog, the level switched off, the outcome time scale after 1.5 s.
  Gameplay_Script_Handler& level = playing({0, "no", 4});
  press("level_fail_dailoug");
  EXPECT_TRUE(shown(level.level_fail));
  EXPECT_FALSE(level.totalLevels[4]->active_self());
  EXPECT_FALSE(listener()->enabled());
  EXPECT_EQ(world.time().time_scale(), 1.0f);
  // With the scale still at 1 this run and the next add up to 1.6 seconds, just past the 1.5 at
  // which time slows. The ad request has to fall within the first 1.1.
  run_real(1.1);
  EXPECT_EQ(ads_asked("LevelFailed"), 1u);
  EXPECT_EQ(facade->getPlaceholder_BigBanner(), revora::Placeholders::LevelFailed);
  run_game(0.5);
  EXPECT_EQ(world.time().time_scale(), kOutcomeScale);

  // Stunt: the garage vehicle is hidden and time slows at once.
  prefs().delete_all();
  // Selects entry 1 of the stunt vehicles. The entry is asserted active before the failure, since
  // hiding a vehicle that was never shown would prove nothing.
  prefs().set_int("CurrentVehicle", 1);
  playing({2, "no", 3});
  auto* stunt = game::StuntModeHandler::Instance();
  ASSERT_NE(stunt, nullptr);
  ASSERT_TRUE(stunt->VehicleNo[1]->active_self());
  press("level_fail_dailoug");
  EXPECT_FALSE(stunt->VehicleNo[1]->active_self());
  // No time is run between the failure and this check, which is what tells this mode apart from
  // level mode and its 1.5-second wait.
  EXPECT_EQ(world.time().time_scale(), kOutcomeScale);

  // Shoot: the on-foot rig is hidden and time slows at once.
  prefs().delete_all();
  playing({3, "no", 2});
  auto* shoot = game::ShootModeHandler::Instance();
  ASSERT_NE(shoot, nullptr);
  // The rig and its canvas are switched on by hand so that the two checks after the failure can
  // only pass if the failure hides them.
  shoot->fps->set_active(true);
  shoot->fpsCanvas->set_active(true);
  press("level_fail_dailoug");
  EXPECT_FALSE(shoot->fps->active_self());
  EXPECT_FALSE(shoot->fpsCanvas->active_self());
  EXPECT_EQ(world.time().time_scale(), kOutcomeScale);
}

// Vehicle numbers 0 and 1 hide their own entry. Anything else falls back to entry 0, so both 7 and
// -2 hide the first vehicle and log a message.
TEST_F(Outcome, AChallengeFailureHidesTheChosenVehicleAndItsPanel) {
  struct Case {
    int vehicle;
    int hidden_entry;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 0}, Case{-2, 0}}) {
    SCOPED_TRACE(c.vehicle);
    prefs().delete_all();
    // This choice lives outside the saved data, so delete_all does not reset it. It is set for
    // every row, before the level is played.
    GameConstant::challengeVehicleNo = c.vehicle;
    Gameplay_Script_Handler& g = playing({-1, "yes", 3});
    auto* challenge = game::ChalangeModehandler::Instance();
    ASSERT_NE(challenge, nullptr);
    // All vehicles are shown first, so the loop further down can tell that the failure hid one
    // entry and left the others alone.
    for (const auto& v : challenge->VehicleNo) v->set_active(true);
    g.CarControlsActive();
    g.BikeControlsActive();
    // The start of a level logs the same out-of-range message, as the next test shows. Emptying
    // the log leaves only what the failure itself writes.
    world.log().clear();
    // Failure switches every panel off first; the mode's own step is what is left to see.
    press("level_fail_dailoug");
    EXPECT_FALSE(challenge->VehicleNo[static_cast<std::size_t>(c.hidden_entry)]->active_self());
    for (std::size_t i = 0; i < challenge->VehicleNo.size(); ++i)
      if (static_cast<int>(i) != c.hidden_entry) {
        EXPECT_TRUE(challenge->VehicleNo[i]->active_self()) << i;
      }
    EXPECT_EQ(world.time().time_scale(), 1.0f) << "a challenge failure leaves the time scale";
    // Two game seconds is longer than the 1.5 after which level mode slows time, so a delayed
    // change would show up here as well.
    run_game(2.0);
    EXPECT_EQ(world.time().time_scale(), 1.0f);
    const bool out_of_range = c.vehicle != 0 && c.vehicle != 1;
    EXPECT_EQ(world.log().contains("challenge vehicle " + std::to_string(c.vehicle) + " is not in"), out_of_range);
  }
}

// The start is taken step by step instead of through playing, since the hand-over at the
// confirmation is what is tested. Vehicle 5 is treated as entry 0, which gets the car's controls
// and camera, and the stored number is not corrected.
TEST_F(Outcome, AnOutOfRangeChallengeVehicleHandsOverTheCarAsVehicleZero) {
  GameConstant::challengeVehicleNo = 5;
  Gameplay_Script_Handler& g = open({-1, "yes", 2});
  finish_loading();
  press("Ok_dailoug_pressed");
  EXPECT_TRUE(shown(g.carControls));
  EXPECT_TRUE(shown(g.RCamera));
  EXPECT_TRUE(world.log().contains("challenge vehicle 5 is not in the challenge vehicles"));
  EXPECT_EQ(GameConstant::challengeVehicleNo.get(), 5) << "the menu's value is left as it is";
}

TEST_F(Outcome, CompletionSequencesOfTheOtherModes) {
  // Challenge: the parking gauge goes.
  Gameplay_Script_Handler& challenge = playing({-1, "yes", 2});
  press("VehicleParked true");
  // The gauge is checked only after a frame has run, and the same wait comes after GangstersKilled
  // below, because both completions are sequences that go on over later frames.
  world.step();
  EXPECT_FALSE(shown(challenge.parkingFiller));
  ASSERT_TRUE(until_complete_dialog());

  // Shoot: the on-foot player, its panel and canvas go; the shoot unlock applies.
  prefs().delete_all();
  prefs().set_int("Shoot Levels Unlocked", 2);
  Gameplay_Script_Handler& shoot = playing({3, "no", 2});
  auto* level = game::ShootModeHandler::Instance();
  ASSERT_NE(level, nullptr);
  // All three on-foot objects are put on by hand first, so each one found off after the kill was
  // switched off by the completion.
  shoot.fps->set_active(true);
  shoot.fpsControls->set_active(true);
  level->fpsCanvas->set_active(true);
  press("GangstersKilled");
  world.step();
  EXPECT_FALSE(shoot.fps->active_self());
  EXPECT_FALSE(shoot.fpsControls->active_self());
  EXPECT_FALSE(level->fpsCanvas->active_self());
  EXPECT_TRUE(shown(shoot.WinMessage));
  ASSERT_TRUE(until_complete_dialog());
  EXPECT_EQ(prefs().get_int("Shoot Levels Unlocked", 0), 3);
}

TEST_F(Outcome, TheLevelModeCompletionWaitsForTheLevelsAnimation) {
  Gameplay_Script_Handler& g = playing({0, "no", 3});
  auto* level = game::LevelViewModel_Handler::Instance();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->LevelCompleteAnim);
  // The animation starts after one game second and lasts this long, so it ends at about 4. The
  // checks fall at 1.1, when it must be running, and at 1.1 + 3.0 = 4.1, when it must be over and
  // the message up.
  level->LevelCompleteAnimDuration = 3.0f;
  press("VehicleParked true");
  run_game(1.1);
  EXPECT_TRUE(level->LevelCompleteAnim->active_self()) << "after one game second";
  EXPECT_FALSE(shown(g.WinMessage));
  run_game(3.0);
  EXPECT_FALSE(level->LevelCompleteAnim->active_self());
  EXPECT_TRUE(shown(g.WinMessage));
}

// Next either loads the following level, goes to the menu, or does nothing. In level mode 4 leads
// to 5 and 14 to 15, while 7 and 21 go to the menu and leave the selected key as it was. Modes 1,
// 2 and 3 stay in the scene.
TEST_F(Outcome, NextFollowsTheModesRules) {
  struct Case {
    Way way;
    int scene;           // -1: nothing loads
    const char* key;     // the selected key afterwards
    int selected_after;
  };
  const Case cases[] = {
      {{0, "no", 4}, kGameplayScene, "Selected Level", 5},
      {{0, "no", 7}, kMenuScene, "Selected Level", 7},
      {{0, "no", 21}, kMenuScene, "Selected Level", 21},
      {{0, "no", 14}, kGameplayScene, "Selected Level", 15},
      {{4, "no", 4}, kGameplayScene, "Selected Transformation Level", 5},
      {{4, "no", 5}, kMenuScene, "Selected Transformation Level", 5},
      {{4, "no", 9}, kMenuScene, "Selected Transformation Level", 9},
      {{-1, "yes", 3}, kGameplayScene, "Selected Challenge", 4},
      {{-1, "yes", 13}, kGameplayScene, "Selected Challenge", 14},
      {{-1, "yes", 5}, kMenuScene, "Selected Challenge", 5},
      {{-1, "yes", 14}, kMenuScene, "Selected Challenge", 14},
      {{1, "no", 0}, -1, "Selected Level", 0},
      {{2, "no", 3}, -1, "Selected Stunt Level", 3},
      {{3, "no", 3}, -1, "Selected Shoot Level", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.way.mode) + " level " + std::to_string(c.way.level));
    prefs().delete_all();
    // Both flags start with the values opposite to those a continued level must leave, so a Next
    // that forgets to set them is caught in those rows.
    GameConstant::isModeScreen = false;
    GameConstant::isHomeScreen = true;
    Gameplay_Script_Handler& g = playing(c.way);
    press("level_complete_dailoug");
    next();
    if (c.scene < 0) {
      // A load would bring a new controller, so finding the same one after the frame shows that
      // nothing was loaded.
      EXPECT_EQ(Gameplay_Script_Handler::gsh.get(), &g) << "the scene stays";
    } else {
      EXPECT_EQ(world.scenes().active_index(), c.scene);
    }
    EXPECT_EQ(prefs().get_int(c.key, 0), c.selected_after);
    // Challenges are the exception. Next loads their following level too, but the screen flags and
    // "Coming_From_GP" are left as for a trip to the menu.
    const bool continued = c.scene == kGameplayScene && c.way.mode != -1;
    EXPECT_EQ(GameConstant::isModeScreen.get(), continued);
    EXPECT_EQ(GameConstant::isHomeScreen.get(), !continued);
    EXPECT_EQ(prefs().get_string("Coming_From_GP"), continued ? "Yes" : "");
  }
}

TEST_F(Outcome, ReplayingALowerLevelPaysAndLeadsToTheNextOne) {
  prefs().set_int("Levels Unlocked", 10);
  Gameplay_Script_Handler& g = playing({0, "no", 3});
  press("level_complete_dailoug");
  EXPECT_EQ(prefs().get_int("Levels Unlocked", 0), 10);
  EXPECT_TRUE(g.NextBtn->active_self());
  EXPECT_EQ(score(), 1000);
  next();
  // The controller is taken again from gsh, because g belongs to the level that was just left.
  // From here on g serves only for its address.
  Gameplay_Script_Handler& next_level = *Gameplay_Script_Handler::gsh.get();
  EXPECT_NE(&next_level, &g);
  EXPECT_EQ(next_level.selectedLevel_Prefs, 4);
  EXPECT_EQ(active_levels(next_level), Strings{"Level 4"});
}

TEST_F(Outcome, NextWithTheSelectedKeyAbsentGoesFromLevelOneToTwo) {
  // Only the mode is saved, and open gets no level to select. The controller then falls back to
  // level 1, and Next must go on from that fallback: reading the missing key as 0 would lead to
  // level 1 again.
  prefs().set_int("Mode", 0);
  Gameplay_Script_Handler& g = open();
  ASSERT_EQ(g.selectedLevel_Prefs, 1);
  finish_loading();
  press("Ok_dailoug_pressed");
  press("level_complete_dailoug");
  next();
  EXPECT_EQ(prefs().get_int("Selected Level", 0), 2);
  EXPECT_EQ(Gameplay_Script_Handler::gsh->selectedLevel_Prefs, 2);

  // The same in transformation mode.
  prefs().delete_all();
  prefs().set_int("Mode", 4);
  open();
  press("level_complete_dailoug");
  next();
  EXPECT_EQ(prefs().get_int("Selected Transformation Level", 0), 2);
}

TEST_F(Outcome, TheListenerSilencedByAnOutcomeIsOnAgainAfterAReload) {
  playing({0, "no", 4});
  ASSERT_NE(listener(), nullptr);
  press("level_complete_dailoug");
  EXPECT_FALSE(listener()->enabled());
  next();
  EXPECT_TRUE(listener()->enabled()) << "the next level's start-up";

  // This fails the level that Next has just loaded, without playing a new one, so the restart
  // below is tested on a listener that the reload had switched on.
  press("level_fail_dailoug");
  EXPECT_FALSE(listener()->enabled());
  press("restart_game_play");
  world.step();
  EXPECT_TRUE(listener()->enabled()) << "the restarted level's start-up";
}

TEST_F(Outcome, RestartAndHomeLeaveTheLevel) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  press("level_fail_dailoug");
  // Runs past the 1.5 seconds after which a failure slows time. Without the slowed scale, the
  // return to 1 after the restart would show nothing.
  run_game(2.0);
  ASSERT_EQ(world.time().time_scale(), kOutcomeScale);
  press("restart_game_play");
  // Read before the next frame, so the press itself has to restore the scale and cannot leave it
  // to the load. The same holds for home below.
  EXPECT_EQ(world.time().time_scale(), 1.0f);
  world.step();
  EXPECT_NE(Gameplay_Script_Handler::gsh.get(), &g);
  EXPECT_EQ(world.scenes().active_index(), kGameplayScene);
  EXPECT_EQ(facade->getPlaceholder_Banner(), revora::Placeholders::GamePlay);

  // Seeded with the opposite of what home must leave, so that the two flag checks at the end see a
  // real change.
  GameConstant::isModeScreen = true;
  GameConstant::isHomeScreen = false;
  finish_loading();
  press("home");
  EXPECT_EQ(world.time().time_scale(), 1.0f);
  world.step();
  EXPECT_EQ(world.scenes().active_index(), kMenuScene);
  EXPECT_FALSE(GameConstant::isModeScreen.get());
  EXPECT_TRUE(GameConstant::isHomeScreen.get());
  EXPECT_EQ(Gameplay_Script_Handler::gsh.get(), nullptr) << "null once the scene is gone";
}

// The member pointers let the same checks run for the car on level 4 and the robot on level 1.
// Resume has to bring back the camera and panel that were on at the pause, not a fixed pair.
TEST_F(Outcome, PauseRemembersTheCameraAndResumeBringsItBack) {
  struct Case {
    Way way;
    engine::Ref<GameObject> Gameplay_Script_Handler::*camera;
    engine::Ref<GameObject> Gameplay_Script_Handler::*panel;
  };
  using G = Gameplay_Script_Handler;
  for (const Case& c : {Case{{0, "no", 4}, &G::RCamera, &G::carControls},
                        Case{{0, "no", 1}, &G::robotCamera, &G::robotControls}}) {
    SCOPED_TRACE(c.way.level);
    prefs().delete_all();
    Gameplay_Script_Handler& g = playing(c.way);
    ASSERT_TRUE(shown(g.*c.camera));
    // The count is taken before the pause so that only the one request caused by it is measured.
    const std::size_t breaks = ads_asked("AdBreak");
    press("pause_game_play");
    EXPECT_FALSE(shown(g.*c.camera));
    EXPECT_FALSE(shown(g.*c.panel));
    EXPECT_TRUE(shown(g.pause_dailoug));
    EXPECT_FALSE(shown(g.gp_1));
    EXPECT_EQ(facade->getPlaceholder_BigBanner(), revora::Placeholders::AdBreak);
    EXPECT_EQ(world.time().time_scale(), 1.0f);
    // The scale is still 1 right after the press and drops only after a delay, which 0.6 seconds
    // covers. The ad request, due after half a second, is covered by the same run.
    run_game(0.6);
    EXPECT_FLOAT_EQ(world.time().time_scale(), 0.00001f);
    EXPECT_EQ(ads_asked("AdBreak"), breaks + 1) << "half a real second after the pause";

    press("resume_game_play");
    EXPECT_EQ(world.time().time_scale(), 1.0f);
    EXPECT_TRUE(shown(g.*c.camera));
    EXPECT_TRUE(shown(g.*c.panel));
    EXPECT_TRUE(shown(g.gp_1));
    // The other camera of the pair must stay off, so a resume that simply switched both on would
    // fail.
    EXPECT_FALSE(shown(c.camera == &G::RCamera ? g.robotCamera : g.RCamera));
    EXPECT_FALSE(g.isCar || g.isBike || g.isRobot);
    EXPECT_TRUE(shown(g.pause_dailoug));
    run_game(1.2);
    EXPECT_FALSE(shown(g.pause_dailoug)) << "1.1 game seconds after the resume";
  }
}

TEST_F(Outcome, AResumeWithinHalfASecondIsNotFrozenByThePause) {
  playing({0, "no", 4});
  press("pause_game_play");
  run_game(0.2);
  press("resume_game_play");
  // The pause was 0.2 seconds old at the resume, and this run takes it to 1.2, well past its
  // pending half-second freeze. A freeze that was not called off would leave the scale near zero.
  run_game(1.0);
  EXPECT_EQ(world.time().time_scale(), 1.0f);
}

TEST_F(Outcome, OnTheAeroplaneLevelsResumeKeepsEveryCameraOff) {
  Gameplay_Script_Handler& g = playing({0, "no", 14});
  // The car camera is switched on by hand, so there is one to remember at the pause. Level 14 must
  // still come back without it.
  g.RCamera->set_active(true);
  press("pause_game_play");
  press("resume_game_play");
  EXPECT_FALSE(shown(g.RCamera));
  EXPECT_FALSE(shown(g.carControls));
}

TEST_F(Outcome, PausingOnFootInShootModeHidesOnlyTheOnFootControls) {
  Gameplay_Script_Handler& g = playing({3, "no", 2});
  auto* shoot = game::ShootModeHandler::Instance();
  ASSERT_NE(shoot, nullptr);
  // This key selects the on-foot branch of pause and resume. It is written after the level has
  // started, so both operations have to read it when pressed.
  prefs().set_int("isfps", 1);
  shoot->fpsCanvas->set_active(true);
  shoot->fpsControls->set_active(true);
  // Pause toggles the first child of the controls, not the controls object, so the child must
  // exist before the checks dereference it.
  ASSERT_NE(shoot->fpsControls->child(0), nullptr);
  press("pause_game_play");
  EXPECT_FALSE(shoot->fpsCanvas->active_self());
  EXPECT_FALSE(shoot->fpsControls->child(0)->active_self());
  EXPECT_TRUE(shown(g.pause_dailoug));
  press("resume_game_play");
  EXPECT_TRUE(shoot->fpsCanvas->active_self());
  EXPECT_TRUE(shoot->fpsControls->child(0)->active_self());
  EXPECT_FALSE(shown(g.pause_dailoug)) << "closed at once";
  EXPECT_FALSE(shown(g.gp_1)) << "the button groups stay hidden";
}

TEST_F(Outcome, TheStuntFinishFreezesTheVehicleThenShowsTheDialogInRealTime) {
  prefs().set_int("Stunt Levels Unlocked", 3);
  Gameplay_Script_Handler& g = playing({2, "no", 3});
  auto* stunt = game::StuntModeHandler::Instance();
  ASSERT_NE(stunt, nullptr);
  GameObject& car = *stunt->VehicleNo[0];
  press("levelcompleteStunt");
  EXPECT_EQ(prefs().get_int("Stunt Levels Unlocked", 0), 4);
  EXPECT_EQ(g.unlockedStuntLevel_Prefs, 4);
  // The stunt finish sends an event name without a mode number, unlike the names sent by
  // level_complete_dailoug.
  EXPECT_EQ(event_count("User_Completed_Level3"), 1u);
  EXPECT_EQ(score(), 1000);
  EXPECT_FALSE(shown(g.level_complete)) << "the stunt completion shows no dialog";

  press("stunttime");
  // At this scale a wait in game time would take a hundred times longer, so none of the steps
  // below would come due in time.
  world.time().set_time_scale(0.01f);  // real time: the scale does not stretch it
  run_real(4.9);
  EXPECT_TRUE(car.get<platform::CarController>()->can_control);
  run_real(0.2);
  EXPECT_FALSE(car.get<platform::CarController>()->can_control);
  EXPECT_TRUE(car.get<engine::Rigidbody>()->is_kinematic);
  EXPECT_FALSE(shown(stunt->carCam));
  // Counted from stunttime, the checks so far were at 4.9 and 5.1 seconds. These two fall at 15.8
  // and 16.2, so the dialog is due about 16 seconds in, some 11 after the vehicle froze.
  run_real(10.7);
  EXPECT_FALSE(shown(g.level_complete));
  run_real(0.4);
  EXPECT_TRUE(shown(g.level_complete));
  EXPECT_EQ(world.time().time_scale(), kOutcomeScale);
  // Requests for this placement may already have been made, so the test counts from here and
  // expects exactly one more.
  const std::size_t asked = ads_asked("GamePlay");
  run_real(1.6);
  EXPECT_EQ(ads_asked("GamePlay"), asked + 1);
  EXPECT_EQ(facade->getPlaceholder_BigBanner(), revora::Placeholders::GamePlay);
}

TEST_F(Outcome, TheRateDialogOpensTheStorePageFromTheSettings) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  g.rate_us_dialoug->set_active(true);
  press("rateUSButton");
  // The page is read from the same settings the button uses. It must not be empty, or the
  // comparison could pass without a page having been configured.
  const std::string page = engine::Settings::of(world).text("store_page_url");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(world.device().opened_urls(), Strings{page});
  EXPECT_EQ(prefs().get_int("UserRated", 0), 1);
  EXPECT_EQ(event_count("User_Rated_Gameplay"), 1u);
  EXPECT_FALSE(shown(g.rate_us_dialoug));
  EXPECT_TRUE(shown(g.level_complete));

  // Both dialogs are put back as they were before the first button, so the results below come from
  // not_now_rate alone. The count of opened pages staying at 1 shows that it opens none.
  g.level_complete->set_active(false);
  g.rate_us_dialoug->set_active(true);
  press("not_now_rate");
  EXPECT_FALSE(shown(g.rate_us_dialoug));
  EXPECT_TRUE(shown(g.level_complete));
  EXPECT_EQ(world.device().opened_urls().size(), 1u);
}

// The switches are polled once a frame and cleared when they act, so one setting gives one
// outcome. The dialog shows within that frame, without the completion sequence.
TEST_F(Outcome, TheTestSwitchesCompleteOrFailOnTheNextFrame) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  g.level_complete_test = true;
  world.step();
  EXPECT_FALSE(g.level_complete_test);
  EXPECT_TRUE(shown(g.level_complete));

  prefs().delete_all();
  Gameplay_Script_Handler& f = playing({0, "no", 4});
  f.level_fail_test = true;
  world.step();
  EXPECT_FALSE(f.level_fail_test);
  EXPECT_TRUE(shown(f.level_fail));
}

TEST_F(Outcome, CoinsAddToTheWalletAndTheFreeModeCountersShowTheirCounts) {
  prefs().set_int("Score", 40);
  Gameplay_Script_Handler& g = playing({1, "no", 0});
  press("AddCoin 250");
  EXPECT_EQ(score(), 290);
  EXPECT_EQ(g.coinText->text, "290");
  // The counters are written straight to the fields, and no operation is called. The texts have to
  // pick up the new values during the next frame.
  g.CoinCount = 7;
  g.RingCount = 2;
  world.step();
  EXPECT_EQ(g.CoinCountText->text, "7");
  EXPECT_EQ(g.RingCountText->text, "2");
}

TEST_F(Outcome, TheResetButtonResetsTheVehicleOfTheModePlayed) {
  playing({0, "no", 4});
  auto* level = game::LevelViewModel_Handler::Instance();
  ASSERT_NE(level, nullptr);
  GameObject& car = *level->VehicleNo[0];
  // A quarter turn about z lays the car on its side, so its up vector has a y of 0. After the
  // reset that y must be back at 1.
  car.transform().set_rotation(engine::Quaternion(glm::radians(engine::Vector3{0.0f, 0.0f, 90.0f})));
  press("ResetCar1");
  EXPECT_TRUE(world.log().has("Current Mode: 0"));
  const engine::Vector3 up = car.transform().rotation() * engine::Vector3{0.0f, 1.0f, 0.0f};
  EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "upright again";

  prefs().delete_all();
  // In shoot mode only the log line is checked. It shows that the reset took the shoot branch with
  // the selected level, 2.
  playing({3, "no", 2});
  press("ResetCar1");
  EXPECT_TRUE(world.log().has("Shoot Selected Level: 2"));
}

}  // namespace
}  // namespace gameplay_test
