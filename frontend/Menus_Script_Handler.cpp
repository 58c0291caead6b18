// The menu's scene life, its screens, dialogs, links, graphics quality and ads. The level
// lists and level launches are in MenusLevelSelection.cpp.
#include "frontend/Menus_Script_Handler.h"

#include <iterator>
#include <string>
#include <utility>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/settings/Settings.h"
#include "engine/text/ExactText.h"
#include "engine/tween/Tweens.h"
#include "frontend/GunSelection.h"
#include "frontend/ListFields.h"
#include "frontend/MyStoreHandler.h"
#include "frontend/SceneNumbers.h"
#include "frontend/SoundManagerListener.h"
#include "frontend/SoundManager_Script.h"
#include "frontend/VehicleSelection.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "revora/Revora.h"
#include "state/Counter.h"
#include "state/GameConstant.h"
#include "state/PrefKeys.h"

namespace game {

// Published in on_create, after the package init call but before the first banner request, the
// garage links and the level lists. Code that reaches the menu through it during on_create can
// therefore meet links and lists that are not filled yet.
engine::Published<Menus_Script_Handler> Menus_Script_Handler::msh;

namespace {

using M = Menus_Script_Handler;
using revora::Placeholders;

// Where the menu's small banner goes, on each SDK.
constexpr auto kBannerAdNetworkPosition = platform::AdNetworkPosition::Top;
// Travels together with the ad network position in the init call and in each banner request.
// Change the two as a pair, or the banner moves on one SDK only.
constexpr auto kBannerMediationPosition = platform::MediationPosition::TopCenter;

// Scaled seconds after a mode button before the menu interstitial is asked for.
constexpr double kDelayedInterstitialSeconds = 1.75;
// Real seconds a lock explanation stays up.
constexpr double kLockMessageSeconds = 3.0;
// Scaled seconds the loading overlay of loadScreenDisplay stays up.
constexpr double kLoadingScreenSeconds = 2.0;
// Real seconds between the bike start and the gameplay scene load.
constexpr double kBikeModeLoadSeconds = 2.0;

// Upper memory bounds, in MB, of quality levels 0, 1 and 2; more memory gets level 3.
constexpr int kQualityMemoryBoundsMb[] = {2048, 3072, 4096};

// The quiet counterpart of show(): a reference that is not set is skipped without a warning. It
// suits list entries, which have no field name of their own to log.
void set_shown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->set_active(on);
}

// The scene objects the menu names, with their field names: registered from here, and the
// names of missing ones are logged from here.
struct ObjectField {
  std::string_view name;
  // A pointer to member, so a row belongs to no particular menu instance and can be compared
  // directly with the argument that object() and show() receive.
  M::ObjectRef M::*member;
};
// A screen needs only a row here to be registered and to be named in warnings. One that is passed
// to show() without a row still works, but is reported as "?".
constexpr ObjectField kObjectFields[] = {
    {"main_menu_screen", &M::main_menu_screen},
    {"ModeSelectionScreen", &M::ModeSelectionScreen},
    {"level_selection", &M::level_selection},
    {"transformation_level_selection", &M::transformation_level_selection},
    {"FreeModeScreen", &M::FreeModeScreen},
    {"ChallengeModeSelectionScreen", &M::ChallengeModeSelectionScreen},
    {"ChallengeModeScreen", &M::ChallengeModeScreen},
    {"StuntLevel", &M::StuntLevel},
    {"shootingLevelSelection", &M::shootingLevelSelection},
    {"loadingScreenObject", &M::loadingScreenObject},
    {"aboutUs_Dialoug", &M::aboutUs_Dialoug},
    {"settings_Dialoug", &M::settings_Dialoug},
    {"store", &M::store},
    {"MainMenuCanvas", &M::MainMenuCanvas},
    {"MainMenuCamera", &M::MainMenuCamera},
    {"SelectionMenu", &M::SelectionMenu},
    {"SelectionCamera", &M::SelectionCamera},
    {"GunSelectionScreen", &M::GunSelectionScreen},
    {"parkingModeMessage", &M::parkingModeMessage},
    {"carModeMessage", &M::carModeMessage},
    {"ParkingModeUnlocked", &M::ParkingModeUnlocked},
    {"CarModeUnlocked", &M::CarModeUnlocked},
    {"levelChalange_Parent", &M::levelChalange_Parent},
    {"ChallengeCarMode", &M::ChallengeCarMode},
    {"rewardedAdsButton", &M::rewardedAdsButton},
    {"levelParent", &M::levelParent},
    {"transformationLevelsParent", &M::transformationLevelsParent},
};

// The registered names are plain strings, separate from the C++ identifiers, so renaming a member
// does not rename its field or operation. Object references come from kObjectFields; other fields
// and all operations need their own line here.
const engine::Registration<M> registration("Menus_Script_Handler", [](auto& t) {
  for (const ObjectField& f : kObjectFields) t.field(std::string(f.name), f.member);
  t.field("ScrolViewInitPosX", &M::ScrolViewInitPosX)
      .field("playerPrefUnlockValue", &M::playerPrefUnlockValue)
      .field("playerPrefUnlockValue_challenge", &M::playerPrefUnlockValue_challenge)
      .field("playerPrefUnlockValueTransformation", &M::playerPrefUnlockValueTransformation)
      .field("playerPrefUnlockValueShoot", &M::playerPrefUnlockValueShoot)
      .field("playerPrefUnlockValueStunt", &M::playerPrefUnlockValueStunt)
      .field("inLevelSelection", &M::inLevelSelection)
      .field("Coins", &M::Coins)
      .field("MMButtonsLight", &M::MMButtonsLight)
      .field("PlayButtonLight", &M::PlayButtonLight)
      .field("LeftLight", &M::LeftLight)
      .field("RightLight", &M::RightLight)
      .field("MMLogo", &M::MMLogo)
      .field("aboutUs_text", &M::aboutUs_text)
      .field("aboutUs_Text_UI", &M::aboutUs_Text_UI)
      .field("showSocialMediaButtons", &M::showSocialMediaButtons)
      .field("fb_Link", &M::fb_Link)
      .field("youTube_Link", &M::youTube_Link)
      .field("twitterLink", &M::twitterLink)
      .field("gPlus_Link", &M::gPlus_Link)
      .field("volumeSilder_ref", &M::volumeSilder_ref)
      .field("musicSilder_ref", &M::musicSilder_ref);
  // What is registered for level and transformationLevels lasts only until build_level_lists,
  // which clears both and refills them from their parents' children. Nothing in this file refills
  // the other lists.
  object_list_field(t, "level", &M::level);
  object_list_field(t, "transformationLevels", &M::transformationLevels);
  object_list_field(t, "level_challenge", &M::level_challenge);
  object_list_field(t, "levelsStunt", &M::levelsStunt);
  object_list_field(t, "shootingLevels", &M::shootingLevels);
  object_list_field(t, "aboutUsDialoug_InteractiveButtons", &M::aboutUsDialoug_InteractiveButtons);

  t.op("playButton", &M::playButton)
      .op("LevelModeActive", &M::LevelModeActive)
      .op("TransformationModeActive", &M::TransformationModeActive)
      .op("FreeModeActive", &M::FreeModeActive)
      .op("ChallengeModeSelection", &M::ChallengeModeSelection)
      .op("ChallengeModeActive", &M::ChallengeModeActive)
      .op("StuntMode", &M::StuntMode)
      .op("ShootingModeActive", &M::ShootingModeActive)
      .op("BikeMode", &M::BikeMode)
      .op("PlaneMode", &M::PlaneMode)
      .op("ModeBackButton", &M::ModeBackButton)
      .op("backButton", &M::backButton)
      .op("SelectionBack", &M::SelectionBack)
      .op("GunSelectionBack", &M::GunSelectionBack)
      .op("aboutUsDialoug", &M::aboutUsDialoug)
      .op("settingsDialoug", &M::settingsDialoug)
      .op("OpenStore", &M::OpenStore)
      .op("changeQuality_Settings", &M::changeQuality_Settings)
      .op("showRewardedVideoAds", &M::showRewardedVideoAds)
      .op("privacyButton_Click", &M::privacyButton_Click)
      .op("rateUSButton", &M::rateUSButton)
      .op("moreAppsButton", &M::moreAppsButton)
      .op("visitFacebook", &M::visitFacebook)
      .op("visitYoutube", &M::visitYoutube)
      .op("visitTwitter", &M::visitTwitter)
      .op("visitGooglePlus", &M::visitGooglePlus)
      .op("ParkingLockClick", &M::ParkingLockClick)
      .op("CarLockClick", &M::CarLockClick)
      .op("MainMenu", &M::MainMenu)
      .op("DelayInterAd", &M::DelayInterAd)
      .op("showMainMenuAds", &M::showMainMenuAds)
      .op("loadScreenDisplay", &M::loadScreenDisplay)
      .op("MainScreenAnimations", &M::MainScreenAnimations)
      .op("ResetMMAnimations", &M::ResetMMAnimations)
      .op("RewardedVideoComplete", &M::RewardedVideoComplete)
      .op("loadStore", &M::loadStore)
      .op("level_selection_initaliztion", &M::level_selection_initaliztion)
      .op("level_selection_initializtion_transformation", &M::level_selection_initializtion_transformation)
      .op("level_selection_initaliztion_Challenge", &M::level_selection_initaliztion_Challenge)
      .op("level_selection_initaliztion_STUNT", &M::level_selection_initaliztion_STUNT)
      .op("levelSelectionInitializationShoot", &M::levelSelectionInitializationShoot)
      .op("levelCheck", &M::levelCheck)
      .op("TransformationLevelCheck", &M::TransformationLevelCheck)
      .op("levelCheck_Challenge", &M::levelCheck_Challenge)
      .op("levelCheckStunt", &M::levelCheckStunt)
      .op("levelCheckShoot", &M::levelCheckShoot)
      .op("PlayLevel", &M::PlayLevel)
      .op("PlayLevelTransformation", &M::PlayLevelTransformation)
      .op("PlayLevel_challenge", &M::PlayLevel_challenge)
      .op("PlayLevelSTUNT", &M::PlayLevelSTUNT)
      .op("PlayLevelShoot", &M::PlayLevelShoot);
});

}  // namespace

