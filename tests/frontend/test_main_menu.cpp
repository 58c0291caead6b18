// The main menu: bringing the scene up, the screens it restores and moves between, the mode
// buttons, quality, links, the rewarded level unlock and the registered operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/settings/Settings.h"
#include "engine/tween/Tweens.h"
#include "frontend/SoundManagerListener.h"
#include "state/GameConstant.h"
#include "tests/frontend/MenuSceneFixture.h"

namespace menu_test {
namespace {

using game::GameConstant;
using Strings = std::vector<std::string>;

TEST_F(MenuTest, CreationBringsTheSceneUp) {
  prefs().set_int("Score", 4200);
  // A nearly stopped clock, such as a previous scene may leave, shows that creating the menu puts
  // the time scale back to 1.
  world.time().set_time_scale(0.001f);
  Menus_Script_Handler& m = open_menu();

  EXPECT_EQ(m.Coins->text, "4200");
  EXPECT_EQ(world.time().time_scale(), 1.0f);
  EXPECT_EQ(m.aboutUs_Text_UI->text, "Made by the Torquebound team");
  for (const auto& b : m.aboutUsDialoug_InteractiveButtons) EXPECT_FALSE(shown(b)) << b->name();

  // The sizes are asserted, not just expected, because front() and back() below are undefined on
  // an empty list.
  ASSERT_EQ(m.level.size(), sizes.levels);
  ASSERT_EQ(m.transformationLevels.size(), sizes.transformation);
  EXPECT_EQ(m.level.front()->name(), "level[0]");
  EXPECT_EQ(m.level.back()->name(), "level[19]");
  // The menu remembers where the scene placed the level list. The scrolling measures from this x,
  // so it must be the laid-out value.
  EXPECT_FLOAT_EQ(m.ScrolViewInitPosX, kListX);

  EXPECT_EQ(game::VehicleSelection::Veh_Selction.get(), m.SelectionMenu->get<game::VehicleSelection>());
  EXPECT_EQ(game::GunSelection::Gun_Selction.get(), m.GunSelectionScreen->get<game::GunSelection>());

  // The banner at the top centre, at creation and again at activation.
  EXPECT_EQ(facade->getPlaceholder_Banner(), revora::Placeholders::Menu);
  EXPECT_EQ(banners_at(1), 2u);
}

// Two menus are opened in one run. The second must find the package already initialised, so the
// version line and the SDKInfo event are each counted once over both.
TEST_F(MenuTest, TheFirstMenuMakesThePackagesInitCallOnce) {
  ASSERT_FALSE(facade->isSDKInitialized());
  open_menu();
  EXPECT_TRUE(facade->isSDKInitialized());
  EXPECT_TRUE(facade->getSDKInitCallSent());

  open_menu();
  EXPECT_EQ(world.log().count("SDK VERSION: Revoras_4.3"), 1u);
  const Strings sent = events();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "SDKInfo"), 1);
  // The ad calls that need the init call go through.
  press("playButton");
  EXPECT_FALSE(world.stopped());
}

TEST_F(MenuTest, SocialButtonsStayWhenTheSceneShowsThem) {
  // The flag is set while the scene is being built, so it is in place when the menu's creation
  // code reads it. Setting it on a menu that is already open would be too late, as the buttons are
  // hidden at creation.
  world.scenes().add("MenuWithSocial", [this](World& w) { build_menu(w, sizes).showSocialMediaButtons = true; });
  world.scenes().load("MenuWithSocial");
  world.run_frames(2);
  for (const auto& b : Menus_Script_Handler::msh->aboutUsDialoug_InteractiveButtons) EXPECT_TRUE(shown(b));
}

// The rows sit on the edges of the memory bands, whose upper ends are inclusive: 2048 MB still
// gives quality 0 and 2049 gives 1, 4096 gives 2 and 4097 gives 3.
TEST_F(MenuTest, GraphicsQualityFollowsTheDeviceMemory) {
  struct Case {
    int memory_mb;
    int quality;
  };
  for (const Case c : {Case{1024, 0}, Case{2048, 0}, Case{2049, 1}, Case{3072, 1}, Case{4096, 2}, Case{4097, 3},
                       Case{12288, 3}}) {
    world.device().system_memory_mb = c.memory_mb;
    // Level 5 is expected by no row, and passing false leaves the expensive changes unapplied. A
    // menu that set nothing would therefore fail both checks below.
    world.device().set_quality_level(5, false);
    world.scenes().load(kMenuScene);
    world.run_frames(2);
    EXPECT_EQ(world.device().quality_level(), c.quality) << c.memory_mb << " MB";
    EXPECT_TRUE(world.device().expensive_changes_applied()) << c.memory_mb << " MB";
  }
}

