#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Statics.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace revora {
class Revora;
}

namespace game {

// The controller of the main-menu scene. It brings the scene up (the package's init call,
// the banner, graphics quality, volumes, the coin balance), restores the screen that fits how
// the player arrived, runs the menu's screens (home, mode selection, the five level lists, the
// free-mode and challenge-type choices, the dialogs) and launches levels: it writes the way to
// play and the chosen level for the gameplay scene and loads it, or hands over to the garage.
//
// Level buttons are scene objects whose children are addressed by position (the contract with
// the scene):
//   level, transformation and challenge buttons: 0 open face, 1 lock icon, 2 current marker;
//   stunt and shoot buttons: 0 lock icon, 1 holder (its child 0 is the current highlight),
//   2 current marker, 3 passed badge, 4 ring image (fill).
// Button k (from 0) is level k + 1. The checks only ever open buttons; locked ones keep their
// scene state.
class Menus_Script_Handler : public engine::Behaviour<Menus_Script_Handler> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  // The menu of the running scene: set at creation, null once it is gone.
  static engine::Published<Menus_Script_Handler> msh;

  // Distance between two level-mode buttons: the list moves this far left per open level.
  static constexpr float kLevelButtonSpacing = 300.0f;
  // The challenge list has fourteen levels; a larger stored count is repaired to this.
  static constexpr int kMaxChallenges = 14;
  // Open levels at which the challenge mode (level counter) and the car challenges
  // (challenge counter) unlock.
  static constexpr int kModeUnlockCount = 6;

  // ---- Screens and overlays -------------------------------------------------------------------
  ObjectRef main_menu_screen;
  ObjectRef ModeSelectionScreen;
  ObjectRef level_selection;
  ObjectRef transformation_level_selection;
  ObjectRef FreeModeScreen;
  ObjectRef ChallengeModeSelectionScreen;
  ObjectRef ChallengeModeScreen;
  ObjectRef StuntLevel;
  ObjectRef shootingLevelSelection;
  ObjectRef loadingScreenObject;
  ObjectRef aboutUs_Dialoug;
  ObjectRef settings_Dialoug;
  ObjectRef store;
  ObjectRef MainMenuCanvas;
  ObjectRef MainMenuCamera;
  ObjectRef SelectionMenu;
  ObjectRef SelectionCamera;
  ObjectRef GunSelectionScreen;
  ObjectRef parkingModeMessage;
  ObjectRef carModeMessage;
  ObjectRef ParkingModeUnlocked;
  ObjectRef CarModeUnlocked;
  // The lockable buttons: the challenge mode on the mode-selection screen and the car
  // challenges on the challenge-type screen. Children 0 and 1 are their lock decorations.
  ObjectRef levelChalange_Parent;
  ObjectRef ChallengeCarMode;
  ObjectRef rewardedAdsButton;

  // ---- Level lists ----------------------------------------------------------------------------
  // `level` and `transformationLevels` are built at creation from the children of their parents.
  ObjectRef levelParent;
  ObjectRef transformationLevelsParent;
  ObjectList level;
  ObjectList transformationLevels;
  ObjectList level_challenge;
  ObjectList levelsStunt;
  ObjectList shootingLevels;

  // ---- State ----------------------------------------------------------------------------------
  // levelParent's local x as laid out in the scene: where the list sits with one level open.
  float ScrolViewInitPosX = 0.0f;
  // The unlock counters as last read from the store.
  int playerPrefUnlockValue = 0;
  int playerPrefUnlockValue_challenge = 0;
  int playerPrefUnlockValueTransformation = 0;
  int playerPrefUnlockValueShoot = 0;
  int playerPrefUnlockValueStunt = 0;
  // True while the mode-selection screen or a screen under it was opened by the play button:
  // the back key then goes back to the mode-selection screen.
  bool inLevelSelection = false;

  // ---- Home screen, dialogs, settings -----------------------------------------------------------
  engine::Ref<engine::Text> Coins;
  engine::Ref<engine::Image> MMButtonsLight;
  engine::Ref<engine::Image> PlayButtonLight;
  engine::Ref<engine::Image> LeftLight;
  engine::Ref<engine::Image> RightLight;
  engine::Ref<engine::Image> MMLogo;
  std::string aboutUs_text;
  engine::Ref<engine::Text> aboutUs_Text_UI;
  ObjectList aboutUsDialoug_InteractiveButtons;
  bool showSocialMediaButtons = false;
  // Social links; any left empty in the scene are taken from the build settings at creation.
  std::string fb_Link;
  std::string youTube_Link;
  std::string twitterLink;
  std::string gPlus_Link;
  engine::Ref<engine::Slider> volumeSilder_ref;
  engine::Ref<engine::Slider> musicSilder_ref;

