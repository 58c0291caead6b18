#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Statics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "gameplay/PlayedMode.h"
#include "gameplay/SceneRefs.h"
#include "platform/vehicles/AeroplaneFollowCamera.h"
#include "revora/Placeholders.h"

namespace revora {
class Revora;
}

namespace game {

class LevelViewModel_Handler;
class TransformationMode_Handler;
class FreeModeHandler;
class StuntModeHandler;
class ChalangeModehandler;
class ShootModeHandler;

// The controller of the gameplay scene. At start-up it reads the way to play and the level
// from the progress store, activates exactly one level object (or the free-mode map), runs the
// loading screen and the objectives dialog and hands over the controls. Level objects reach it
// through `gsh` to complete or fail the level, add coins and switch panels and cameras; it
// pays, unlocks and leads on to the next level, a restart or the menu.
class Gameplay_Script_Handler : public engine::Behaviour<Gameplay_Script_Handler> {
 public:
  // The running controller: set at start-up before any level object is activated, null once
  // the scene is gone and in every new world.
  static engine::Published<Gameplay_Script_Handler> gsh;

  // Completion pays this much.
  static constexpr int kCompletionCoins = 1000;

  // ---- Levels -------------------------------------------------------------------------------
  ObjectRef totalLevels_Parent;
  ObjectRef totalTransformationLevels;
  ObjectList totalLevels;
  ObjectList totalLevelsTransformation;
  ObjectList StuntLevels;
  ObjectList challengeLevels;
  ObjectList totalLevelsShoot;
  ObjectRef FreeModeData;
  ObjectRef ChallengeModeData;
  ObjectRef Envoirnment_parking;
  engine::Ref<engine::Light> dlighto;
  ObjectRef groundmap;

  // ---- Start-up and objectives --------------------------------------------------------------
  ObjectRef loadingScreenObject;
  ObjectRef objective_dailoug;
  engine::Ref<engine::Text> objectives;
  bool showingPrimaryObjectives = false;
  ObjectRef GamePlayButtons;
  ObjectRef gp_1;
  ObjectRef gp_2;
  ObjectRef gp_3;
  ObjectRef countDown;
  ObjectRef countDownText;
  engine::Ref<engine::Image> ready;
  std::vector<std::string> countDownimage;
  ObjectRef NextBtn;
  ObjectRef CoinCountObj;
  ObjectRef RingCountObj;
  engine::Ref<engine::Text> CoinCountText;
  engine::Ref<engine::Text> RingCountText;
  int CoinCount = 0;
  int RingCount = 0;
  engine::Ref<engine::Text> coinText;

  // The level numbers and unlocked counts read at start-up; 0 for the modes not running.
  int selectedLevel_Prefs = 0;
  int unlockedLevel_Prefs = 0;
  int transformationSelectedLevelPrefs = 0;
  int transformationUnlockedLevelPrefs = 0;
  int selectedStuntLevel_Prefs = 0;
  int unlockedStuntLevel_Prefs = 0;
  int shootSelectedLevelPrefs = 0;
  int shootUnlockedLevelPrefs = 0;
  int challengeselectedLevel_Prefs = 0;
  int unlockedLevel_Prefs_challenge = 0;

  bool isBoxPicked = false;
  int checkPointCounter = 0;
  ObjectRef dummyPlane;
  ObjectRef realPlane;

  // ---- Outcome ------------------------------------------------------------------------------
  ObjectRef pause_dailoug;
  ObjectRef level_fail;
  ObjectRef level_complete;
  ObjectRef rate_us_dialoug;
  ObjectRef WinMessage;
  engine::Ref<engine::AudioSource> WinSound1;
  engine::Ref<engine::AudioSource> WinSound2;
  ObjectRef parkingFiller;
  ObjectRef fps;
  ObjectRef fpsControls;
  ObjectList coins;
  ObjectRef coinAnimStartingPosition;
  ObjectRef coinAnimEndingPosition;
  float minAnimDuration = 0.5f;
  float maxAnimDuration = 1.0f;
  float spread = 50.0f;
  bool level_complete_or_fail_event = false;
  bool isCar = false;
  bool isBike = false;
  bool isRobot = false;
  bool level_complete_test = false;
  bool level_fail_test = false;

  // ---- Controls and cameras -----------------------------------------------------------------
  ObjectRef CarCanvas;
  ObjectRef carControls;
  ObjectRef bikeControls;
  ObjectRef robotControls;
  ObjectRef planeControls;
  ObjectRef forkLifterControls;
  engine::Ref<engine::Toggle> ForklifterActiveButton;
  ObjectRef RCamera;
  ObjectRef bikeCamera;
  ObjectRef robotCamera;
  engine::Ref<platform::AeroplaneFollowCamera> planecam;
  engine::Ref<engine::Toggle> planeCamButton;
  ObjectRef steeringButton;
  ObjectRef arrowButton;
  ObjectRef tiltButton;
  ObjectRef groundMap;
  ObjectRef planeMap;
  engine::Ref<engine::Rigidbody> plane;
  bool isPlane = false;
  ObjectRef planeHealthButton;
  ObjectRef planeHealthsheet;
  ObjectRef boostButton;
  ObjectRef boostImage;
  ObjectRef planeBoost;

