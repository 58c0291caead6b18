#include "gameplay/TransformationMode_Handler.h"

#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/TextListField.h"

namespace game {

namespace {

using C = TransformationMode_Handler;

const engine::Registration<C> registration("TransformationMode_Handler", [](auto& t) {
  t.field("objectiveText", &C::objectiveText);
  text_list_field(t, "secObjective", &C::secObjective);
  t.field("containsCutScene", &C::containsCutScene);
  t.field("isMainCutscene", &C::isMainCutscene);
  t.field("mainCutscene", &C::mainCutscene);
  t.field("skipCutscene", &C::skipCutscene);
  t.field("StartingCutScene", &C::StartingCutScene);
  t.field("startingCutSceneDuration", &C::startingCutSceneDuration);
  t.field("cutsceneSkipped", &C::cutsceneSkipped);
  t.field("transformationSelectedLevelPrefs", &C::transformationSelectedLevelPrefs);
  object_list_field(t, "No_of_Parkings", &C::No_of_Parkings);
  t.field("parking_counter", &C::parking_counter);
  object_list_field(t, "VehicleNo", &C::VehicleNo);
  object_list_field(t, "Transformations", &C::Transformations);
  t.field("spawnPos", &C::spawnPos);
  t.field("secondSpawnPos", &C::secondSpawnPos);
  t.field("carCam", &C::carCam);
  t.field("dummyTruck", &C::dummyTruck);
  object_list_field(t, "checkpoints", &C::checkpoints);
  t.field("checkpoins", &C::checkpoins);
  t.field("dummyPlaneStart", &C::dummyPlaneStart);
  t.field("dummyPlane_Level10", &C::dummyPlane_Level10);
  object_list_field(t, "dummies", &C::dummies);
  t.field("LevelCompleteAnim", &C::LevelCompleteAnim);
  t.field("LevelCompleteAnimDuration", &C::LevelCompleteAnimDuration);
  t.op("NextParking", &C::NextParking);
  t.op("NextVehicle", &C::NextVehicle);
  t.op("cutSceneInitilized", &C::cutSceneInitilized);
  t.op("SkipMainCutScene", &C::SkipMainCutScene);
  t.op("EndStartingCutScene", &C::EndStartingCutScene);
  t.op("LevelCompleteAnimActive", &C::LevelCompleteAnimActive);
  t.op("ResetCar", &C::ResetCar);
  t.op("BikeActive", &C::BikeActive);
  t.op("ATVActive", &C::ATVActive);
  t.op("TruckActive", &C::TruckActive);
  t.op("PlaneActive", &C::PlaneActive);
  t.op("EnableCamerasAndControls", &C::EnableCamerasAndControls);
});

}  // namespace

void TransformationMode_Handler::on_enable() {}
void TransformationMode_Handler::NextParking() {}
void TransformationMode_Handler::NextVehicle() {}
void TransformationMode_Handler::cutSceneInitilized() {}
void TransformationMode_Handler::SkipMainCutScene() {}
void TransformationMode_Handler::EndStartingCutScene() {}
void TransformationMode_Handler::LevelCompleteAnimActive() {}
void TransformationMode_Handler::ResetCar() {}
void TransformationMode_Handler::BikeActive() {}
void TransformationMode_Handler::ATVActive() {}
void TransformationMode_Handler::TruckActive() {}
void TransformationMode_Handler::PlaneActive() {}
void TransformationMode_Handler::EnableCamerasAndControls() {}

}  // namespace game