TEST_F(MenuTest, QualityButtonsSetLevelVsyncAndAntiAliasingUntilTheNextActivation) {
  struct Case {
    int choice;
    int quality, vsync, anti_aliasing;
  };
  // The memory size fixes what the last check expects: 4097 MB means quality 3 at activation,
  // which differs from the 5 that the third button leaves.
  world.device().system_memory_mb = 4097;
  Menus_Script_Handler& m = open_menu();
  for (const Case c : {Case{1, 1, 0, 0}, Case{2, 3, 0, 0}, Case{3, 5, 0, 1}}) {
    // Vsync is switched on before each press, so the 0 in every row has to come from the button.
    world.device().vsync_count = 1;
    const std::size_t before = clicks();
    press("changeQuality_Settings " + std::to_string(c.choice));
    EXPECT_EQ(world.device().quality_level(), c.quality) << c.choice;
    EXPECT_FALSE(world.device().expensive_changes_applied()) << c.choice;
    EXPECT_EQ(world.device().vsync_count, c.vsync) << c.choice;
    EXPECT_EQ(world.device().anti_aliasing, c.anti_aliasing) << c.choice;
    EXPECT_EQ(clicks(), before + 1) << c.choice;
  }
  // A choice on either side of 1 to 3 still clicks but changes nothing, so quality 5 and
  // anti-aliasing 1 remain from the last valid choice.
  for (int outside : {0, 4}) {
    const std::size_t before = clicks();
    press("changeQuality_Settings " + std::to_string(outside));
    EXPECT_EQ(world.device().quality_level(), 5) << outside;
    EXPECT_EQ(world.device().anti_aliasing, 1) << outside;
    EXPECT_EQ(clicks(), before + 1) << outside;
  }
  // Not stored: activating the menu again applies the memory rule.
  m.game_object().set_active(false);
  // Switching the object off and on runs the activation code again without rebuilding the scene.
  // The player's choice is lost because it is held in the device settings and not in the store.
  m.game_object().set_active(true);
  EXPECT_EQ(world.device().quality_level(), 3);
}

// The rows separate three inputs: the two static flags, the stored mode with its challenge flag,
// and the key left by the gameplay. The mode decides the screen when mode_screen is set. The
// challenge flag adds a screen for modes 0 and -1 but not for 1 or 4, and the gameplay key brings
// the main menu screen in under the level list.
TEST_F(MenuTest, TheScreenIsRestoredFromHowThePlayerArrived) {
  struct Case {
    const char* name;
    bool home, mode_screen;
    int mode;
    const char* challenge;
    bool coming_from_gameplay;
    // Strings are compared in order, so the names must be listed in the order in which
    // shown_screens reports them.
    Strings shown;
  };
  const Case cases[] = {
      {"home", true, false, 0, "no", false, {"main_menu_screen"}},
      {"level mode", false, true, 0, "no", false, {"level_selection"}},
      {"transformation", false, true, 4, "no", false, {"transformation_level_selection"}},
      {"free", false, true, 1, "no", false, {"FreeModeScreen"}},
      {"challenge", false, true, -1, "yes", false, {"ChallengeModeScreen"}},
      // Level mode's screen comes on its own; the challenge flag can add its screen to it.
      {"level mode with the challenge flag", false, true, 0, "yes", false, {"level_selection", "ChallengeModeScreen"}},
      {"transformation with the challenge flag", false, true, 4, "yes", false, {"transformation_level_selection"}},
      {"free with the challenge flag", false, true, 1, "yes", false, {"FreeModeScreen"}},
      {"stunt is never restored", false, true, 2, "no", false, {}},
      {"shoot is never restored", false, true, 3, "no", false, {}},
      {"neither flag", false, false, 0, "no", false, {}},
      {"next level, then back", false, true, 0, "no", true, {"main_menu_screen", "level_selection"}},
      {"home and back from gameplay", true, false, 0, "no", true, {"main_menu_screen"}},
  };
  for (const Case& c : cases) {
    // These flags are static and outlive the scene, so each row sets both before opening its menu,
    // as it does with the stored keys.
    GameConstant::isHomeScreen = c.home;
    GameConstant::isModeScreen = c.mode_screen;
    prefs().set_int("Mode", c.mode);
    prefs().set_string("show_challange_mode", c.challenge);
    if (c.coming_from_gameplay)
      prefs().set_string("Coming_From_GP", "Yes");
    else
      prefs().delete_key("Coming_From_GP");
    Menus_Script_Handler& m = open_menu();
    EXPECT_EQ(shown_screens(m), c.shown) << c.name;
  }
}