  // ---- Lifecycle ----------------------------------------------------------------------------
  void on_create() override;  // start-up
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  void on_late_update() override;  // back key, test switches, free-mode counters

  // ---- Start-up and objectives --------------------------------------------------------------
  void loadNextLevel(int levelNumber);
  void loadNextLevelTransformation(int levelNumber);
  void loadNextLevelShoot(int levelNumber);
  void loadNextLevel_challenge(int levelNumber);
  void loadnextlevelstuntmode(int levelNumber);
  void loadScreenDisplay();
  void loadTransformationScreenDisplay();
  void loadScreenFreeMode();
  void loadScreenChallengeMode();
  void loadScreenStuntMode();
  void loadShootScreenDisplay();
  void initializeObjective_Text();
  void showPrimaryObjectives();
  void showSecondaryObjectives(int index);
  LevelViewModel_Handler* returnCurrentLevelViewModel() const;
  void Ok_dailoug_pressed();
  void ReadyOneTwoThreeGo();
  void disable_game_play_buttons_on_start(float seconds);

  // ---- Outcome ------------------------------------------------------------------------------
  void pause_game_play();
  void resume_game_play();
  void delaypausedialod();
  void VehicleParked(bool last);
  void GangstersKilled();
  void LevelComplete_Dialogue();
  void level_complete_dailoug();
  void levelcompleteStunt();
  void stunttime();
  void level_fail_dailoug();
  void AddCoin(int amount);
  // Adds `amount` to the main wallet, recorded with its reason, and shows the balance.
  void pay_coins(int amount, std::string_view reason);
  void next_button_pressed();
  void restart_game_play();
  void home();
  void rateUSButton();
  void not_now_rate();
  void ResetCar1();
  void ResetCarButton();
  void hide_all_game_play_buttons();
  void show_all_game_play_buttons();
  void delayedTimeScaler_Pause();
  void delayedTimeScaler_CompleteFail();

  // ---- Controls and cameras -----------------------------------------------------------------
  void CarControlsActive();
  void CarControlsDeActive();
  void BikeControlsActive();
  void BikeControlsDeActive();
  void RobotControlsActive();
  void RobotControlsDeActive();
  void PlaneControlsActive();
  void PlaneControlsDeActive();
  void DisableCamerasAndControls();
  void GroundMapActive();
  void PlanMapActive();
  void SteeringControlsActive();
  void ArrowsControlsActive();
  void TiltControlsActive();
  void ChangeCameraButton();
  void ForkLifterControlsToggle();
  void PlanecountDownText();
  void PlaneHealthTutorial();
  void PlaneCamSwitch();
  void PlaneBoostButton();
  void Activating_Controls();

  // The mode this scene plays, by the dispatch rule.
  PlayedMode played() const;

 private:
  // The live package, or null (logged with what wanted it).
  revora::Revora* package(std::string_view wanted) const;
  void click() const;
  void show_banner(revora::Placeholders placement) const;
  void show_big_banner(revora::Placeholders placement) const;
  void show_interstitial(revora::Placeholders placement) const;
  void set_time_scale(float scale) const;
  // The level number being played, as start-up read it (none in free mode).
  int played_level() const;
  // "User_Started_Mode", "User_Completed_Mode", "User_Failed_Mode" with the analytics mode
  // number and, except in free mode, "_Level" and `level`. Stunt and shoot log none.
  void log_mode_event(std::string_view prefix, int level) const;
  // The level number an outcome event names: level, transformation and challenge mode read
  // their selected key again.
  int event_level() const;
  void unlock_after_completion();
  void pay_completion();
  void continue_to_next_level(std::string_view selected_key);
  void load_scene(int index) const;
  // `challengeVehicleNo` when it indexes a list of `size` entries; otherwise logged, and 0.
  int challenge_vehicle(std::size_t size, std::string_view list) const;
  engine::GameObject* stunt_vehicle() const;
  void make_car_camera_usable(const ObjectRef& camera) const;

  engine::Routine loading_sequence(void (*then)(Gameplay_Script_Handler&));
  engine::Routine ready_one_two_three_go();
  engine::Routine buttons_on_start(float seconds);
  engine::Routine pause_time_scale();
  engine::Routine complete_fail_time_scale();
  engine::Routine level_complete_sequence();
  engine::Routine stunt_finish();
  engine::Routine activating_controls();
  engine::Routine counting();
  engine::Routine boost_refill();

  // Completion pays once per scene load, whatever outcome came before.
  bool completion_paid_ = false;
  // The pending switch to the paused time scale, which a resume before it calls off.
  engine::RoutineHandle pause_scale_;
  bool boost_refilling_ = false;
};

}  // namespace game
