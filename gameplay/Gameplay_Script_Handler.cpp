#include "gameplay/Gameplay_Script_Handler.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/TextListField.h"

namespace game {

engine::Published<Gameplay_Script_Handler> Gameplay_Script_Handler::gsh;

namespace {

using G = Gameplay_Script_Handler;

const engine::Registration<G> registration("Gameplay_Script_Handler", [](auto& t) {
  t.field("totalLevels_Parent", &G::totalLevels_Parent);
  t.field("totalTransformationLevels", &G::totalTransformationLevels);
  object_list_field(t, "totalLevels", &G::totalLevels);
  object_list_field(t, "totalLevelsTransformation", &G::totalLevelsTransformation);
  object_list_field(t, "StuntLevels", &G::StuntLevels);
  object_list_field(t, "challengeLevels", &G::challengeLevels);
  object_list_field(t, "totalLevelsShoot", &G::totalLevelsShoot);
  t.field("FreeModeData", &G::FreeModeData);
  t.field("ChallengeModeData", &G::ChallengeModeData);
  t.field("Envoirnment_parking", &G::Envoirnment_parking);
  t.field("dlighto", &G::dlighto);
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

}  // namespace

void Gameplay_Script_Handler::on_create() {}
void Gameplay_Script_Handler::on_enable() {}
void Gameplay_Script_Handler::on_disable() {}
void Gameplay_Script_Handler::on_destroy() {}
void Gameplay_Script_Handler::on_late_update() {}
void Gameplay_Script_Handler::loadNextLevel(int /*levelNumber*/) {}
void Gameplay_Script_Handler::loadNextLevelTransformation(int /*levelNumber*/) {}
void Gameplay_Script_Handler::loadNextLevelShoot(int /*levelNumber*/) {}
void Gameplay_Script_Handler::loadNextLevel_challenge(int /*levelNumber*/) {}
void Gameplay_Script_Handler::loadnextlevelstuntmode(int /*levelNumber*/) {}
void Gameplay_Script_Handler::loadScreenDisplay() {}
void Gameplay_Script_Handler::loadTransformationScreenDisplay() {}
void Gameplay_Script_Handler::loadScreenFreeMode() {}
void Gameplay_Script_Handler::loadScreenChallengeMode() {}
void Gameplay_Script_Handler::loadScreenStuntMode() {}
void Gameplay_Script_Handler::loadShootScreenDisplay() {}
void Gameplay_Script_Handler::initializeObjective_Text() {}
void Gameplay_Script_Handler::showPrimaryObjectives() {}
void Gameplay_Script_Handler::showSecondaryObjectives(int /*index*/) {}
LevelViewModel_Handler* Gameplay_Script_Handler::returnCurrentLevelViewModel() const { return nullptr; }
void Gameplay_Script_Handler::Ok_dailoug_pressed() {}
void Gameplay_Script_Handler::ReadyOneTwoThreeGo() {}
void Gameplay_Script_Handler::disable_game_play_buttons_on_start(float /*seconds*/) {}
void Gameplay_Script_Handler::pause_game_play() {}
void Gameplay_Script_Handler::resume_game_play() {}
void Gameplay_Script_Handler::delaypausedialod() {}
void Gameplay_Script_Handler::VehicleParked(bool /*last*/) {}
void Gameplay_Script_Handler::GangstersKilled() {}
void Gameplay_Script_Handler::LevelComplete_Dialogue() {}
void Gameplay_Script_Handler::level_complete_dailoug() {}
void Gameplay_Script_Handler::levelcompleteStunt() {}
void Gameplay_Script_Handler::stunttime() {}
void Gameplay_Script_Handler::level_fail_dailoug() {}
void Gameplay_Script_Handler::AddCoin(int /*amount*/) {}
void Gameplay_Script_Handler::next_button_pressed() {}
void Gameplay_Script_Handler::restart_game_play() {}
void Gameplay_Script_Handler::home() {}
void Gameplay_Script_Handler::rateUSButton() {}
void Gameplay_Script_Handler::not_now_rate() {}
void Gameplay_Script_Handler::ResetCar1() {}
void Gameplay_Script_Handler::ResetCarButton() {}
void Gameplay_Script_Handler::hide_all_game_play_buttons() {}
void Gameplay_Script_Handler::show_all_game_play_buttons() {}
void Gameplay_Script_Handler::delayedTimeScaler_Pause() {}
void Gameplay_Script_Handler::delayedTimeScaler_CompleteFail() {}
void Gameplay_Script_Handler::CarControlsActive() {}
void Gameplay_Script_Handler::CarControlsDeActive() {}
void Gameplay_Script_Handler::BikeControlsActive() {}
void Gameplay_Script_Handler::BikeControlsDeActive() {}
void Gameplay_Script_Handler::RobotControlsActive() {}
void Gameplay_Script_Handler::RobotControlsDeActive() {}
void Gameplay_Script_Handler::PlaneControlsActive() {}
void Gameplay_Script_Handler::PlaneControlsDeActive() {}
void Gameplay_Script_Handler::DisableCamerasAndControls() {}
void Gameplay_Script_Handler::GroundMapActive() {}
void Gameplay_Script_Handler::PlanMapActive() {}
void Gameplay_Script_Handler::SteeringControlsActive() {}
void Gameplay_Script_Handler::ArrowsControlsActive() {}
void Gameplay_Script_Handler::TiltControlsActive() {}
void Gameplay_Script_Handler::ChangeCameraButton() {}
void Gameplay_Script_Handler::ForkLifterControlsToggle() {}
void Gameplay_Script_Handler::PlanecountDownText() {}
void Gameplay_Script_Handler::PlaneHealthTutorial() {}
void Gameplay_Script_Handler::PlaneCamSwitch() {}
void Gameplay_Script_Handler::PlaneBoostButton() {}
void Gameplay_Script_Handler::Activating_Controls() {}
PlayedMode Gameplay_Script_Handler::played() const { return PlayedMode::Level; }

}  // namespace game
