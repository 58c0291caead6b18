#include "content/MainMenuScene.h"

#include <string>

#include "content/GarageScreens.h"
#include "content/MenuData.h"
#include "content/SceneKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frontend/Menus_Script_Handler.h"
#include "frontend/MyStoreHandler.h"
#include "frontend/SoundManagerBuilder.h"
#include "frontend/TimedUnlock.h"
#include "frontend/menuanim/AnimationChanger.h"
#include "frontend/menuanim/AnimationHandler.h"
#include "frontend/splash/LoadingAd.h"
#include "frontend/tweens/BlinkingTweener.h"
#include "frontend/tweens/HeartTweener.h"
#include "frontend/tweens/PathTweener.h"
#include "frontend/tweens/RectTweener.h"
#include "frontend/tweens/ScaleTween.h"
#include "frontend/tweens/SpriteAnimationManager.h"
#include "frontend/tweens/TransformTweener.h"
#include "frontend/tweens/TweenManager.h"
#include "frontend/tweens/Vibrator.h"
#include "frontend/tweens/btnShine.h"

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

// A dialog or panel that pops in from nothing each time it opens (real time, so a paused game
// still shows it).
void pop_in(GameObject& o, float seconds = 0.3f) {
  o.add<engine::RectTransform>();
  auto& t = o.add<game::TweenLibraries::RectTweener>();
  t.tweenType = game::TweenLibraries::TweenType::Scale;
  t.startVector = engine::Vector3{0.0f};
  t.endVector = engine::Vector3{1.0f};
  t.duration = seconds;
  t.ease = engine::Ease::OutBack;
}

// An animated figure that takes its pose when it appears.
GameObject& figure(World& w, std::string name, GameObject& parent, bool game::AnimationChanger::*pose) {
  GameObject& o = w.create(std::move(name), &parent);
  o.add<engine::Animator>();
  auto& changer = o.add<game::AnimationChanger>();
  changer.*pose = true;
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
  // The play button deals the mode cards onto the screen it opens.
  engine::Button& play = button(w, "playButton", &home, c, {menu("playButton")});
  engine::bind(play, c, "AnimationHandler.ModsSelectionAnimation");
  GameObject& shine = w.create("Shine", &play.game_object());
  shine.add<engine::RectTransform>();
  auto& sweep = shine.add<game::Vovedo::btnShine>();
  sweep.isX = true;
  sweep.startX = -200.0f;
  sweep.endX = 200.0f;
  engine::Button& settings = button(w, "SettingsButton", &home, c, {menu("settingsDialoug true")});
  GameObject& gear = w.create("Gear", &settings.game_object());
  auto& turn = gear.add<game::TweenLibraries::TransformTweener>();
  turn.tweenType = game::TweenLibraries::TweenType::Rotation;
  turn.endVector = engine::Vector3{0.0f, 0.0f, -360.0f};
  turn.duration = 4.0f;
  turn.isLoop = true;
  figure(w, "MenuSoldier", home, &game::AnimationChanger::gunIdle);
  // A car crossing the back of the home screen.
  GameObject& car = w.create("MenuBackdropCar", &home);
  auto& path = car.add<game::PathTweener>();
  path.tweenDuration = 3.0f;
  const float stops[][3] = {{-12.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 24.0f}, {12.0f, 0.0f, 20.0f}};
  for (std::size_t i = 0; i < std::size(stops); ++i) {
    GameObject& stop = w.create(kit::entry("pathTransforms", i), &home);
    stop.transform().set_local_position({stops[i][0], stops[i][1], stops[i][2]});
    path.pathTransforms.emplace_back(&stop);
  }
  button(w, "AboutButton", &home, c, {menu("aboutUsDialoug true")});
  button(w, "StoreButton", &home, c, {menu("OpenStore true")});
  button(w, "rateUSButton", &home, c, {menu("rateUSButton")});
  button(w, "moreAppsButton", &home, c, {menu("moreAppsButton")});
  button(w, "privacyButton_Click", &home, c, {menu("privacyButton_Click")});
}