// ---- Shared steps ---------------------------------------------------------------------------------

std::string_view Menus_Script_Handler::field_name(ObjectRef Menus_Script_Handler::*field) {
  // Linear search by pointer to member. It gives "?" rather than failing, so a field without a
  // table row still gets its warning logged.
  for (const ObjectField& f : kObjectFields)
    if (f.member == field) return f.name;
  return "?";
}

// Resolves the reference on each call and may return null, after logging a warning with the
// field's name, so the caller has to check. Code that accepts a missing object, such as the list
// scroll in playButton, calls get() on the field itself and logs nothing.
engine::GameObject* Menus_Script_Handler::object(ObjectRef Menus_Script_Handler::*field) const {
  engine::GameObject* o = (this->*field).get();
  if (!o) world().log().warning("Menus_Script_Handler: " + std::string(field_name(field)) + " is not set", log_context());
  return o;
}

// A missing object costs one warning and nothing more, so the remaining steps of a button handler
// still run when one screen is absent.
void Menus_Script_Handler::show(ObjectRef Menus_Script_Handler::*field, bool on) const {
  if (engine::GameObject* o = object(field)) o->set_active(on);
}

// Handlers have to call this themselves, as show() makes no sound. SelectionBack,
// GunSelectionBack, visitGooglePlus and the two lock clicks do not call it.
void Menus_Script_Handler::click() const {
  with_sound_manager([](SoundManager_Script& s) { s.buttonClickSound(); });
}