TEST_F(MenuTest, TheFirstFrameEmptiesThePlayButtonLight) {
  // The scene is loaded and stepped by hand here, because open_menu would already have run the
  // first frame.
  world.scenes().load(kMenuScene);
  world.step();  // created and enabled
  Menus_Script_Handler& m = *Menus_Script_Handler::msh.get();
  // The light is filled between creation and the first frame. Reading 0 afterwards then shows that
  // the first frame emptied it, not the creation.
  m.PlayButtonLight->set_fill_amount(0.8f);  // as the scene lays it out
  world.step();  // the first frame
  EXPECT_EQ(m.PlayButtonLight->fill_amount(), 0.0f);
}

TEST_F(MenuTest, FirstFrameSwitchesTheListenerBackOnAndAppliesTheSavedVolumes) {
  // As the level outcome leaves it.
  game::set_sound_manager_listener(false);
  // This confirms the starting state. If the listener were already on, the check after opening the
  // menu would prove nothing.
  ASSERT_FALSE(sound->game_object().get<engine::AudioListener>()->enabled());
  prefs().set_float("savedVolume", 0.4f);
  prefs().set_float("savedMusicVolume", 0.25f);

  Menus_Script_Handler& m = open_menu();
  EXPECT_TRUE(sound->game_object().get<engine::AudioListener>()->enabled());
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
  // The music source is on the sound manager's first child, while the listener is on the manager's
  // own object.
  const engine::AudioSource& music = *sound->game_object().child(0)->get<engine::AudioSource>();
  EXPECT_TRUE(music.is_playing());
  EXPECT_EQ(music.clip, sound->mmSound);
  // The saved music volume, not the level a started clip is left at.
  EXPECT_FLOAT_EQ(music.volume, 0.25f);
  // The menu hands its sliders to the sound manager, which outlives single menus. The manager must
  // point at this menu's sliders, and they must already show the saved 0.4 and 0.25.
  EXPECT_EQ(sound->volumeSilder.get(), m.volumeSilder_ref.get());
  EXPECT_EQ(sound->musicSilder.get(), m.musicSilder_ref.get());
  EXPECT_FLOAT_EQ(m.volumeSilder_ref->value(), 0.4f);
  EXPECT_FLOAT_EQ(m.musicSilder_ref->value(), 0.25f);
}

TEST_F(MenuTest, WithoutASoundManagerEveryButtonStillWorks) {
  // The manager is removed before the menu opens, so the first frame's sound setup runs without it
  // as well as the clicks.
  world.destroy_immediate(sound->game_object());
  Menus_Script_Handler& m = open_menu();
  press("playButton");
  EXPECT_TRUE(shown(m.ModeSelectionScreen));
  press("LevelModeActive");
  EXPECT_TRUE(shown(m.level_selection));
}

TEST_F(MenuTest, BackKeyOnTheHomeScreenOnlyWritesItsLogLine) {
  Menus_Script_Handler& m = open_menu();
  const Strings before = shown_screens(m);
  world.device().press_back();
  // The key press is picked up during a frame, so its effect can be read only after this step.
  world.step();
  EXPECT_EQ(shown_screens(m), before);
  EXPECT_EQ(world.log().count("Interstitial Call Sent Now Show Ad = AppExit Interstitial"), 1u);
  EXPECT_FALSE(world.stopped());
}

// What the key does depends on inLevelSelection. While it is set, the key acts like backButton and
// writes no exit line. That also clears the flag, so a second press takes the other path: the
// screens stay and one line is written.
TEST_F(MenuTest, BackKeyInTheLevelSelectionGoesBackToTheModeScreenOnce) {
  Menus_Script_Handler& m = open_menu();
  press("playButton");
  press("LevelModeActive");
  ASSERT_TRUE(m.inLevelSelection);
  world.device().press_back();
  world.step();
  EXPECT_EQ(shown_screens(m), Strings{"ModeSelectionScreen"});
  EXPECT_FALSE(m.inLevelSelection);
  EXPECT_EQ(world.log().count("Interstitial Call Sent Now Show Ad = AppExit Interstitial"), 0u);

  // backButton leaves the flag off, so the key now only writes the line.
  world.device().press_back();
  world.step();
  EXPECT_EQ(shown_screens(m), Strings{"ModeSelectionScreen"});
  EXPECT_EQ(world.log().count("Interstitial Call Sent Now Show Ad = AppExit Interstitial"), 1u);
}