void mode_screen(World& w, Menus_Script_Handler& m, GameObject& canvas, GameObject& c) {
  GameObject& mode = hidden(w, "ModeSelectionScreen", &canvas);
  m.ModeSelectionScreen = &mode;
  // The mode cards, in the order they are dealt onto the screen; the handler on the controller
  // deals them and owns the card sound.
  auto& dealer = *c.get<game::AnimationHandler>();
  const auto card = [&](const char* name, std::initializer_list<std::string_view> calls) {
    GameObject& o = w.create(name, &mode);
    kit::make_button(o, c, calls);
    return engine::Ref<engine::RectTransform>(o.add<engine::RectTransform>());
  };
  dealer.arenaMod = card("arenaMod", {"Menus_Script_Handler.ShootingModeActive",
                                      "Menus_Script_Handler.levelSelectionInitializationShoot"});
  dealer.whirlpoolMod = card("whirlpoolMod", {"Menus_Script_Handler.TransformationModeActive"});
  dealer.stuntMod =
      card("stuntMod", {"Menus_Script_Handler.StuntMode", "Menus_Script_Handler.level_selection_initaliztion_STUNT"});
  dealer.raceMod = card("raceMod", {"Menus_Script_Handler.LevelModeActive"});
  dealer.freeMod = card("freeMod", {"Menus_Script_Handler.FreeModeActive"});
  GameObject& sound = w.create("modCardsSound", &mode);
  auto& source = sound.add<engine::AudioSource>();
  source.clip = engine::make_clip("modCardsSound", 0.3f);
  dealer.modCardsSound = &source;
  // The screen's title slides down with the card sound.
  GameObject& title = w.create("ModeTitle", &mode);
  title.add<engine::RectTransform>();
  auto& slide = title.add<game::Vovedo::TweenManager>();
  slide.startY = 300.0f;
  slide.endY = 0.0f;
  m.levelChalange_Parent =
      &lockable_button(w, "levelChalange_Parent", mode, c, menu("ChallengeModeSelection"), menu("ParkingLockClick"));
  m.rewardedAdsButton = &button(w, "rewardedAdsButton", &mode, c, {menu("showRewardedVideoAds")}).game_object();
  m.rewardedAdsButton->add<game::HeartTweener>();
  engine::Button& back = button(w, "ModeBackButton", &mode, c, {menu("ModeBackButton")});
  engine::bind(back, c, "AnimationHandler.ModsSelectionAnimationReverse");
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
  figure(w, "Hostage", shoot, &game::AnimationChanger::hostage);
  button(w, "backButton", &shoot, c, {menu("backButton")});
}

void dialogs(World& w, Menus_Script_Handler& m, const MenuData& data, GameObject& canvas, GameObject& c,
             GameObject& store_target) {
  GameObject& about = hidden(w, "aboutUs_Dialoug", &canvas);
  pop_in(about);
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
  pop_in(settings);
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
  pop_in(store);
  m.store = &store;
  button(w, "StoreVideo", &store, store_target, {"MyStoreHandler.showRewardedVideoAds"}).game_object().add<game::Vibrator>();
  engine::Button& close = button(w, "CloseStore", &store, c, {menu("OpenStore false")});
  engine::bind(close, store_target, "MyStoreHandler.disableStore");

  m.parkingModeMessage = &message(w, "parkingModeMessage", canvas, "Open six levels to unlock the parking challenges.");
  m.carModeMessage = &message(w, "carModeMessage", canvas, "Open six challenges to unlock the car challenges.");
  m.ParkingModeUnlocked = &message(w, "ParkingModeUnlocked", canvas, "Parking challenges unlocked!");
  m.CarModeUnlocked = &message(w, "CarModeUnlocked", canvas, "Car challenges unlocked!");
  for (GameObject* announcement : {m.ParkingModeUnlocked.get(), m.CarModeUnlocked.get()}) {
    announcement->add<engine::RectTransform>();
    auto& grow = announcement->add<game::Vovedo::ScaleTween>();
    grow.isX = grow.isY = true;
    grow.startX = grow.startY = 0.0f;
    grow.endX = grow.endY = 1.0f;
    grow.duration = 0.4f;
    grow.isLoop = false;
  }
}

// The loading overlay: the big banner while it is up, a spinner and a blinking hint.
GameObject& loading_overlay(World& w) {
  GameObject& o = hidden(w, "loadingScreenObject", nullptr);
  o.add<game::LoadingAd>();
  auto& spinner = kit::image(w, "Spinner", &o);
  auto& frames = spinner.game_object().add<game::SpriteAnimationManager>();
  frames.sprites = {"loading_0", "loading_1", "loading_2", "loading_3"};
  frames.speed = 4.0f;
  kit::text(w, "Hint", &o, "Loading...").game_object().add<game::BlinkingTweener>().isLoop = true;
  return o;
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
  controller.add<game::AnimationHandler>();
  GameObject& canvas = w.create("MainMenuCanvas");
  m.MainMenuCanvas = &canvas;
  m.MainMenuCamera = &camera(w, "MainMenuCamera", true);
  m.SelectionCamera = &camera(w, "SelectionCamera", false);
  // Outside the canvas: the garage and the gun screen show it while the canvas is hidden.
  m.loadingScreenObject = &loading_overlay(w);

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