// Looks the facade up on each call and returns null after a warning when there is none. The
// callers test the result, so the menu goes on working without ads or event logging. The argument
// is used only in the log text.
revora::Revora* Menus_Script_Handler::package(std::string_view wanted) const {
  revora::Revora* facade = revora::Revora::Instance();
  if (!facade)
    world().log().warning("Menus_Script_Handler: no Revora package for " + std::string(wanted), log_context());
  return facade;
}

// Both on_create and on_enable come here, so a menu that passes through both asks for its banner
// twice.
void Menus_Script_Handler::show_banner() {
  if (revora::Revora* facade = package("the menu banner"))
    facade->ShowBanner(Placeholders::Menu, platform::AdSize::banner(), kBannerAdNetworkPosition,
                       kBannerMediationPosition);
}

// playButton calls this at once. The challenge, stunt and shooting buttons reach it through
// DelayInterAd, after kDelayedInterstitialSeconds.
void Menus_Script_Handler::ask_interstitial_at_menu() {
  if (revora::Revora* facade = package("the menu interstitial")) facade->ShowInterestitial(Placeholders::Menu);
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void Menus_Script_Handler::on_create() {
  // The package can already be initialized when a menu is created, and then the init call is
  // skipped. The null test has to stay first in the condition, and the whole step has to stay
  // ahead of show_banner.
  if (revora::Revora* facade = package("the init call"); facade && !facade->isSDKInitialized())
    make_package_init_call(*facade);
  msh = this;
  show_banner();
  publish_garage_screens();
  // The scaled waits below depend on this. At a scale of zero, neither the delayed interstitial
  // nor the end of the loading overlay would ever come.
  world().time().set_time_scale(1.0f);

  if (engine::Text* about = aboutUs_Text_UI.get()) about->text = aboutUs_text;
  // The flag can only hide the buttons. When it is true, they keep whatever state they already
  // have.
  if (!showSocialMediaButtons)
    for (const ObjectRef& button : aboutUsDialoug_InteractiveButtons) set_shown(button, false);
  fill_links_from_settings();

  build_level_lists();
  // Reads the stored score once, so a later change of the score does not reach this text by
  // itself. With no score stored it shows 0.
  if (engine::Text* coins = Coins.get()) coins->text = engine::text::of(world().prefs().get_int(GameConstant::Score, 0));
}

void Menus_Script_Handler::make_package_init_call(revora::Revora& facade) {
  facade.initRevora(kBannerAdNetworkPosition, kBannerMediationPosition, false);
}

// Sets the static links of the vehicle and gun screens from the menu's own references, so other
// code can use them without those screens having to set them first. If a reference is not set, its
// link keeps the value it had, and no warning is logged.
void Menus_Script_Handler::publish_garage_screens() {
  if (engine::GameObject* garage = SelectionMenu.get()) VehicleSelection::Veh_Selction = garage->get<VehicleSelection>();
  if (engine::GameObject* guns = GunSelectionScreen.get()) GunSelection::Gun_Selction = guns->get<GunSelection>();
}

// An address that is already in the field wins; the settings only fill empty ones. A link that is
// still empty afterwards ends in the warning of open_address when its button is clicked.
void Menus_Script_Handler::fill_links_from_settings() {
  const engine::Settings& settings = engine::Settings::of(world());
  const std::pair<std::string*, const char*> links[] = {{&fb_Link, "facebook_url"},
                                                        {&youTube_Link, "youtube_url"},
                                                        {&twitterLink, "twitter_url"},
                                                        {&gPlus_Link, "google_plus_url"}};
  for (const auto& [link, key] : links)
    if (link->empty()) *link = settings.text(key);
}

// Rebuilds the two button lists in the order of the parents' children, so that order decides each
// button's index. RewardedVideoComplete later compares the unlock counter with the size of level.
void Menus_Script_Handler::build_level_lists() {
  const std::pair<ObjectRef M::*, ObjectList*> lists[] = {{&M::levelParent, &level},
                                                          {&M::transformationLevelsParent, &transformationLevels}};
  for (const auto& [parent, buttons] : lists) {
    // Clearing comes first so that registered entries, or a second run, do not leave duplicates.
    // If the parent is missing, the list stays empty.
    buttons->clear();
    if (const engine::GameObject* p = object(parent))
      for (engine::GameObject* child : p->children()) buttons->push_back(ObjectRef(child));
  }
  // Remembers the list's x before any scrolling. playButton computes each position from this value
  // and not from the current one, so repeated visits do not add up their offsets. A missing parent
  // was already logged in the loop, hence the plain get().
  if (const engine::GameObject* p = levelParent.get()) ScrolViewInitPosX = p->transform().local_position().x;
}

// Quality is chosen again each time the menu is enabled, which replaces a level picked through
// changeQuality_Settings.
void Menus_Script_Handler::on_enable() {
  apply_quality_by_memory();
  show_banner();
}

// Counts how many bounds the memory exceeds. With 3000 MB it passes 2048 but not 3072, which gives
// level 1. A bound belongs to the lower level: 4096 MB gives level 2 and 4097 MB gives level 3.
void Menus_Script_Handler::apply_quality_by_memory() {
  const int memory = world().device().system_memory_mb;
  int quality = 0;
  // The size test must come before the array access: above the last bound quality reaches 3, which
  // is one past the end of the array.
  while (quality < static_cast<int>(std::size(kQualityMemoryBoundsMb)) && memory > kQualityMemoryBoundsMb[quality])
    ++quality;
  world().device().set_quality_level(quality, true);
}

void Menus_Script_Handler::on_start() {
  // The level outcome silences the listener on the manager that outlives the gameplay scene.
  set_sound_manager_listener(true);
  if (engine::Image* light = PlayButtonLight.get()) light->set_fill_amount(0.0f);
  with_sound_manager([](SoundManager_Script& s) { s.playMusic_Sound(s.mmSound); });
  restore_screen();
  with_sound_manager([this](SoundManager_Script& s) {
    s.playMusic_Sound(s.mmSound);
    // The manager outlives scenes, so each new menu has to hand over its own sliders in place of
    // those from an earlier one.
    s.volumeSilder = volumeSilder_ref;
    s.musicSilder = musicSilder_ref;
    const engine::PrefStore& prefs = world().prefs();
    // A volume that was never saved counts as 1.0, and so does the music volume below.
    s.set_AudioListinerVolume(prefs.get_float(keys::savedVolume, 1.0f));
    s.set_AudioListinerMusic(prefs.get_float(keys::savedMusicVolume, 1.0f));
  });
}

// The home flag wins over the mode flag. With neither set, only the check on Going_MainMenuPrefs
// at the end can open a screen.
void Menus_Script_Handler::restore_screen() {
  const engine::PrefStore& prefs = world().prefs();
  if (GameConstant::isHomeScreen) {
    show(&M::main_menu_screen, true);
  } else if (GameConstant::isModeScreen) {
    const int mode = prefs.get_int(GameConstant::ModePref, 0);
    if (mode == ModeNumber::level) show(&M::level_selection, true);
    // This chain also runs for the level mode, and its last branch tests the challenge text, not
    // the mode number. write_mode stores "no" there for every mode but challenge, so after level,
    // which is handled above, no second screen opens.
    if (mode == ModeNumber::transformation)
      show(&M::transformation_level_selection, true);
    else if (mode == ModeNumber::free)
      show(&M::FreeModeScreen, true);
    else if (prefs.get_string(GameConstant::challengeModePref, GameConstant::challengeModeNo) ==
             GameConstant::challengeModeYes)
      show(&M::ChallengeModeScreen, true);
  }
  // Independent of the flags above, so the home screen can open in addition to a mode screen. The
  // key is only read here; showMainMenuAds deletes it.
  if (prefs.get_string(GameConstant::Going_MainMenuPrefs) == GameConstant::comingFromGameplayYes)
    show(&M::main_menu_screen, true);
}

// In this file playButton sets inLevelSelection, and backButton and ModeBackButton clear it. After
// one back press has led to the mode screen, further presses only write the log line until
// playButton runs again.
void Menus_Script_Handler::on_late_update() {
  if (!world().device().back_pressed()) return;
  if (inLevelSelection)
    backButton();
  else
    world().log().info("Interstitial Call Sent Now Show Ad = AppExit Interstitial");
}

// ---- Home screen and mode selection -----------------------------------------------------------------

void Menus_Script_Handler::playButton() {
  click();
  show(&M::main_menu_screen, false);
  level_selection_initaliztion_Challenge();
  show(&M::ModeSelectionScreen, true);

  const engine::PrefStore& prefs = world().prefs();
  // The unlock values are read again on each visit, before the list setup calls below, so progress
  // made since the last visit counts. A missing value is taken as 1.
  playerPrefUnlockValueTransformation = prefs.get_int(GameConstant::unlockTransformationLevelsPref, 1);
  // This value also places the list. With 4 stored, its x becomes ScrolViewInitPosX minus three
  // times kLevelButtonSpacing; with 1 it is exactly ScrolViewInitPosX.
  playerPrefUnlockValue = prefs.get_int(GameConstant::unlockLevelsPref, 1);
  playerPrefUnlockValueStunt = prefs.get_int(GameConstant::unlockStuntLevelsPref, 1);
  // The highest open level in view.
  if (engine::GameObject* list = levelParent.get())
    list->transform().set_local_position(
        {ScrolViewInitPosX + static_cast<float>(playerPrefUnlockValue - 1) * -kLevelButtonSpacing, 0.0f, 0.0f});

  // Both level lists stay closed while they are set up; LevelModeActive or
  // TransformationModeActive opens the chosen one.
  show(&M::level_selection, false);
  show(&M::transformation_level_selection, false);
  inLevelSelection = true;
  level_selection_initaliztion();
  level_selection_initializtion_transformation();
  ask_interstitial_at_menu();
}

namespace {

// Keeps the two preferences in step: the challenge text is "yes" exactly when the mode is
// challenge. restore_screen reads both, so writing ModePref alone could bring back the wrong
// screen.
void write_mode(engine::PrefStore& prefs, int mode) {
  prefs.set_string(GameConstant::challengeModePref,
                   mode == ModeNumber::challenge ? GameConstant::challengeModeYes : GameConstant::challengeModeNo);
  prefs.set_int(GameConstant::ModePref, mode);
}

}  // namespace

// Like the other mode buttons, it stores the mode and opens its screen without hiding
// ModeSelectionScreen. The stored mode is what restore_screen uses to find the way back.
void Menus_Script_Handler::LevelModeActive() {
  click();
  write_mode(world().prefs(), ModeNumber::level);
  show(&M::level_selection, true);
}

void Menus_Script_Handler::TransformationModeActive() {
  click();
  write_mode(world().prefs(), ModeNumber::transformation);
  show(&M::transformation_level_selection, true);
}

void Menus_Script_Handler::FreeModeActive() {
  click();
  write_mode(world().prefs(), ModeNumber::free);
  show(&M::FreeModeScreen, true);
}

void Menus_Script_Handler::ChallengeModeSelection() {
  click();
  // The last argument links the timer to the menu, as in load_gameplay_after, which is why
  // capturing a bare this is enough. The delay runs in scaled time, so a lower time scale
  // stretches it.
  world().after_game(kDelayedInterstitialSeconds, [this] { DelayInterAd(); }, this);
  write_mode(world().prefs(), ModeNumber::challenge);
  show(&M::ChallengeModeSelectionScreen, true);
}

// The argument is the challenge vehicle's number, not a ModeNumber, and it is stored without a
// range check. It goes into a static and not into the preferences, so it does not outlast the
// process.
void Menus_Script_Handler::ChallengeModeActive(int mode) {
  click();
  GameConstant::challengeVehicleNo = mode;
  write_mode(world().prefs(), ModeNumber::challenge);
  show(&M::ChallengeModeScreen, true);
}

void Menus_Script_Handler::StuntMode() {
  click();
  write_mode(world().prefs(), ModeNumber::stunt);
  show(&M::StuntLevel, true);
  world().after_game(kDelayedInterstitialSeconds, [this] { DelayInterAd(); }, this);
}

void Menus_Script_Handler::ShootingModeActive() {
  click();
  world().after_game(kDelayedInterstitialSeconds, [this] { DelayInterAd(); }, this);
  write_mode(world().prefs(), ModeNumber::shoot);
  show(&M::shootingLevelSelection, true);
}

// Stored as free mode with vehicle mode 0. The overlay counts scaled seconds and the load counts
// real ones, so a changed time scale cannot hold the load back.
void Menus_Script_Handler::BikeMode() {
  click();
  engine::PrefStore& prefs = world().prefs();
  write_mode(prefs, ModeNumber::free);
  prefs.set_int(GameConstant::VehicleModePref, 0);
  loadScreenDisplay();
  load_gameplay_after(kBikeModeLoadSeconds, false);
}

// Writes only the vehicle mode, so ModePref keeps what the last mode button stored. Unlike
// BikeMode, it asks for the scene load immediately.
void Menus_Script_Handler::PlaneMode() {
  click();
  world().prefs().set_int(GameConstant::VehicleModePref, 1);
  loadScreenDisplay();
  world().scenes().load(scene::gameplay);
}

void Menus_Script_Handler::load_gameplay_after(double real_seconds, bool in_background) {
  // Linked: a menu already gone by then (another scene loaded) loads nothing more.
  world().after_real(
      real_seconds,
      [this, in_background] {
        if (in_background)
          world().scenes().load_async(scene::gameplay);
        else
          world().scenes().load(scene::gameplay);
      },
      this);
}

void Menus_Script_Handler::ModeBackButton() {
  if (engine::Image* light = PlayButtonLight.get()) {
    // MainScreenAnimations fills this light in an endless loop. Without the kill, the old tween
    // would go on writing the fill amount after the reset, and the call below would start a second
    // loop on the same image.
    world().tweens().kill(*light);
    light->set_fill_amount(0.0f);
  }
  click();
  for (ObjectRef M::*screen : {&M::level_selection, &M::transformation_level_selection, &M::ModeSelectionScreen,
                                &M::FreeModeScreen, &M::ChallengeModeScreen})
    show(screen, false);
  show(&M::main_menu_screen, true);
  MainScreenAnimations();
  inLevelSelection = false;
}

// Goes back to mode selection, where ModeBackButton goes all the way to the home screen. Both the
// registered operation and the device's back key in on_late_update end here.
void Menus_Script_Handler::backButton() {
  click();
  show(&M::ModeSelectionScreen, true);
  // Only the screens listed here are closed, so a new screen that should close on back needs an
  // entry.
  for (ObjectRef M::*screen : {&M::main_menu_screen, &M::level_selection, &M::transformation_level_selection,
                                &M::FreeModeScreen, &M::shootingLevelSelection, &M::ChallengeModeSelectionScreen})
    show(screen, false);
  inLevelSelection = false;
  // Despite its name, this call shows no ad; it deletes the mark that the player came from
  // gameplay.
  showMainMenuAds();
}

// The overlay a stunt level raised went down with the menu's canvas when the garage opened; it
// stays down when the canvas comes back, or it would cover the menu for good.
void Menus_Script_Handler::SelectionBack() {
  show(&M::SelectionMenu, false);
  show(&M::SelectionCamera, false);
  show(&M::loadingScreenObject, false);
  show(&M::MainMenuCanvas, true);
  show(&M::MainMenuCamera, true);
}

// The same steps as SelectionBack for the gun screen. The two garage screens share SelectionCamera
// and the overlay, so a change to one of these methods usually concerns the other too.
void Menus_Script_Handler::GunSelectionBack() {
  show(&M::GunSelectionScreen, false);
  show(&M::SelectionCamera, false);
  show(&M::loadingScreenObject, false);
  show(&M::MainMenuCanvas, true);
  show(&M::MainMenuCamera, true);
}

void Menus_Script_Handler::MainMenu() { show(&M::main_menu_screen, true); }

void Menus_Script_Handler::MainScreenAnimations() {
  engine::Tweens& tweens = world().tweens();
  if (engine::Image* i = MMButtonsLight.get()) tweens.fill(*i, 1.0f, 1.5);
  // A loop count of -1 never ends, so this tween has to be killed explicitly, as ModeBackButton
  // does before it calls this method again.
  if (engine::Image* i = PlayButtonLight.get()) tweens.fill(*i, 1.0f, 1.0).loops(-1);
  if (engine::Image* i = LeftLight.get()) tweens.fill(*i, 1.0f, 1.0);
  if (engine::Image* i = RightLight.get()) tweens.fill(*i, 1.0f, 1.0);
  // The delay of 0.7 plus the duration of 1.0 ends at 1.7, after the longest single fill at 1.5.
  // The delay also leaves room for the reset of the scale to 0.
  if (engine::Image* i = MMLogo.get()) tweens.scale(i->transform(), 0.75f, 1.0).delay(0.7);
  // The tweens read their start values when they first run, so they start from these.
  ResetMMAnimations();
}

void Menus_Script_Handler::ResetMMAnimations() {
  for (const engine::Ref<engine::Image>* light : {&MMButtonsLight, &PlayButtonLight, &LeftLight, &RightLight})
    if (engine::Image* i = light->get()) i->set_fill_amount(0.0f);
  // The logo is reset by a tween of zero length, while the lights are written directly. When
  // called from MainScreenAnimations, it takes effect during the delay of the logo's growth, which
  // then starts from 0.
  if (engine::Image* i = MMLogo.get()) world().tweens().scale(i->transform(), 0.0f, 0.0);
}

// ---- Dialogs, quality, links ------------------------------------------------------------------------

void Menus_Script_Handler::aboutUsDialoug(bool on) {
  click();
  show(&M::aboutUs_Dialoug, on);
}

void Menus_Script_Handler::settingsDialoug(bool on) {
  click();
  show(&M::settings_Dialoug, on);
}

// Only switches the store object on or off. loadStore is a separate path, which calls initStore on
// the store handler.
void Menus_Script_Handler::OpenStore(bool on) {
  click();
  show(&M::store, on);
}

void Menus_Script_Handler::changeQuality_Settings(int choice) {
  click();
  // A choice outside 1 to 3 changes nothing, though the click has already sounded.
  if (choice < 1 || choice > 3) return;
  engine::Device& device = world().device();
  // Choices 1, 2 and 3 give quality levels 1, 3 and 5, so this scale reaches beyond the 0 to 3 of
  // apply_quality_by_memory.
  device.set_quality_level(2 * choice - 1, false);
  // Written after the quality level, so these two values stand whatever the level itself sets.
  device.vsync_count = 0;
  device.anti_aliasing = choice == 3 ? 1 : 0;
}

// An empty address never reaches the device; it ends in a warning, in which the first argument
// names the missing target.
void Menus_Script_Handler::open_address(std::string_view what, const std::string& address) {
  if (address.empty()) {
    world().log().warning("Menus_Script_Handler: no address for " + std::string(what), log_context());
    return;
  }
  world().device().open_url(address);
}

void Menus_Script_Handler::privacyButton_Click() {
  click();
  open_address("the privacy policy", engine::Settings::of(world()).text("privacy_policy_url"));
}

void Menus_Script_Handler::rateUSButton() {
  click();
  // Logged before the address is opened, and also when the address turns out to be empty.
  if (revora::Revora* facade = package("the rating event")) facade->logEvent("User Rated from Main Menu Button");
  open_address("the store page", engine::Settings::of(world()).text("store_page_url"));
}

void Menus_Script_Handler::moreAppsButton() {
  click();
  if (revora::Revora* facade = package("the rating event")) facade->logEvent("User Rated from Main Menu Button");
  open_address("the developer page", engine::Settings::of(world()).text("developer_page_url"));
}

void Menus_Script_Handler::visitFacebook() {
  click();
  open_address("fb_Link", fb_Link);
}

void Menus_Script_Handler::visitYoutube() {
  click();
  open_address("youTube_Link", youTube_Link);
}

void Menus_Script_Handler::visitTwitter() {
  click();
  open_address("twitterLink", twitterLink);
}

void Menus_Script_Handler::visitGooglePlus() { open_address("gPlus_Link", gPlus_Link); }

// Waits in real time, so the time scale does not matter. Each click starts its own timer and does
// not extend the first: after clicks at 0 and 2 seconds, the message goes at 3. The lambda keeps
// the field and not the object, so the reference is looked up again when hiding.
void Menus_Script_Handler::show_for_three_seconds(ObjectRef Menus_Script_Handler::*message) {
  show(message, true);
  world().after_real(kLockMessageSeconds, [this, message] { show(message, false); }, this);
}

void Menus_Script_Handler::ParkingLockClick() { show_for_three_seconds(&M::parkingModeMessage); }
void Menus_Script_Handler::CarLockClick() { show_for_three_seconds(&M::carModeMessage); }

// ---- Ads ----------------------------------------------------------------------------------------------

void Menus_Script_Handler::showRewardedVideoAds() {
  click();
  if (revora::Revora* facade = package("the rewarded level unlock")) {
    // The completion may come after this scene is gone; it then opens nothing.
    engine::Ref<Menus_Script_Handler> self(this);
    facade->showRewardedVideoAds(Placeholders::Menu, [self] {
      if (Menus_Script_Handler* menu = self.get()) menu->RewardedVideoComplete();
    });
  }
  // Runs with or without a package and does not depend on the ad being completed; the unlock
  // itself happens only in the completion callback.
  loadStore();
}

// One reward raises both the level counter and the stunt counter, but the event names only the new
// level value.
void Menus_Script_Handler::RewardedVideoComplete() {
  engine::PrefStore& prefs = world().prefs();
  const int levels = raise_counter(prefs, GameConstant::unlockLevelsPref, 1);
  raise_counter(prefs, GameConstant::unlockStuntLevelsPref, 1);
  if (revora::Revora* facade = package("the rewarded unlock event"))
    facade->logEvent("User Unlocked Level No " + engine::text::of(levels) + " from Rewarded Ad");
  // One full list is enough to hide the button. With 10 level buttons and 5 stunt buttons, a stunt
  // counter of 5 hides it even when the level counter is at 7.
  if (prefs.get_int(GameConstant::unlockLevelsPref, 0) >= static_cast<int>(level.size()) ||
      prefs.get_int(GameConstant::unlockStuntLevelsPref, 0) >= static_cast<int>(levelsStunt.size()))
    show(&M::rewardedAdsButton, false);
  // Has to come after the counters are stored, so that the check works on the new values.
  levelCheck();
}

void Menus_Script_Handler::loadStore() {
  if (MyStoreHandler* s = MyStoreHandler::myStoreInstance.get())
    s->initStore();
  else
    world().log().warning("Menus_Script_Handler: no MyStoreHandler to open", log_context());
}

void Menus_Script_Handler::DelayInterAd() { ask_interstitial_at_menu(); }

// Uses up the mark of a return from gameplay: once it is deleted, restore_screen no longer opens
// the home screen because of it. Any other stored value is left alone.
void Menus_Script_Handler::showMainMenuAds() {
  engine::PrefStore& prefs = world().prefs();
  if (prefs.get_string(GameConstant::Going_MainMenuPrefs) == GameConstant::comingFromGameplayYes)
    prefs.delete_key(GameConstant::Going_MainMenuPrefs);
}

// Starts the routine and does not wait for the overlay to close, so callers can go on to request
// their scene load.
void Menus_Script_Handler::loadScreenDisplay() { start_routine(loading_screen_routine()); }

engine::Routine Menus_Script_Handler::loading_screen_routine() {
  world().log().info("Banner Call Sent Now Show Ad = Banner");
  show(&M::loadingScreenObject, true);
  co_await engine::wait_game(kLoadingScreenSeconds);
  // Matters when the menu is still there after the wait; otherwise the overlay would go on
  // covering it.
  show(&M::loadingScreenObject, false);
  showMainMenuAds();
}

}  // namespace game
