// The gameplay controller's scene life, start-up and mode dispatch, the loading sequences and
// the objectives dialog, and the helpers its other parts share. The level outcome is in
// GameplayOutcome.cpp, the panels, cameras and aeroplane controls in GameplayControls.cpp.
#include "gameplay/Gameplay_Script_Handler.h"

#include <string>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "frontend/ListFields.h"
#include "frontend/SceneNumbers.h"
#include "frontend/SoundManagerListener.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/ChalangeModehandler.h"
#include "gameplay/FreeModeHandler.h"
#include "gameplay/GameplayTimes.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "gameplay/RunningController.h"
#include "gameplay/ShootModeHandler.h"
#include "gameplay/StuntModeHandler.h"
#include "gameplay/TextListField.h"
#include "gameplay/TransformationMode_Handler.h"
#include "platform/services/ads/AdNetworkTypes.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "revora/Revora.h"
#include "state/GameConstant.h"

namespace game {

// Shared handle through which other code reaches the controller. It is assigned in on_create, so
// code that runs earlier cannot count on it.
engine::Published<Gameplay_Script_Handler> Gameplay_Script_Handler::gsh;

namespace {

using G = Gameplay_Script_Handler;
using revora::Placeholders;

// Ties each member to the text name the registry knows it by. The strings are separate from the
// C++ names, so renaming a member must leave its string as it is wherever the old name is still
// looked up.
const engine::Registration<G> registration("Gameplay_Script_Handler", [](auto& t) {
  t.field("totalLevels_Parent", &G::totalLevels_Parent);
  t.field("totalTransformationLevels", &G::totalTransformationLevels);
  // on_create rebuilds this list and the transformation list from the children of their parents,
  // so values set through the registry for these two are replaced. The stunt, challenge and shoot
  // lists are used as registered.
  object_list_field(t, "totalLevels", &G::totalLevels);
  object_list_field(t, "totalLevelsTransformation", &G::totalLevelsTransformation);
  object_list_field(t, "StuntLevels", &G::StuntLevels);
  object_list_field(t, "challengeLevels", &G::challengeLevels);
  object_list_field(t, "totalLevelsShoot", &G::totalLevelsShoot);
  t.field("FreeModeData", &G::FreeModeData);
  t.field("ChallengeModeData", &G::ChallengeModeData);
  t.field("Envoirnment_parking", &G::Envoirnment_parking);
  t.field("dlighto", &G::dlighto);
  // Not the same member as groundMap further down: the names differ in one capital letter. This
  // one is switched off when stunt mode starts.
  t.field("groundmap", &G::groundmap);
  t.field("loadingScreenObject", &G::loadingScreenObject);
  t.field("objective_dailoug", &G::objective_dailoug);
  t.field("objectives", &G::objectives);
  t.field("showingPrimaryObjectives", &G::showingPrimaryObjectives);
  t.field("GamePlayButtons", &G::GamePlayButtons);
  t.field("gp_1", &G::gp_1);
  t.field("gp_2", &G::gp_2);
  t.field("gp_3", &G::gp_3);
  t.field("countDown", &G::countDown);
  t.field("countDownText", &G::countDownText);
  t.field("ready", &G::ready);
  text_list_field(t, "countDownimage", &G::countDownimage);
  t.field("NextBtn", &G::NextBtn);
  t.field("CoinCountObj", &G::CoinCountObj);
  t.field("RingCountObj", &G::RingCountObj);
  t.field("CoinCountText", &G::CoinCountText);
  t.field("RingCountText", &G::RingCountText);
  t.field("CoinCount", &G::CoinCount);
  t.field("RingCount", &G::RingCount);
  t.field("coinText", &G::coinText);
  t.field("selectedLevel_Prefs", &G::selectedLevel_Prefs);
  t.field("unlockedLevel_Prefs", &G::unlockedLevel_Prefs);
  t.field("transformationSelectedLevelPrefs", &G::transformationSelectedLevelPrefs);
  t.field("transformationUnlockedLevelPrefs", &G::transformationUnlockedLevelPrefs);
  t.field("selectedStuntLevel_Prefs", &G::selectedStuntLevel_Prefs);
  t.field("unlockedStuntLevel_Prefs", &G::unlockedStuntLevel_Prefs);
  t.field("shootSelectedLevelPrefs", &G::shootSelectedLevelPrefs);
  t.field("shootUnlockedLevelPrefs", &G::shootUnlockedLevelPrefs);
  t.field("challengeselectedLevel_Prefs", &G::challengeselectedLevel_Prefs);
  t.field("unlockedLevel_Prefs_challenge", &G::unlockedLevel_Prefs_challenge);
  t.field("isBoxPicked", &G::isBoxPicked);
  t.field("checkPointCounter", &G::checkPointCounter);
  t.field("dummyPlane", &G::dummyPlane);
  t.field("realPlane", &G::realPlane);
  t.field("pause_dailoug", &G::pause_dailoug);
  t.field("level_fail", &G::level_fail);
  t.field("level_complete", &G::level_complete);
  t.field("rate_us_dialoug", &G::rate_us_dialoug);
  t.field("WinMessage", &G::WinMessage);
  t.field("WinSound1", &G::WinSound1);
  t.field("WinSound2", &G::WinSound2);
  t.field("parkingFiller", &G::parkingFiller);
  t.field("fps", &G::fps);
  t.field("fpsControls", &G::fpsControls);
  object_list_field(t, "coins", &G::coins);
  t.field("coinAnimStartingPosition", &G::coinAnimStartingPosition);
  t.field("coinAnimEndingPosition", &G::coinAnimEndingPosition);
  t.field("minAnimDuration", &G::minAnimDuration);
  t.field("maxAnimDuration", &G::maxAnimDuration);
  t.field("spread", &G::spread);
  t.field("level_complete_or_fail_event", &G::level_complete_or_fail_event);
  t.field("isCar", &G::isCar);
  t.field("isBike", &G::isBike);
  t.field("isRobot", &G::isRobot);
  // Polled by on_late_update, which clears the flag and then runs the level-complete dialog.
  // level_fail_test works the same way for the fail dialog.
  t.field("level_complete_test", &G::level_complete_test);
  t.field("level_fail_test", &G::level_fail_test);
  t.field("CarCanvas", &G::CarCanvas);
  t.field("carControls", &G::carControls);
  t.field("bikeControls", &G::bikeControls);
  t.field("robotControls", &G::robotControls);
  t.field("planeControls", &G::planeControls);
  t.field("forkLifterControls", &G::forkLifterControls);
  t.field("ForklifterActiveButton", &G::ForklifterActiveButton);
  t.field("RCamera", &G::RCamera);
  t.field("bikeCamera", &G::bikeCamera);
  t.field("robotCamera", &G::robotCamera);
  t.field("planecam", &G::planecam);
  t.field("planeCamButton", &G::planeCamButton);
  t.field("steeringButton", &G::steeringButton);
  t.field("arrowButton", &G::arrowButton);
  t.field("tiltButton", &G::tiltButton);
  t.field("groundMap", &G::groundMap);
  t.field("planeMap", &G::planeMap);
  t.field("plane", &G::plane);
  t.field("isPlane", &G::isPlane);
  t.field("planeHealthButton", &G::planeHealthButton);
  t.field("planeHealthsheet", &G::planeHealthsheet);
  t.field("boostButton", &G::boostButton);
  t.field("boostImage", &G::boostImage);
  t.field("planeBoost", &G::planeBoost);
  t.op("loadNextLevel", &G::loadNextLevel);
  t.op("loadNextLevelTransformation", &G::loadNextLevelTransformation);
  t.op("loadNextLevelShoot", &G::loadNextLevelShoot);
  t.op("loadNextLevel_challenge", &G::loadNextLevel_challenge);
  t.op("loadnextlevelstuntmode", &G::loadnextlevelstuntmode);
  t.op("loadScreenDisplay", &G::loadScreenDisplay);
  t.op("loadTransformationScreenDisplay", &G::loadTransformationScreenDisplay);
  t.op("loadScreenFreeMode", &G::loadScreenFreeMode);
  t.op("loadScreenChallengeMode", &G::loadScreenChallengeMode);
  t.op("loadScreenStuntMode", &G::loadScreenStuntMode);
  t.op("loadShootScreenDisplay", &G::loadShootScreenDisplay);
  t.op("initializeObjective_Text", &G::initializeObjective_Text);
  t.op("showPrimaryObjectives", &G::showPrimaryObjectives);
  t.op("showSecondaryObjectives", &G::showSecondaryObjectives);
  t.op("returnCurrentLevelViewModel", &G::returnCurrentLevelViewModel);
  t.op("Ok_dailoug_pressed", &G::Ok_dailoug_pressed);
  t.op("ReadyOneTwoThreeGo", &G::ReadyOneTwoThreeGo);
  t.op("disable_game_play_buttons_on_start", &G::disable_game_play_buttons_on_start);
  t.op("pause_game_play", &G::pause_game_play);
  t.op("resume_game_play", &G::resume_game_play);
  t.op("delaypausedialod", &G::delaypausedialod);
  t.op("VehicleParked", &G::VehicleParked);
  t.op("GangstersKilled", &G::GangstersKilled);
  t.op("LevelComplete_Dialogue", &G::LevelComplete_Dialogue);
  t.op("level_complete_dailoug", &G::level_complete_dailoug);
  t.op("levelcompleteStunt", &G::levelcompleteStunt);
  t.op("stunttime", &G::stunttime);
  t.op("level_fail_dailoug", &G::level_fail_dailoug);
  t.op("AddCoin", &G::AddCoin);
  t.op("next_button_pressed", &G::next_button_pressed);
  t.op("restart_game_play", &G::restart_game_play);
  t.op("home", &G::home);
  t.op("rateUSButton", &G::rateUSButton);
  t.op("not_now_rate", &G::not_now_rate);
  t.op("ResetCar1", &G::ResetCar1);
  t.op("ResetCarButton", &G::ResetCarButton);
  t.op("hide_all_game_play_buttons", &G::hide_all_game_play_buttons);
  t.op("show_all_game_play_buttons", &G::show_all_game_play_buttons);
  t.op("delayedTimeScaler_Pause", &G::delayedTimeScaler_Pause);
  t.op("delayedTimeScaler_CompleteFail", &G::delayedTimeScaler_CompleteFail);
  t.op("CarControlsActive", &G::CarControlsActive);
  t.op("CarControlsDeActive", &G::CarControlsDeActive);
  t.op("BikeControlsActive", &G::BikeControlsActive);
  t.op("BikeControlsDeActive", &G::BikeControlsDeActive);
  t.op("RobotControlsActive", &G::RobotControlsActive);
  t.op("RobotControlsDeActive", &G::RobotControlsDeActive);
  t.op("PlaneControlsActive", &G::PlaneControlsActive);
  t.op("PlaneControlsDeActive", &G::PlaneControlsDeActive);
  t.op("DisableCamerasAndControls", &G::DisableCamerasAndControls);
  t.op("GroundMapActive", &G::GroundMapActive);
  t.op("PlanMapActive", &G::PlanMapActive);
  t.op("SteeringControlsActive", &G::SteeringControlsActive);
  t.op("ArrowsControlsActive", &G::ArrowsControlsActive);
  t.op("TiltControlsActive", &G::TiltControlsActive);
  t.op("ChangeCameraButton", &G::ChangeCameraButton);
  t.op("ForkLifterControlsToggle", &G::ForkLifterControlsToggle);
  t.op("PlanecountDownText", &G::PlanecountDownText);
  t.op("PlaneHealthTutorial", &G::PlaneHealthTutorial);
  t.op("PlaneCamSwitch", &G::PlaneCamSwitch);
  t.op("PlaneBoostButton", &G::PlaneBoostButton);
  t.op("Activating_Controls", &G::Activating_Controls);
});

// Start-up hides Next when a stored selection is already at the end of its mode's list.
struct NextLimit {
  std::string_view key;
  // Inclusive lower bound: with 20 here, a stored selection of 20 hides the button and 19 does
  // not.
  int from;
};
constexpr NextLimit kNextHiddenFrom[] = {{GameConstant::currentLevelpref, 20},
                                         {GameConstant::challenge_currentLevelPref, 20},
                                         {GameConstant::currentStuntLevelpref, 20},
                                         {GameConstant::currentShootLevelPref, 8},
                                         {GameConstant::currentTransformationLevelPref, 8}};

// Activates entry `number` of a level list; a number without an entry activates nothing.
void activate_entry(const G& self, const ObjectList& list, int number, std::string_view mode) {
  // The lookup gives null for a number without an entry, so a stored selection that no longer fits
  // the list ends in the warning below and not in a read past the end.
  if (engine::GameObject* level = entry(list, number)) {
    // This switches one entry on and leaves the others as they are. A caller that needs the rest
    // hidden has to do that first, as the stunt branch of on_create does.
    level->set_active(true);
    return;
  }
  self.world().log().warning("Gameplay_Script_Handler: no level " + engine::text::of(number) + " in the " +
                                 std::string(mode) + " list (" + engine::text::of(list.size()) + " entries)",
                             self.log_context());
}

// Refills the list with the parent's children in their own order, so the order in the scene
// decides which level a number selects. Clearing comes first, which means an unset parent leaves
// an empty list and a later activation logs a warning.
void build_list(ObjectList& list, const ObjectRef& parent) {
  list.clear();
  if (const engine::GameObject* p = parent.get())
    for (engine::GameObject* child : p->children()) list.emplace_back(child);
}

}  // namespace

// ---- Shared helpers -----------------------------------------------------------------------------

revora::Revora* Gameplay_Script_Handler::package(std::string_view wanted) const {
  // Looked up again on each call and not kept in a field, so the controller holds no pointer to
  // the package between calls.
  revora::Revora* facade = revora::Revora::Instance();
  if (!facade)
    world().log().warning("Gameplay_Script_Handler: no Revora package for " + std::string(wanted), log_context());
  // May be null. The helpers below test the result, so without the package a banner, interstitial
  // or event is skipped and play goes on.
  return facade;
}

void Gameplay_Script_Handler::click() const {
  with_sound_manager([](SoundManager_Script& s) { s.buttonClickSound(); });
}

void Gameplay_Script_Handler::show_banner(Placeholders placement) const {
  if (revora::Revora* facade = package("a banner"))
    facade->ShowBanner(placement, platform::AdSize::banner(), platform::AdNetworkPosition::Top,
                       platform::MediationPosition::TopCenter);
}

void Gameplay_Script_Handler::show_big_banner(Placeholders placement) const {
  if (revora::Revora* facade = package("a big banner"))
    facade->showBigBanner(placement, platform::AdNetworkPosition::BottomRight, platform::MediationPosition::BottomRight);
}

void Gameplay_Script_Handler::show_interstitial(Placeholders placement) const {
  if (revora::Revora* facade = package("an interstitial")) facade->ShowInterestitial(placement);
}

// Changes the speed of the game clock, and with it how long a wait_game takes in real time. Delays
// that must end on schedule whatever the scale use wait_real.
void Gameplay_Script_Handler::set_time_scale(float scale) const { world().time().set_time_scale(scale); }

// Worked out from the preferences on each call and not stored in a field. If the mode preference
// changed during a scene, later calls such as Ok_dailoug_pressed would take the branch of the new
// mode.
PlayedMode Gameplay_Script_Handler::played() const { return played_mode(world().prefs()); }

int Gameplay_Script_Handler::played_level() const {
  // Reads the selection fields that on_create copies from the preferences, so the answer is
  // meaningful once the branch of the played mode has run. Free mode has no numbered levels and
  // gives 0.
  switch (played()) {
    case PlayedMode::Level: return selectedLevel_Prefs;
    case PlayedMode::Transformation: return transformationSelectedLevelPrefs;
    case PlayedMode::Shoot: return shootSelectedLevelPrefs;
    case PlayedMode::Challenge: return challengeselectedLevel_Prefs;
    case PlayedMode::Stunt: return selectedStuntLevel_Prefs;
    case PlayedMode::Free: return 0;
  }
  // Reached only if the mode holds a value outside the cases above.
  return 0;
}

// Builds the event name from the prefix, the mode's analytics number and the level. With prefix
// "User_Started_Mode", mode number 2 and level 5 the name is "User_Started_Mode2_Level5"; free
// mode leaves out the "_Level" part.
void Gameplay_Script_Handler::log_mode_event(std::string_view prefix, int level) const {
  const PlayedMode mode = played();
  const std::optional<int> number = analytics_mode_number(mode);
  // A mode without an analytics number sends no event at all.
  if (!number) return;
  std::string name = std::string(prefix) + engine::text::of(*number);
  if (mode != PlayedMode::Free) name += "_Level" + engine::text::of(level);
  if (revora::Revora* facade = package("the event " + name)) facade->logEvent(name);
}

void Gameplay_Script_Handler::load_scene(int index) const { world().scenes().load(index); }

int Gameplay_Script_Handler::challenge_vehicle(std::size_t size, std::string_view list) const {
  // The choice is a static value and not tied to the list being indexed, so it is checked against
  // the size given by the caller. With two entries, 0 and 1 pass, while 2 or -1 gives a warning
  // and 0.
  const int chosen = GameConstant::challengeVehicleNo;
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < size) return chosen;
  world().log().warning("Gameplay_Script_Handler: challenge vehicle " + engine::text::of(chosen) + " is not in " +
                            std::string(list) + " (" + engine::text::of(size) + " entries); using 0",
                        log_context());
  // Also returned when the size is 0, so a caller with a list that may be empty must still check
  // it before indexing.
  return 0;
}

