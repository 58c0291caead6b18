#include "gameplay/LevelViewModel_Handler.h"

#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/TextListField.h"

namespace game {

namespace {

using C = LevelViewModel_Handler;

const engine::Registration<C> registration("LevelViewModel_Handler", [](auto& t) {
  t.field("objectiveText", &C::objectiveText);
  text_list_field(t, "secObjective", &C::secObjective);
  t.field("containsCutScene", &C::containsCutScene);
  t.field("isMainCutscene", &C::isMainCutscene);
  t.field("mainCutscene", &C::mainCutscene);
  t.field("skipCutscene", &C::skipCutscene);
  t.field("StartingCutScene", &C::StartingCutScene);
  t.field("startingCutSceneDuration", &C::startingCutSceneDuration);
  t.field("cutsceneSkipped", &C::cutsceneSkipped);
  t.field("selectedLevel_Prefs", &C::selectedLevel_Prefs);
  object_list_field(t, "No_of_Parkings", &C::No_of_Parkings);
  t.field("parking_counter", &C::parking_counter);
  object_list_field(t, "VehicleNo", &C::VehicleNo);
  object_list_field(t, "Transformations", &C::Transformations);
  t.field("spawnPos", &C::spawnPos);
  t.field("secondSpawnPos", &C::secondSpawnPos);
  t.field("carCam", &C::carCam);
  t.field("dummyTruck", &C::dummyTruck);
  object_list_field(t, "checkpoints", &C::checkpoints);
  t.field("planeTrigger", &C::planeTrigger);
  object_list_field(t, "dummies", &C::dummies);
  t.field("LevelCompleteAnim", &C::LevelCompleteAnim);
  t.field("LevelCompleteAnimDuration", &C::LevelCompleteAnimDuration);
  t.op("NextParking", &C::NextParking);
  t.op("Transform", &C::Transform);
  t.op("NextVehicle", &C::NextVehicle);
  t.op("cutSceneInitilized", &C::cutSceneInitilized);
  t.op("SkipMainCutScene", &C::SkipMainCutScene);
  t.op("EndStartingCutScene", &C::EndStartingCutScene);
  t.op("LevelCompleteAnimActive", &C::LevelCompleteAnimActive);
  t.op("ResetCar", &C::ResetCar);
  t.op("BikeActive", &C::BikeActive);
});

}  // namespace

void LevelViewModel_Handler::on_enable() {}
void LevelViewModel_Handler::NextParking() {}
void LevelViewModel_Handler::Transform() {}
void LevelViewModel_Handler::NextVehicle() {}
void LevelViewModel_Handler::cutSceneInitilized() {}
void LevelViewModel_Handler::SkipMainCutScene() {}
void LevelViewModel_Handler::EndStartingCutScene() {}
void LevelViewModel_Handler::LevelCompleteAnimActive() {}
void LevelViewModel_Handler::ResetCar() {}
void LevelViewModel_Handler::BikeActive() {}

}  // namespace game