TEST_F(MenuTest, PlayButtonOpensTheModeScreenAndPreparesTheLists) {
  prefs().set_int("Transformation Levels Unlocked", 2);
  prefs().set_int("Stunt Levels Unlocked", 4);
  Menus_Script_Handler& m = open_menu();
  // Both baselines are taken after opening, which asks for ads and sends events of its own.
  const std::size_t menu_ads = ads_asked("Menu");
  const std::size_t sent = events().size();
  press("playButton");

  EXPECT_EQ(shown_screens(m), Strings{"ModeSelectionScreen"});
  EXPECT_TRUE(m.inLevelSelection);
  // No level counter is stored, so the value 1 is the default and not something read back.
  EXPECT_EQ(m.playerPrefUnlockValue, 1);
  EXPECT_EQ(m.playerPrefUnlockValueTransformation, 2);
  EXPECT_EQ(m.playerPrefUnlockValueStunt, 4);
  // The order of the events shows the order of the preparation: the challenge list comes first,
  // then the two lists that share the same text. The stunt counter is read as well, but no stunt
  // event is sent at this point.
  EXPECT_EQ(events(sent), (Strings{"Showing Challenge Level Selection Screen", "Showing Level Selection Screen",
                                   "Showing Level Selection Screen"}));
  EXPECT_EQ(ads_asked("Menu"), menu_ads + 1);
  EXPECT_EQ(facade->getPlaceholder_Inter(), revora::Placeholders::Menu);
  // The checks ran: the first level and the first transformation levels are open.
  EXPECT_TRUE(interactable(m.level[0]));
  // With a transformation counter of 2, indices 0 and 1 are open and index 2 is the first one
  // still locked.
  EXPECT_TRUE(interactable(m.transformationLevels[1]));
  EXPECT_FALSE(interactable(m.transformationLevels[2]));
}

// The list moves left by 300 for each level after the first: level 11 gives 10 * 300 = 3000 and
// level 20 gives 19 * 300 = 5700. A missing counter counts as level 1, so the list stays where it
// was laid out.
TEST_F(MenuTest, LevelListScrollsToTheHighestOpenLevel) {
  struct Case {
    int unlocked;  // 0: never stored
    float x;
  };
  for (const Case c : {Case{0, kListX}, Case{1, kListX}, Case{11, kListX - 3000.0f}, Case{20, kListX - 5700.0f}}) {
    if (c.unlocked)
      prefs().set_int("Levels Unlocked", c.unlocked);
    else
      prefs().delete_key("Levels Unlocked");
    Menus_Script_Handler& m = open_menu();
    press("playButton");
    EXPECT_FLOAT_EQ(m.levelParent->transform().local_position().x, c.x) << c.unlocked;
    EXPECT_EQ(m.levelParent->transform().local_position().y, 0.0f);
  }
}

TEST_F(MenuTest, ModeButtonsWriteTheWayToPlayAndOpenTheirScreen) {
  struct Case {
    const char* call;
    int mode;
    const char* challenge;
    const char* screen;
  };
  const Case cases[] = {
      {"LevelModeActive", 0, "no", "level_selection"},
      {"TransformationModeActive", 4, "no", "transformation_level_selection"},
      {"FreeModeActive", 1, "no", "FreeModeScreen"},
      {"ChallengeModeSelection", -1, "yes", "ChallengeModeSelectionScreen"},
      {"ChallengeModeActive 1", -1, "yes", "ChallengeModeScreen"},
      {"StuntMode", 2, "no", "StuntLevel"},
      {"ShootingModeActive", 3, "no", "shootingLevelSelection"},
  };
  for (const Case& c : cases) {
    // The mode 7 and the word maybe are values that no button writes. A button that left either
    // key alone would therefore be caught, including those that write "no".
    prefs().set_int("Mode", 7);
    prefs().set_string("show_challange_mode", "maybe");
    Menus_Script_Handler& m = open_menu();
    press("playButton");
    const std::size_t before = clicks();
    press(c.call);
    EXPECT_EQ(prefs().get_int("Mode", 99), c.mode) << c.call;
    EXPECT_EQ(prefs().get_string("show_challange_mode"), c.challenge) << c.call;
    // The mode screen stays shown under the screen that opens, so both names are expected.
    EXPECT_EQ(shown_screens(m), (Strings{"ModeSelectionScreen", c.screen})) << c.call;
    EXPECT_EQ(clicks(), before + 1) << c.call;
  }
  EXPECT_EQ(GameConstant::challengeVehicleNo, 1);
}

TEST_F(MenuTest, ChallengeStuntAndShootButtonsAskForTheMenuInterstitialAfterAScaledDelay) {
  for (const char* call : {"ChallengeModeSelection", "StuntMode", "ShootingModeActive"}) {
    open_menu();
    const std::size_t before = ads_asked("Menu");
    press(call);
    // Scaled time: slowed to a tenth, 1.75 s take 17.5 real seconds.
    world.time().set_time_scale(0.1f);
    run_seconds(17.0);
    EXPECT_EQ(ads_asked("Menu"), before) << call;
    run_seconds(1.0);
    EXPECT_EQ(ads_asked("Menu"), before + 1) << call;
    // The world is shared by the three calls, so the clock goes back to normal before the next
    // one.
    world.time().set_time_scale(1.0f);
  }
}

