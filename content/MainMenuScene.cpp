#include "content/MainMenuScene.h"

#include <string>

#include "content/GarageScreens.h"
#include "content/MenuData.h"
#include "content/SceneKit.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/Menus_Script_Handler.h"
#include "frontend/MyStoreHandler.h"
#include "frontend/SoundManagerBuilder.h"
#include "frontend/TimedUnlock.h"

namespace content {

namespace {

using engine::GameObject;
using engine::World;
using game::Menus_Script_Handler;
using kit::button;
using kit::hidden;
using kit::shown;

constexpr const char* kMenu = "Menus_Script_Handler.";

std::string menu(std::string_view op) { return kMenu + std::string(op); }

// Level, transformation and challenge buttons: open face, lock icon, current marker; locked.
GameObject& plain_level_button(World& w, GameObject& parent, std::string name, GameObject& controller,
                               const std::string& call) {
  engine::Button& b = button(w, std::move(name), &parent, controller, {call});
  b.interactable = false;
  GameObject& o = b.game_object();
  hidden(w, "Face", &o);
  shown(w, "Lock", &o);
  hidden(w, "Marker", &o);
  return o;
}

// Stunt and shoot buttons: lock icon, holder (with the current highlight), marker, passed
// badge, ring. Stunt buttons open when their level does; the shoot check leaves the
// interactable flag to the scene, so shoot buttons are laid out pressable.
GameObject& animated_level_button(World& w, GameObject& parent, std::string name, GameObject& controller,
                                  const std::string& call, bool interactable) {
  engine::Button& b = button(w, std::move(name), &parent, controller, {call});
  b.interactable = interactable;
  GameObject& o = b.game_object();
  shown(w, "Lock", &o);
  GameObject& holder = hidden(w, "Holder", &o);
  hidden(w, "Highlight", &holder);
  GameObject& marker = hidden(w, "Marker", &o);
  marker.transform().set_local_position({0.0f, 40.0f, 0.0f});
  hidden(w, "Passed", &o);
  kit::image(w, "Ring", &o, 0.0f).game_object().set_active(false);
  return o;
}

// A button that progress unlocks: two lock decorations (the first answers a press with the
// explanation of the lock), then its label.
GameObject& lockable_button(World& w, std::string name, GameObject& parent, GameObject& controller,
                            const std::string& call, const std::string& lock_call) {
  engine::Button& b = button(w, std::move(name), &parent, controller, {call});
  b.interactable = false;
  GameObject& o = b.game_object();
  button(w, "Lock", &o, controller, {lock_call});
  shown(w, "Chain", &o);
  kit::text(w, "Label", &o);
  return o;
}

// An announcement or explanation, hidden, with a button that closes it.
GameObject& message(World& w, std::string name, GameObject& parent, std::string text) {
  GameObject& o = hidden(w, std::move(name), &parent);
  kit::text(w, "Text", &o, std::move(text));
  button(w, "Close", &o, o, {"GameObject.set_active false"});
  return o;
}

GameObject& camera(World& w, std::string name, bool on) {
  GameObject& o = on ? shown(w, std::move(name), nullptr) : hidden(w, std::move(name), nullptr);
  o.add<engine::Camera>();
  return o;
}

void home_screen(World& w, Menus_Script_Handler& m, GameObject& canvas, GameObject& c) {
  GameObject& home = hidden(w, "main_menu_screen", &canvas);
  m.main_menu_screen = &home;
  m.Coins = &kit::text(w, "Coins", &home);
  m.MMButtonsLight = &kit::image(w, "MMButtonsLight", &home, 0.0f);
  m.PlayButtonLight = &kit::image(w, "PlayButtonLight", &home, 0.0f);
  m.LeftLight = &kit::image(w, "LeftLight", &home, 0.0f);
  m.RightLight = &kit::image(w, "RightLight", &home, 0.0f);
  m.MMLogo = &kit::image(w, "MMLogo", &home);
  button(w, "playButton", &home, c, {menu("playButton")});
  button(w, "SettingsButton", &home, c, {menu("settingsDialoug true")});
  button(w, "AboutButton", &home, c, {menu("aboutUsDialoug true")});
  button(w, "StoreButton", &home, c, {menu("OpenStore true")});
  button(w, "rateUSButton", &home, c, {menu("rateUSButton")});
  button(w, "moreAppsButton", &home, c, {menu("moreAppsButton")});
  button(w, "privacyButton_Click", &home, c, {menu("privacyButton_Click")});
}

void mode_screen(World& w, Menus_Script_Handler& m, GameObject& canvas, GameObject& c) {
  GameObject& mode = hidden(w, "ModeSelectionScreen", &canvas);
  m.ModeSelectionScreen = &mode;
  // The mode cards, in the order they are dealt onto the screen.
  button(w, "arenaMod", &mode, c, {menu("ShootingModeActive"), menu("levelSelectionInitializationShoot")});
  button(w, "whirlpoolMod", &mode, c, {menu("TransformationModeActive")});
  button(w, "stuntMod", &mode, c, {menu("StuntMode"), menu("level_selection_initaliztion_STUNT")});
  button(w, "raceMod", &mode, c, {menu("LevelModeActive")});
  button(w, "freeMod", &mode, c, {menu("FreeModeActive")});
  m.levelChalange_Parent =
      &lockable_button(w, "levelChalange_Parent", mode, c, menu("ChallengeModeSelection"), menu("ParkingLockClick"));
  m.rewardedAdsButton = &button(w, "rewardedAdsButton", &mode, c, {menu("showRewardedVideoAds")}).game_object();
  button(w, "ModeBackButton", &mode, c, {menu("ModeBackButton")});
}

void level_screens(World& w, Menus_Script_Handler& m, const MenuData& data, GameObject& canvas, GameObject& c) {
  GameObject& levels = hidden(w, "level_selection", &canvas);
  m.level_selection = &levels;
  GameObject& level_parent = shown(w, "levelParent", &levels);
  level_parent.transform().set_local_position({data.level_list_x, 0.0f, 0.0f});
  m.levelParent = &level_parent;
  for (std::size_t k = 0; k < data.levels; ++k)
    plain_level_button(w, level_parent, kit::entry("level", k), c, menu("PlayLevel " + std::to_string(k + 1)));
  button(w, "backButton", &levels, c, {menu("backButton")});

  GameObject& transformation = hidden(w, "transformation_level_selection", &canvas);
  m.transformation_level_selection = &transformation;
  GameObject& transformation_parent = shown(w, "transformationLevelsParent", &transformation);
  m.transformationLevelsParent = &transformation_parent;
  for (std::size_t k = 0; k < data.transformation_levels; ++k)
    plain_level_button(w, transformation_parent, kit::entry("transformationLevels", k), c,
                       menu("PlayLevelTransformation " + std::to_string(k + 1)));
  button(w, "backButton", &transformation, c, {menu("backButton")});

  GameObject& free = hidden(w, "FreeModeScreen", &canvas);
  m.FreeModeScreen = &free;
  button(w, "BikeMode", &free, c, {menu("BikeMode")});
  // The plane start opens ten minutes after the screen is first shown.
  engine::Button& plane = button(w, "normalButton", &free, c, {menu("PlaneMode")});
  GameObject& timer = shown(w, "TimedUnlock", &free);
  auto& unlock = timer.add<game::TimedUnlock>();
  unlock.minutesToUnlock = data.timed_unlock_minutes;
  unlock.normalButton = &plane;
  unlock.timerTextComponent = &kit::text(w, "timerTextComponent", &timer);
  button(w, "backButton", &free, c, {menu("backButton")});

  GameObject& challenge_types = hidden(w, "ChallengeModeSelectionScreen", &canvas);
  m.ChallengeModeSelectionScreen = &challenge_types;
  // Challenge vehicle 0 is the car, 1 the motorbike.
  m.ChallengeCarMode =
      &lockable_button(w, "ChallengeCarMode", challenge_types, c, menu("ChallengeModeActive 0"), menu("CarLockClick"));
  button(w, "ChallengeBikeMode", &challenge_types, c, {menu("ChallengeModeActive 1")});
  button(w, "backButton", &challenge_types, c, {menu("backButton")});

  GameObject& challenges = hidden(w, "ChallengeModeScreen", &canvas);
  m.ChallengeModeScreen = &challenges;
  for (std::size_t k = 0; k < data.challenges; ++k)
    m.level_challenge.emplace_back(&plain_level_button(w, challenges, kit::entry("level_challenge", k), c,
                                                       menu("PlayLevel_challenge " + std::to_string(k + 1))));
  button(w, "backButton", &challenges, c, {menu("backButton")});

  GameObject& stunt = hidden(w, "StuntLevel", &canvas);
  m.StuntLevel = &stunt;
  for (std::size_t k = 0; k < data.stunt_levels; ++k)
    m.levelsStunt.emplace_back(&animated_level_button(w, stunt, kit::entry("levelsStunt", k), c,
                                                      menu("PlayLevelSTUNT " + std::to_string(k + 1)), false));
  button(w, "backButton", &stunt, c, {menu("backButton")});

  GameObject& shoot = hidden(w, "shootingLevelSelection", &canvas);
  m.shootingLevelSelection = &shoot;
  for (std::size_t k = 0; k < data.shoot_levels; ++k)
    m.shootingLevels.emplace_back(&animated_level_button(w, shoot, kit::entry("shootingLevels", k), c,
                                                         menu("PlayLevelShoot " + std::to_string(k + 1)), true));
  button(w, "backButton", &shoot, c, {menu("backButton")});
}

void dialogs(World& w, Menus_Script_Handler& m, const MenuData& data, GameObject& canvas, GameObject& c,
             GameObject& store_target) {
  GameObject& about = hidden(w, "aboutUs_Dialoug", &canvas);
  m.aboutUs_Dialoug = &about;
  m.aboutUs_text = data.aboutUs_text;
  m.aboutUs_Text_UI = &kit::text(w, "aboutUs_Text_UI", &about);
  m.showSocialMediaButtons = data.showSocialMediaButtons;
  const char* social[] = {"visitFacebook", "visitYoutube", "visitTwitter", "visitGooglePlus"};
  for (std::size_t i = 0; i < std::size(social); ++i)
    m.aboutUsDialoug_InteractiveButtons.emplace_back(
        &button(w, kit::entry("aboutUsDialoug_InteractiveButtons", i), &about, c, {menu(social[i])}).game_object());
  button(w, "CloseAbout", &about, c, {menu("aboutUsDialoug false")});

  GameObject& settings = hidden(w, "settings_Dialoug", &canvas);
  m.settings_Dialoug = &settings;
  auto& volume = w.create("volumeSilder_ref", &settings).add<engine::Slider>();
  auto& music = w.create("musicSilder_ref", &settings).add<engine::Slider>();
  volume.set_value_silently(1.0f);
  music.set_value_silently(1.0f);
  game::bind_volume_sliders(volume, music);
  m.volumeSilder_ref = &volume;
  m.musicSilder_ref = &music;
  button(w, "QualityLow", &settings, c, {menu("changeQuality_Settings 1")});
  button(w, "QualityMedium", &settings, c, {menu("changeQuality_Settings 2")});
  button(w, "QualityHigh", &settings, c, {menu("changeQuality_Settings 3")});
  button(w, "CloseSettings", &settings, c, {menu("settingsDialoug false")});

  GameObject& store = hidden(w, "store", &canvas);
  m.store = &store;
  button(w, "StoreVideo", &store, store_target, {"MyStoreHandler.showRewardedVideoAds"});
  engine::Button& close = button(w, "CloseStore", &store, c, {menu("OpenStore false")});
  engine::bind(close, store_target, "MyStoreHandler.disableStore");

  m.parkingModeMessage = &message(w, "parkingModeMessage", canvas, "Open six levels to unlock the parking challenges.");
  m.carModeMessage = &message(w, "carModeMessage", canvas, "Open six challenges to unlock the car challenges.");
  m.ParkingModeUnlocked = &message(w, "ParkingModeUnlocked", canvas, "Parking challenges unlocked!");
  m.CarModeUnlocked = &message(w, "CarModeUnlocked", canvas, "Car challenges unlocked!");
}

// The store lives for the whole run: on a later visit the scene's own copy removes itself, so
// the store screen's buttons are bound to the store that is live.
GameObject& build_store(World& w, const MenuData& data) {
  GameObject& o = w.create("MyStore");
  auto& store = o.add<game::MyStoreHandler>();
  store.videoReward = data.videoReward;
  store.costOfProduct = data.costOfProduct;
  store.totalRewardsPerLevel = data.totalRewardsPerLevel;
  if (game::MyStoreHandler* live = game::MyStoreHandler::myStoreInstance.get()) return live->game_object();
  return o;
}

}  // namespace

void build_main_menu_scene(World& w) {
  const MenuData data = read_menu_data(w);
  game::build_sound_manager(w);
  GameObject& store_target = build_store(w, data);

  GameObject& controller = w.create("MenuController");
  auto& m = controller.add<Menus_Script_Handler>();
  GameObject& canvas = w.create("MainMenuCanvas");
  m.MainMenuCanvas = &canvas;
  m.MainMenuCamera = &camera(w, "MainMenuCamera", true);
  m.SelectionCamera = &camera(w, "SelectionCamera", false);
  // Outside the canvas: the garage and the gun screen show it while the canvas is hidden.
  m.loadingScreenObject = &hidden(w, "loadingScreenObject", nullptr);

  home_screen(w, m, canvas, controller);
  mode_screen(w, m, canvas, controller);
  level_screens(w, m, data, canvas, controller);
  dialogs(w, m, data, canvas, controller, store_target);

  ShelfObjects shelf{*m.loadingScreenObject, *m.SelectionCamera, controller};
  GameObject& guns = build_gun_screen(w, data, shelf);
  m.GunSelectionScreen = &guns;
  m.SelectionMenu = &build_garage(w, data, shelf, guns);
  build_showroom(w, data);
}

}  // namespace content