  // ---- Lifecycle ----------------------------------------------------------------------------
  // The package's init call (when not made yet), publication, the banner, the garage and gun
  // screens published, time scale 1, the about text, the level lists and the balance.
  void on_create() override;
  // Graphics quality from the device's memory, and the banner again.
  void on_enable() override;
  // The audio listener back on, the menu music, the screen restored, the saved volumes.
  void on_start() override;
  // The back key, after the frame's updates.
  void on_late_update() override;

  // ---- Home screen and mode selection -----------------------------------------------------------
  void playButton();
  void LevelModeActive();
  void TransformationModeActive();
  void FreeModeActive();
  void ChallengeModeSelection();
  // `mode` is the challenge vehicle index passed by the challenge-type button.
  void ChallengeModeActive(int mode);
  void StuntMode();
  void ShootingModeActive();
  void BikeMode();
  // Keeps "Mode" as it is (free mode when reached through FreeModeActive).
  void PlaneMode();
  void ModeBackButton();
  void backButton();
  void SelectionBack();
  void GunSelectionBack();
  void MainMenu();
  void MainScreenAnimations();
  void ResetMMAnimations();

  // ---- Dialogs, quality, links ----------------------------------------------------------------
  void aboutUsDialoug(bool on);
  void settingsDialoug(bool on);
  void OpenStore(bool on);
  // 1 low, 2 medium, 3 high; anything else only clicks. Not stored: the next activation applies
  // the memory rule again.
  void changeQuality_Settings(int choice);
  void privacyButton_Click();
  void rateUSButton();
  void moreAppsButton();
  void visitFacebook();
  void visitYoutube();
  void visitTwitter();
  void visitGooglePlus();
  void ParkingLockClick();
  void CarLockClick();

  // ---- Ads ------------------------------------------------------------------------------------
  // A rewarded video at Menu that opens one more level and stunt level.
  void showRewardedVideoAds();
  void RewardedVideoComplete();
  void loadStore();
  void DelayInterAd();
  // Clears "Coming_From_GP" once the player is back in the menu.
  void showMainMenuAds();
  // The loading overlay for 2 scaled seconds.
  void loadScreenDisplay();

  // ---- Level selection ----------------------------------------------------------------------
  void level_selection_initaliztion();
  void level_selection_initializtion_transformation();
  void level_selection_initaliztion_Challenge();
  void level_selection_initaliztion_STUNT();
  void levelSelectionInitializationShoot();
  void levelCheck();
  void TransformationLevelCheck();
  void levelCheck_Challenge();
  void levelCheckStunt();
  void levelCheckShoot();
  void PlayLevel(int levelNumber);
  void PlayLevelTransformation(int levelNumber);
  void PlayLevel_challenge(int levelNumber);
  void PlayLevelSTUNT(int levelNumber);
  // Ignores a button whose holder (child 1) is shown.
  void PlayLevelShoot(int levelNumber);

  // The five level screens, the index of their row in the menu's tables.
  enum class LevelScreen : std::size_t { Level, Transformation, Challenge, Stunt, Shoot };

 private:
  static std::string_view field_name(ObjectRef Menus_Script_Handler::*field);
  // The object of a field; null, with a warning naming the field, when the scene left it empty.
  engine::GameObject* object(ObjectRef Menus_Script_Handler::*field) const;
  void show(ObjectRef Menus_Script_Handler::*field, bool on) const;
  void click() const;
  // The live package, or null (logged with what wanted it).
  revora::Revora* package(std::string_view wanted) const;
  void show_banner();
  void ask_interstitial_at_menu();
  void apply_quality_by_memory();
  void restore_screen();
  void open_address(std::string_view what, const std::string& address);
  void show_for_three_seconds(ObjectRef Menus_Script_Handler::*message);
  void fill_links_from_settings();
  void build_level_lists();
  void make_package_init_call(revora::Revora& facade);
  void publish_garage_screens();
  void load_gameplay_after(double real_seconds, bool in_background);
  void open_garage();
  engine::Routine loading_screen_routine();

  void initialise_screen(LevelScreen screen);
  void check_screen(LevelScreen screen);
  void open_plain_button(engine::GameObject& button, bool current);
  void open_animated_button(engine::GameObject& button, bool current, bool interactable);
  // Stops a current marker's tweens and puts it back at the height it had at its first check.
  void reset_marker(engine::GameObject& marker);
  void apply_lock_rule(std::string_view announced, ObjectRef Menus_Script_Handler::*button,
                       ObjectRef Menus_Script_Handler::*announcement);
  void launch(LevelScreen screen, int levelNumber);

  // Current markers and their heights as laid out, so a bobbing marker restarts from there.
  std::vector<std::pair<ObjectRef, float>> marker_heights_;
};

}  // namespace game