TEST_F(MenuTest, DelayedInterstitialIsDroppedWithTheMenuScene) {
  open_menu();
  press("StuntMode");
  // The count is taken after the press, so it leaves out whatever the button asks for at once.
  // Three seconds at normal speed are well past the 1.75 s delay, and a request that survived the
  // scene change would raise the count.
  const std::size_t before = ads_asked("Menu");
  world.scenes().load(kGameplayScene);
  run_seconds(3.0);
  EXPECT_EQ(ads_asked("Menu"), before);
}

TEST_F(MenuTest, BikeModeShowsTheLoadingScreenAndLoadsTheGameplayTwoRealSecondsLater) {
  prefs().set_string("Coming_From_GP", "Yes");
  Menus_Script_Handler& m = open_menu();
  // FreeModeActive writes the mode 1 that is checked below; BikeMode adds the vehicle mode 0 to
  // it.
  press("FreeModeActive");
  press("BikeMode");
  EXPECT_EQ(prefs().get_int("Mode", 99), 1);
  EXPECT_EQ(prefs().get_int("VehicleMode", 99), 0);
  EXPECT_TRUE(shown(m.loadingScreenObject));
  EXPECT_TRUE(world.log().has("Banner Call Sent Now Show Ad = Banner"));

  // At half speed the two clocks drift apart. The load is due after 2 real seconds, when the
  // overlay has used up just 1 of its 2 scaled seconds, so the player still sees the overlay when
  // the scene changes.
  world.time().set_time_scale(0.5f);  // the overlay waits in scaled time, the load in real time
  run_seconds(1.9);
  EXPECT_EQ(world.scenes().active_index(), kMenuScene);
  EXPECT_TRUE(shown(m.loadingScreenObject));
  run_seconds(0.2);
  EXPECT_EQ(world.scenes().active_index(), kGameplayScene);
  EXPECT_NE(world.find("GameplayScene"), nullptr);
}

TEST_F(MenuTest, LoadingScreenDisplayHidesAfterTwoScaledSecondsAndClearsComingFromGameplay) {
  prefs().set_string("Coming_From_GP", "Yes");
  Menus_Script_Handler& m = open_menu();
  press("loadScreenDisplay");
  EXPECT_TRUE(shown(m.loadingScreenObject));
  world.time().set_time_scale(0.5f);  // scaled time: 2 s take 4 real seconds
  // At half speed 3.9 real seconds are 1.95 scaled ones, just short of the 2 s. The next 0.2 s
  // bring the total to 2.05. The key must survive until the overlay hides, since both happen at
  // the end of the wait.
  run_seconds(3.9);
  EXPECT_TRUE(shown(m.loadingScreenObject));
  EXPECT_TRUE(prefs().has_key("Coming_From_GP"));
  run_seconds(0.2);
  EXPECT_FALSE(shown(m.loadingScreenObject));
  EXPECT_FALSE(prefs().has_key("Coming_From_GP"));
}

// PlaneMode writes the vehicle mode and leaves the mode alone. In the first row FreeModeActive
// turns the stored 0 into 1, and in the second nothing is pressed before it, so the 2 stays as
// stored.
TEST_F(MenuTest, PlaneModeKeepsTheStoredModeAndLoadsAtOnce) {
  struct Case {
    const char* before;  // the button pressed first, if any
    int stored_mode;
    int mode_after;
  };
  for (const Case c : {Case{"FreeModeActive", 0, 1}, Case{nullptr, 2, 2}}) {
    prefs().set_int("Mode", c.stored_mode);
    // VehicleMode starts at the bike's value, so finding 1 shows that this press wrote it.
    prefs().set_int("VehicleMode", 0);
    open_menu();
    if (c.before) press(c.before);
    press("PlaneMode");
    EXPECT_EQ(prefs().get_int("Mode", 99), c.mode_after);
    EXPECT_EQ(prefs().get_int("VehicleMode", 99), 1);
    // One frame is enough here, in contrast to the two seconds that BikeMode waits.
    world.step();
    EXPECT_EQ(world.scenes().active_index(), kGameplayScene);
  }
}