void Gameplay_Script_Handler::make_car_camera_usable(const ObjectRef& camera) const {
  engine::GameObject* rig = camera.get();
  // A missing camera object and an object without the car camera component both end as null here
  // and share one warning. The method only sets the flag; showing the camera object is left to the
  // caller.
  platform::CarCamera* car_camera = rig ? rig->get<platform::CarCamera>() : nullptr;
  if (car_camera)
    car_camera->isusable = true;
  else
    world().log().warning("Gameplay_Script_Handler: no car camera to make usable", log_context());
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void Gameplay_Script_Handler::on_create() {
  show_banner(Placeholders::GamePlay);
  engine::PrefStore& prefs = world().prefs();
  // Read for the log line alone. The dispatch further down takes its mode from played().
  const int mode_value = prefs.get_int(GameConstant::ModePref, ModeNumber::level);
  world().log().info("MODE: " + engine::text::of(mode_value), log_context());

  // Both lists must be built before the switch below, because loadNextLevel and
  // loadNextLevelTransformation pick their entry from them.
  build_list(totalLevels, totalLevels_Parent);
  build_list(totalLevelsTransformation, totalTransformationLevels);
  // Published before any level is activated, so code that runs during activation can already reach
  // the controller, and its parent-built lists are complete by then.
  gsh = this;

  // The rows are tested whatever mode is being played, and one match is enough to hide the button.
  // A key that was never stored reads as 0 and stays below every limit.
  for (const NextLimit& limit : kNextHiddenFrom)
    if (prefs.get_int(limit.key, 0) >= limit.from) set_shown(NextBtn, false);

  // The outcome of an earlier level switched the surviving manager's listener off.
  set_sound_manager_listener(true);

  const PlayedMode mode = played();
  // The numbered modes follow one order: copy the stored selection and unlock values into the
  // fields, with 1 for a first start, then activate the level, then begin loading. Loading comes
  // last because it looks up the controller of the level that was just activated.
  switch (mode) {
    case PlayedMode::Level:
      // The levels are children of this object, so it is shown together with the chosen level.
      set_shown(totalLevels_Parent, true);
      selectedLevel_Prefs = prefs.get_int(GameConstant::currentLevelpref, 1);
      unlockedLevel_Prefs = prefs.get_int(GameConstant::unlockLevelsPref, 1);
      loadNextLevel(selectedLevel_Prefs);
      loadScreenDisplay();
      break;
    case PlayedMode::Transformation:
      set_shown(totalTransformationLevels, true);
      transformationSelectedLevelPrefs = prefs.get_int(GameConstant::currentTransformationLevelPref, 1);
      transformationUnlockedLevelPrefs = prefs.get_int(GameConstant::unlockTransformationLevelsPref, 1);
      loadNextLevelTransformation(transformationSelectedLevelPrefs);
      loadTransformationScreenDisplay();
      break;
    case PlayedMode::Shoot:
      shootSelectedLevelPrefs = prefs.get_int(GameConstant::currentShootLevelPref, 1);
      shootUnlockedLevelPrefs = prefs.get_int(GameConstant::unlockShootLevelsPref, 1);
      loadNextLevelShoot(shootSelectedLevelPrefs);
      // Unlike the other loading calls this one does its work at once, without a wait, so the
      // level's controller has to be there already.
      loadShootScreenDisplay();
      break;
    case PlayedMode::Free:
      set_shown(FreeModeData, true);
      // Free mode has no level number to read or activate: showing FreeModeData above brings up
      // the whole map.
      loadScreenFreeMode();
      break;
    case PlayedMode::Challenge:
      set_shown(Envoirnment_parking, true);
      set_shown(ChallengeModeData, true);
      challengeselectedLevel_Prefs = prefs.get_int(GameConstant::challenge_currentLevelPref, 1);
      world().log().info(engine::text::of(challengeselectedLevel_Prefs), log_context());
      unlockedLevel_Prefs_challenge = prefs.get_int(GameConstant::unlockLevel_challengPrefs, 1);
      loadNextLevel_challenge(challengeselectedLevel_Prefs);
      loadScreenChallengeMode();
      break;
    case PlayedMode::Stunt: {
      if (engine::GameObject* canvas = CarCanvas.get())
        if (auto* panel = canvas->get<platform::CarTouchPanel>()) {
          panel->change_camera();
          panel->change_camera();
        }
      if (engine::Light* light = dlighto.get()) light->set_enabled(false);
      // Clears away what belongs to the other modes, in case the scene was saved with any of it
      // switched on.
      for (const ObjectRef* off : {&FreeModeData, &ChallengeModeData, &totalLevels_Parent, &groundmap})
        set_shown(*off, false);
      selectedStuntLevel_Prefs = prefs.get_int(GameConstant::currentStuntLevelpref, 1);
      unlockedStuntLevel_Prefs = prefs.get_int(GameConstant::unlockStuntLevelsPref, 1);
      // The whole list is hidden first because activation only switches one entry on. With
      // selection 3, that entry is then the one left active even if the scene was saved with
      // another one visible.
      for (const ObjectRef& level : StuntLevels) set_shown(level, false);
      loadnextlevelstuntmode(selectedStuntLevel_Prefs);
      loadScreenStuntMode();
      break;
    }
  }

  with_sound_manager([](SoundManager_Script& s) { s.playMusic_Sound(s.gpSound); });
  // Has to follow the switch, since played_level() returns the selection field that the switch has
  // just filled.
  log_mode_event("User_Started_Mode", played_level());
  // The scene may be entered after a pause or an outcome slowed the clock. The loading screen
  // waits in game seconds, so at such a scale it would stay up far too long.
  set_time_scale(1.0f);

  // Both counts start again with each scene, whatever values were registered for them. Their
  // displays are shown in free mode and hidden in the others.
  CoinCount = 0;
  RingCount = 0;
  set_shown(CoinCountObj, mode == PlayedMode::Free);
  set_shown(RingCountObj, mode == PlayedMode::Free);
  // Shows the stored score as it stood at start-up. on_late_update refreshes the coin and ring
  // counts but not this text.
  if (engine::Text* t = coinText.get()) t->text = engine::text::of(prefs.get_int(GameConstant::Score, 0));
}

void Gameplay_Script_Handler::on_enable() { show_banner(Placeholders::GamePlay); }
void Gameplay_Script_Handler::on_disable() { show_banner(Placeholders::GamePlay); }
void Gameplay_Script_Handler::on_destroy() { show_banner(Placeholders::GamePlay); }

void Gameplay_Script_Handler::on_late_update() {
  // The platform's back button acts as a pause request.
  if (world().device().back_pressed()) pause_game_play();
  if (level_complete_test) {
    // Cleared before the dialog call, so setting the flag once leads to one call and not to one
    // per frame.
    level_complete_test = false;
    level_complete_dailoug();
  }
  if (level_fail_test) {
    level_fail_test = false;
    level_fail_dailoug();
  }
  // The displays are copied from the counters every frame, so code that changes CoinCount or
  // RingCount need not touch the text itself.
  if (engine::Text* t = CoinCountText.get()) t->text = engine::text::of(CoinCount);
  if (engine::Text* t = RingCountText.get()) t->text = engine::text::of(RingCount);
}

// ---- Level activation ----------------------------------------------------------------------------

void Gameplay_Script_Handler::loadNextLevel(int levelNumber) { activate_entry(*this, totalLevels, levelNumber, "level"); }

void Gameplay_Script_Handler::loadNextLevelTransformation(int levelNumber) {
  activate_entry(*this, totalLevelsTransformation, levelNumber, "transformation");
}

void Gameplay_Script_Handler::loadNextLevelShoot(int levelNumber) {
  activate_entry(*this, totalLevelsShoot, levelNumber, "shoot");
}

void Gameplay_Script_Handler::loadNextLevel_challenge(int levelNumber) {
  activate_entry(*this, challengeLevels, levelNumber, "challenge");
}

// Checked like the other modes: a number past the list activates nothing.
void Gameplay_Script_Handler::loadnextlevelstuntmode(int levelNumber) {
  activate_entry(*this, StuntLevels, levelNumber, "stunt");
}

// ---- Loading sequences ---------------------------------------------------------------------------

engine::Routine Gameplay_Script_Handler::loading_sequence(void (*then)(Gameplay_Script_Handler&)) {
  // Coroutine shared by the loading screens: it shows the screen, waits one game second, hides it
  // and then hands control to the given step.
  set_shown(loadingScreenObject, true);
  co_await engine::wait_game(times::kLoadingScreenSeconds);
  set_shown(loadingScreenObject, false);
  // The step is a plain function pointer, so the lambdas passed in capture nothing and receive the
  // controller as an argument. Null ends the sequence once the screen is hidden.
  if (then) then(*this);
}

namespace {

// The level's cut-scene when it has one, otherwise the objectives. A level without its
// controller shows the objectives dialog as it is.
template <class T>
void cut_scene_or_objectives(G& self, std::string_view mode) {
  // T must offer containsCutScene and cutSceneInitilized under exactly these spellings.
  // ShootModeHandler names its members differently, which is why loadShootScreenDisplay makes the
  // same choice by hand.
  T* controller = running_controller<T>(self, mode);
  if (controller && controller->containsCutScene)
    controller->cutSceneInitilized();
  else
    self.initializeObjective_Text();
}

}  // namespace

void Gameplay_Script_Handler::loadScreenDisplay() {
  start_routine(loading_sequence([](G& self) { cut_scene_or_objectives<LevelViewModel_Handler>(self, "level"); }));
}

void Gameplay_Script_Handler::loadTransformationScreenDisplay() {
  // Goes straight to the objectives after the wait; this mode makes no check for a cut-scene.
  start_routine(loading_sequence([](G& self) { self.initializeObjective_Text(); }));
}

void Gameplay_Script_Handler::loadScreenChallengeMode() {
  start_routine(
      loading_sequence([](G& self) { cut_scene_or_objectives<ChalangeModehandler>(self, "challenge"); }));
}

void Gameplay_Script_Handler::loadScreenStuntMode() {
  start_routine(loading_sequence([](G& self) { cut_scene_or_objectives<StuntModeHandler>(self, "stunt"); }));
}

// The free-mode controller showed the objectives itself when the map was activated.
void Gameplay_Script_Handler::loadScreenFreeMode() { start_routine(loading_sequence(nullptr)); }

// Chooses between cut-scene and objectives directly, without the loading screen or its wait. A
// missing controller falls through to the objectives, as in the other modes.
void Gameplay_Script_Handler::loadShootScreenDisplay() {
  ShootModeHandler* controller = running_controller<ShootModeHandler>(*this, "shoot");
  if (controller && controller->hasCutScenes)
    controller->cutSceneInitialized();
  else
    initializeObjective_Text();
}

// ---- Objectives ------------------------------------------------------------------------------------

namespace {

template <class T>
const std::string* objective_of(const G& self, std::string_view mode) {
  const T* controller = running_controller<T>(self, mode);
  // Points into the controller's own string and copies nothing, so the result must be used while
  // that controller is alive. Null means no controller was found.
  return controller ? &controller->objectiveText : nullptr;
}

}  // namespace

// Opens the objectives dialog: it takes the text from the controller of the played mode, switches
// off cameras, controls and buttons, and slows the clock. Ok_dailoug_pressed is the counterpart
// that brings these back.
void Gameplay_Script_Handler::initializeObjective_Text() {
  const std::string* text = nullptr;
  switch (played()) {
    case PlayedMode::Level: text = objective_of<LevelViewModel_Handler>(*this, "level"); break;
    case PlayedMode::Free: text = objective_of<FreeModeHandler>(*this, "free"); break;
    case PlayedMode::Challenge: text = objective_of<ChalangeModehandler>(*this, "challenge"); break;
    case PlayedMode::Stunt: text = objective_of<StuntModeHandler>(*this, "stunt"); break;
    case PlayedMode::Shoot: text = objective_of<ShootModeHandler>(*this, "shoot"); break;
    case PlayedMode::Transformation: text = objective_of<TransformationMode_Handler>(*this, "transformation"); break;
  }
  // Without the level's controller the dialog shows what it showed before.
  if (text)
    if (engine::Text* t = objectives.get()) t->text = *text;
  set_shown(objective_dailoug, true);
  DisableCamerasAndControls();
  set_shown(GamePlayButtons, false);
  // Set as the dialog opens, so the level behind it barely moves while the player reads.
  set_time_scale(times::kObjectivesDialog);
  // Tells Ok_dailoug_pressed to keep the buttons hidden for a moment when play begins.
  showingPrimaryObjectives = true;
}

void Gameplay_Script_Handler::showPrimaryObjectives() { initializeObjective_Text(); }

// Reuses the same dialog for a later objective of a level-mode level. The index counts from 0, so
// a level with three secondary objectives accepts 0 to 2.
void Gameplay_Script_Handler::showSecondaryObjectives(int index) {
  if (const LevelViewModel_Handler* level = running_controller<LevelViewModel_Handler>(*this, "level")) {
    // The sign is tested before the cast, so the comparison with the list size never sees a
    // wrapped negative number.
    if (index >= 0 && static_cast<std::size_t>(index) < level->secObjective.size()) {
      if (engine::Text* t = objectives.get()) t->text = level->secObjective[static_cast<std::size_t>(index)];
    } else {
      world().log().warning("Gameplay_Script_Handler: no secondary objective " + engine::text::of(index) + " (" +
                                engine::text::of(level->secObjective.size()) + " entries)",
                            log_context());
    }
  }
  // Runs on the failing paths too: with a bad index or no controller the dialog still opens,
  // showing the text it had before.
  set_shown(objective_dailoug, true);
  // Switches off the car and bike controls by name, where the primary objectives go through
  // DisableCamerasAndControls.
  CarControlsDeActive();
  BikeControlsDeActive();
  set_shown(GamePlayButtons, false);
  set_time_scale(times::kObjectivesDialog);
}

LevelViewModel_Handler* Gameplay_Script_Handler::returnCurrentLevelViewModel() const {
  // Can be null, so callers must test it as showSecondaryObjectives does.
  return running_controller<LevelViewModel_Handler>(*this, "level");
}

namespace {

bool is_one_of(int n, std::initializer_list<int> set) {
  for (int v : set)
    if (v == n) return true;
  return false;
}

// Level-mode levels by what the player starts with.
bool robot_level(int n) { return is_one_of(n, {1, 8, 15}); }
// Level 21 lies above the car range below, so this set is what gives it a start of its own.
bool plane_level(int n) { return is_one_of(n, {7, 14, 21}); }
// Together with the car set this covers 1 to 9 without overlap: each third level is a car level
// and the two before it are robot levels.
bool transformation_robot_level(int n) { return is_one_of(n, {1, 2, 4, 5, 7, 8}); }
bool transformation_car_level(int n) { return is_one_of(n, {3, 6, 9}); }
constexpr int kFirstLevel = 1;
// A level from 1 to 20 that is in neither the robot nor the plane set starts with the car, for
// instance 9.
constexpr int kLastCarLevel = 20;

}  // namespace

// Closes the dialog and starts play: it restores the clock, switches on the controls and camera
// that suit the mode and level, shows the buttons, and begins a countdown where one is due.
void Gameplay_Script_Handler::Ok_dailoug_pressed() {
  // Restored before anything else, because the hiding of the buttons started at the end waits in
  // game seconds and would hardly finish at the dialog's scale.
  set_time_scale(times::kPlaying);
  click();
  set_shown(objective_dailoug, false);

  const PlayedMode mode = played();
  auto robot_on = [this] {
    RobotControlsActive();
    set_shown(robotCamera, true);
  };
  // The camera is made usable before its object is shown, so it is ready from the moment it
  // becomes active. Free, challenge and most level-mode starts share this step.
  auto car_on = [this] {
    CarControlsActive();
    make_car_camera_usable(RCamera);
    set_shown(RCamera, true);
  };
  switch (mode) {
    case PlayedMode::Level: {
      const int n = selectedLevel_Prefs;
      // The robot and plane sets are tested first because most of their numbers also lie in the
      // car range. Level 8 gives the robot, 14 switches controls off to await the countdown, 9
      // gives the car, and 22 matches nothing.
      if (robot_level(n))
        robot_on();
      else if (plane_level(n))
        DisableCamerasAndControls();
      else if (n >= kFirstLevel && n <= kLastCarLevel)
        car_on();
      break;
    }
    case PlayedMode::Transformation:
      if (transformation_robot_level(transformationSelectedLevelPrefs))
        robot_on();
      else if (transformation_car_level(transformationSelectedLevelPrefs))
        car_on();
      break;
    case PlayedMode::Free: car_on(); break;
    case PlayedMode::Stunt:
      // Stunt levels bring their own car camera. The car controls stay out of this branch because
      // ready_one_two_three_go switches them on after its last picture.
      if (StuntModeHandler* stunt = running_controller<StuntModeHandler>(*this, "stunt"))
        make_car_camera_usable(stunt->carCam);
      break;
    case PlayedMode::Shoot:
      if (ShootModeHandler* shoot = running_controller<ShootModeHandler>(*this, "shoot"))
        make_car_camera_usable(shoot->carCam);
      // Outside the controller check, so the controls come on even when the level's camera could
      // not be found.
      CarControlsActive();
      break;
    case PlayedMode::Challenge:
      // Both challenge vehicles are driven through the car panel and camera.
      challenge_vehicle(2, "the challenge vehicles");
      // The index returned by the call above is not used; that call serves to log a warning when
      // the chosen vehicle is neither 0 nor 1.
      car_on();
      break;
  }

  // Must come before the timed hiding at the end of the method, which works on buttons that have
  // been shown again.
  set_shown(GamePlayButtons, true);

  // The countdown object is shown for plane levels, such as 14, and for free mode when the stored
  // vehicle mode is 1. Without a stored value that preference reads as 0 and free mode starts
  // without it.
  if ((mode == PlayedMode::Level && plane_level(selectedLevel_Prefs)) ||
      (mode == PlayedMode::Free && world().prefs().get_int(GameConstant::VehicleModePref, 0) == 1))
    set_shown(countDown, true);
  else if (mode == PlayedMode::Stunt)
    ReadyOneTwoThreeGo();

  if (showingPrimaryObjectives) disable_game_play_buttons_on_start(times::kButtonsHiddenOnStartSeconds);
}

// Starts the countdown and returns at once; the pictures and the controls follow over the next
// seconds.
void Gameplay_Script_Handler::ReadyOneTwoThreeGo() { start_routine(ready_one_two_three_go()); }

engine::Routine Gameplay_Script_Handler::ready_one_two_three_go() {
  // Played once for the whole countdown, not once per picture, so the sound and the picture step
  // have to stay matched in length.
  with_sound_manager([](SoundManager_Script& s) { s.CountDownEffect(); });
  for (std::size_t picture = 0; picture < countDownimage.size(); ++picture) {
    // Fetched again for each picture, since the object may have gone during the wait before it.
    if (engine::Image* image = ready.get()) {
      image->sprite = countDownimage[picture];
      image->set_native_size();
      // Shown after the first sprite is in place, so a picture left from earlier does not appear
      // for a moment.
      if (picture == 0) image->game_object().set_active(true);
    }
    // Real time keeps the pictures in step with the sound if the time scale changes. Four pictures
    // would take 4 x 1.2 = 4.8 seconds.
    co_await engine::wait_real(times::kStuntCountDownStepSeconds);
  }
  if (engine::Image* image = ready.get()) image->game_object().set_active(false);
  // The player can drive only from here on. An empty picture list skips the waits and switches the
  // controls on immediately.
  CarControlsActive();
}

void Gameplay_Script_Handler::disable_game_play_buttons_on_start(float seconds) {
  start_routine(buttons_on_start(seconds));
}

// Hides the buttons, waits, and shows them again.
engine::Routine Gameplay_Script_Handler::buttons_on_start(float seconds) {
  hide_all_game_play_buttons();
  // Counted in game seconds, so slowing the clock during the wait, as a pause does, keeps the
  // buttons hidden for longer in real time.
  co_await engine::wait_game(static_cast<double>(seconds));
  show_all_game_play_buttons();
}

}  // namespace game