TEST_F(MenuTest, ModeBackButtonGoesHomeAndRestartsTheHomeAnimation) {
  Menus_Script_Handler& m = open_menu();
  press("playButton");
  press("FreeModeActive");
  // The logo is put at full size by hand, so the 0 after the next frame must come from the
  // animation starting over.
  m.MMLogo->transform().set_local_scale(engine::Vector3(1.0f));
  press("ModeBackButton");
  EXPECT_EQ(shown_screens(m), Strings{"main_menu_screen"});
  EXPECT_FALSE(m.inLevelSelection);

  world.step();
  EXPECT_FLOAT_EQ(m.MMLogo->transform().local_scale().x, 0.0f);
  EXPECT_LT(m.PlayButtonLight->fill_amount(), 0.1f);
  // The logo waits 0.7 s before it grows. After one frame and 0.6 s it is still at 0, and 1.2 s
  // later, at about 1.8 s in all, it has settled at 0.75 and the three side lights are full.
  run_seconds(0.6);
  EXPECT_FLOAT_EQ(m.MMLogo->transform().local_scale().x, 0.0f);  // still waiting for its 0.7 s
  run_seconds(1.2);
  EXPECT_FLOAT_EQ(m.MMLogo->transform().local_scale().x, 0.75f);
  EXPECT_FLOAT_EQ(m.MMButtonsLight->fill_amount(), 1.0f);
  EXPECT_FLOAT_EQ(m.LeftLight->fill_amount(), 1.0f);
  EXPECT_FLOAT_EQ(m.RightLight->fill_amount(), 1.0f);
  // The play light fills again and again from empty.
  EXPECT_LT(m.PlayButtonLight->fill_amount(), 1.0f);

  // Back again: the play light's loop stops and it starts from empty.
  press("playButton");
  press("ModeBackButton");
  EXPECT_EQ(m.PlayButtonLight->fill_amount(), 0.0f);
  // The old loop must be stopped before the new one starts. Otherwise two tweens would drive the
  // same fill, and their number would grow with each return to the home screen.
  EXPECT_EQ(world.tweens().count(*m.PlayButtonLight), 1);
}

TEST_F(MenuTest, BackButtonReturnsToTheModeScreenAndClearsComingFromGameplay) {
  prefs().set_string("Coming_From_GP", "Yes");
  Menus_Script_Handler& m = open_menu();
  press("playButton");
  // Every screen is opened on top of the others without going back, so that one backButton has to
  // close them all. It hides the level, transformation, free, shooting and challenge selection
  // screens, and the mode screen remains with the two named below.
  for (const char* call : {"LevelModeActive", "TransformationModeActive", "FreeModeActive", "ShootingModeActive",
                           "ChallengeModeSelection"})
    press(call);
  press("StuntMode");
  press("ChallengeModeActive 0");
  press("backButton");
  // The stunt and challenge level screens are left as they are.
  EXPECT_EQ(shown_screens(m), (Strings{"ModeSelectionScreen", "ChallengeModeScreen", "StuntLevel"}));
  EXPECT_FALSE(m.inLevelSelection);
  EXPECT_FALSE(prefs().has_key("Coming_From_GP"));
}

TEST_F(MenuTest, GarageAndGunBackButtonsReturnToTheMenuWithoutAClick) {
  Menus_Script_Handler& m = open_menu();
  for (const char* call : {"SelectionBack", "GunSelectionBack"}) {
    // The garage state is set up by hand on each pass, because the first call puts the menu back
    // and the second has to start from the same hidden canvas and raised overlay.
    m.MainMenuCanvas->set_active(false);
    m.MainMenuCamera->set_active(false);
    m.SelectionMenu->set_active(true);
    m.SelectionCamera->set_active(true);
    m.GunSelectionScreen->set_active(true);
    m.loadingScreenObject->set_active(true);  // raised by the stunt level that opened the garage
    const std::size_t before = clicks();
    // The operation is called through the menu's registered target, by name, which is also how the
    // garage reaches the menu.
    engine::Target::of(m)->call(call);
    EXPECT_FALSE(shown(m.loadingScreenObject)) << call << ": the overlay would cover the menu";
    EXPECT_TRUE(shown(m.MainMenuCanvas)) << call;
    EXPECT_TRUE(shown(m.MainMenuCamera)) << call;
    EXPECT_FALSE(shown(m.SelectionCamera)) << call;
    EXPECT_EQ(clicks(), before) << call;
  }
  // The gun screen is checked once after the loop, when GunSelectionBack has been the last call to
  // run.
  EXPECT_FALSE(shown(m.GunSelectionScreen));
}

TEST_F(MenuTest, DialogButtonsShowAndHideTheirDialog) {
  Menus_Script_Handler& m = open_menu();
  struct Case {
    const char* op;
    const engine::Ref<GameObject>* dialog;
  };
  // The table points straight at this menu's fields, so it is built after open_menu and must not
  // be used with another menu.
  for (const Case c : {Case{"aboutUsDialoug", &m.aboutUs_Dialoug}, Case{"settingsDialoug", &m.settings_Dialoug},
                       Case{"OpenStore", &m.store}}) {
    press(std::string(c.op) + " true");
    EXPECT_TRUE(shown(*c.dialog)) << c.op;
    press(std::string(c.op) + " false");
    EXPECT_FALSE(shown(*c.dialog)) << c.op;
  }
}

TEST_F(MenuTest, LinksOpenTheConfiguredAddresses) {
  // The setting is in place before the scene loads, and the menu's own twitterLink is set while it
  // is built. The expected list thus covers three sources: an address from the settings, one on
  // the menu itself, and the defaults for the rest.
  engine::Settings::of(world).set("facebook_url", "https://example.com/fb-from-settings");
  world.scenes().add("MenuWithOwnLink", [this](World& w) { build_menu(w, sizes).twitterLink = "https://example.com/own"; });
  world.scenes().load("MenuWithOwnLink");
  world.run_frames(2);
  const std::size_t sent = events().size();
  for (const char* call : {"privacyButton_Click", "rateUSButton", "moreAppsButton", "visitFacebook", "visitYoutube",
                           "visitTwitter", "visitGooglePlus"})
    press(call);
  // Addresses are compared in order, so this list has to follow the order of the calls above.
  EXPECT_EQ(world.device().opened_urls(),
            (Strings{"https://example.com/torquebound/privacy", "https://example.com/torquebound/store",
                     "https://example.com/torquebound/developer", "https://example.com/fb-from-settings",
                     "https://example.com/torquebound/social/youtube", "https://example.com/own",
                     "https://example.com/torquebound/social/google-plus"}));
  // The rate and more-apps buttons send the same event.
  EXPECT_EQ(events(sent), (Strings{"User Rated from Main Menu Button", "User Rated from Main Menu Button"}));
}

TEST_F(MenuTest, ALinkWithoutAnAddressOpensNothing) {
  engine::Settings::of(world).set("store_page_url", "");
  open_menu();
  press("rateUSButton");
  EXPECT_TRUE(world.device().opened_urls().empty());
  EXPECT_TRUE(world.log().contains("no address for the store page"));
}

TEST_F(MenuTest, LockButtonsShowTheirExplanationForThreeRealSeconds) {
  Menus_Script_Handler& m = open_menu();
  struct Case {
    const char* op;
    const engine::Ref<GameObject>* message;
  };
  for (const Case c : {Case{"ParkingLockClick", &m.parkingModeMessage}, Case{"CarLockClick", &m.carModeMessage}}) {
    const std::size_t before = clicks();
    press(c.op);
    EXPECT_TRUE(shown(*c.message)) << c.op;
    EXPECT_EQ(clicks(), before) << c.op;
    // With the game clock stopped, a message timed in scaled seconds would stay up for good. It
    // must still be shown at 2.9 real seconds and gone at 3.1.
    world.time().set_time_scale(0.0f);
    run_seconds(2.9);
    EXPECT_TRUE(shown(*c.message)) << c.op;
    run_seconds(0.2);
    EXPECT_FALSE(shown(*c.message)) << c.op;
    world.time().set_time_scale(1.0f);
  }
}

TEST_F(MenuTest, RewardedVideoUnlocksALevelAndAStuntLevel) {
  // Level mode complete already, the stunt list not: both counters rise all the same.
  prefs().set_int("Levels Unlocked", 20);
  prefs().set_int("Stunt Levels Unlocked", 3);
  // The level check that follows the reward sees a counter above the mode threshold. Marking the
  // announcement as already made keeps that popup out of this test.
  prefs().set_int("ParkF", 1);
  Menus_Script_Handler& m = open_menu();
  // The level list is already complete, yet the button is still shown, because opening the menu
  // alone does not run the level selection's initialisation that hides it.
  ASSERT_TRUE(shown(m.rewardedAdsButton));
  press("showRewardedVideoAds");
  EXPECT_EQ(facade->getPlaceholder_RV(), revora::Placeholders::Menu);
  EXPECT_TRUE(game::MyStoreHandler::myStoreInstance->inMyStoreRewardedAds);
  // The ad finishes after some frames, so the test waits for the stunt counter to change and then
  // gives the rest of the reward half a second to complete.
  ASSERT_TRUE(world.run_until([&] { return prefs().get_int("Stunt Levels Unlocked", 0) != 3; }, 60));
  run_seconds(0.5);

  // The counter goes past the twenty buttons without being cut back. The event names level 21, and
  // the list shows its last button as current.
  EXPECT_EQ(prefs().get_int("Levels Unlocked", 0), 21);
  EXPECT_EQ(prefs().get_int("Stunt Levels Unlocked", 0), 4);
  const Strings sent = events();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "User Unlocked Level No 21 from Rewarded Ad"), 1);
  // One complete list is enough to hide the button: the level counter is past its end, while the
  // stunt list, at 4 of 10, is not.
  EXPECT_FALSE(shown(m.rewardedAdsButton));
  // The level check ran: every level button open, the last one current.
  EXPECT_EQ(m.playerPrefUnlockValue, 21);
  EXPECT_TRUE(child(m.level.back(), 2).active_self());
}

TEST_F(MenuTest, RewardedUnlockKeepsItsButtonWhileBothListsHaveLockedLevels) {
  Menus_Script_Handler& m = open_menu();
  // The completion handler is called directly, without an ad. Neither counter is stored, so each
  // is read as 1 and rises to 2.
  m.RewardedVideoComplete();
  EXPECT_EQ(prefs().get_int("Levels Unlocked", 0), 2);
  EXPECT_EQ(prefs().get_int("Stunt Levels Unlocked", 0), 2);
  EXPECT_TRUE(shown(m.rewardedAdsButton));
  EXPECT_TRUE(interactable(m.level[1]));
  // The check runs again after the unlock and moves the marker from the first level to the second,
  // leaving no marker behind.
  EXPECT_TRUE(child(m.level[1], 2).active_self());
  EXPECT_FALSE(child(m.level[0], 2).active_self());
}

// Operations are found by the text of their names, so a renamed method must keep its registered
// name, odd spelling included, or the buttons that use it stop working. The test needs the type
// information alone, hence TEST without the scene fixture. It reports missing names but not
// additional ones.
TEST(MenuRegistry, EveryOperationIsRegisteredByItsExactName) {
  using engine::ArgKind;
  struct Op {
    const char* name;
    ArgKind arg;
  };
  const Op ops[] = {
      {"playButton", ArgKind::None},
      {"LevelModeActive", ArgKind::None},
      {"TransformationModeActive", ArgKind::None},
      {"FreeModeActive", ArgKind::None},
      {"ChallengeModeSelection", ArgKind::None},
      {"ChallengeModeActive", ArgKind::Int},
      {"StuntMode", ArgKind::None},
      {"ShootingModeActive", ArgKind::None},
      {"BikeMode", ArgKind::None},
      {"PlaneMode", ArgKind::None},
      {"ModeBackButton", ArgKind::None},
      {"backButton", ArgKind::None},
      {"SelectionBack", ArgKind::None},
      {"GunSelectionBack", ArgKind::None},
      {"aboutUsDialoug", ArgKind::Bool},
      {"settingsDialoug", ArgKind::Bool},
      {"OpenStore", ArgKind::Bool},
      {"changeQuality_Settings", ArgKind::Int},
      {"showRewardedVideoAds", ArgKind::None},
      {"privacyButton_Click", ArgKind::None},
      {"rateUSButton", ArgKind::None},
      {"moreAppsButton", ArgKind::None},
      {"visitFacebook", ArgKind::None},
      {"visitYoutube", ArgKind::None},
      {"visitTwitter", ArgKind::None},
      {"visitGooglePlus", ArgKind::None},
      {"ParkingLockClick", ArgKind::None},
      {"CarLockClick", ArgKind::None},
      {"MainMenu", ArgKind::None},
      {"DelayInterAd", ArgKind::None},
      {"showMainMenuAds", ArgKind::None},
      {"loadScreenDisplay", ArgKind::None},
      {"level_selection_initaliztion", ArgKind::None},
      {"level_selection_initializtion_transformation", ArgKind::None},
      {"level_selection_initaliztion_Challenge", ArgKind::None},
      {"level_selection_initaliztion_STUNT", ArgKind::None},
      {"levelSelectionInitializationShoot", ArgKind::None},
      {"levelCheck", ArgKind::None},
      {"TransformationLevelCheck", ArgKind::None},
      {"levelCheck_Challenge", ArgKind::None},
      {"levelCheckStunt", ArgKind::None},
      {"levelCheckShoot", ArgKind::None},
      {"PlayLevel", ArgKind::Int},
      {"PlayLevelTransformation", ArgKind::Int},
      {"PlayLevel_challenge", ArgKind::Int},
      {"PlayLevelSTUNT", ArgKind::Int},
      {"PlayLevelShoot", ArgKind::Int},
  };
  const engine::TypeInfo* type = engine::Registry::get().find("Menus_Script_Handler");
  // The pointer is used in every pass of the loop below, so a missing type has to end the test
  // here.
  ASSERT_NE(type, nullptr);
  for (const Op& op : ops) {
    const engine::OperationInfo* info = type->operation(op.name);
    ASSERT_NE(info, nullptr) << op.name;
    // The argument kind decides how the text after an operation's name is read, as in "PlayLevel
    // 4" or "OpenStore true", so it is checked along with the name.
    EXPECT_EQ(info->arg, op.arg) << op.name;
  }
  // Fields the garage reaches the menu through, and a level list.
  for (const char* field : {"loadingScreenObject", "inLevelSelection", "level", "ScrolViewInitPosX"})
    EXPECT_NE(type->field(field), nullptr) << field;
}

}  // namespace
}  // namespace menu_test
