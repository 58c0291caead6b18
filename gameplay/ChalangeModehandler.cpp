#include "gameplay/ChalangeModehandler.h"

#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/TextListField.h"

namespace game {

namespace {

using C = ChalangeModehandler;

const engine::Registration<C> registration("ChalangeModehandler", [](auto& t) {
  t.field("objectiveText", &C::objectiveText);
  text_list_field(t, "secObjective", &C::secObjective);
  t.field("containsCutScene", &C::containsCutScene);
  t.field("challengeselectedLevel_Prefs", &C::challengeselectedLevel_Prefs);
  object_list_field(t, "VehicleNo", &C::VehicleNo);
  t.field("carCam", &C::carCam);
  t.field("spawnPos", &C::spawnPos);
  t.field("dummyPlaneStart", &C::dummyPlaneStart);
  t.field("checkpoins", &C::checkpoins);
  t.field("levelcompletecam", &C::levelcompletecam);
  object_list_field(t, "carMesh", &C::carMesh);
  t.op("cutSceneInitilized", &C::cutSceneInitilized);
  t.op("ChangeMaterial", &C::ChangeMaterial);
  t.op("CarActive", &C::CarActive);
  t.op("BikeActive", &C::BikeActive);
  t.op("ResetCar", &C::ResetCar);
});

}  // namespace

void ChalangeModehandler::on_enable() {}
void ChalangeModehandler::cutSceneInitilized() {}
void ChalangeModehandler::ChangeMaterial(int /*materialNumber*/) {}
void ChalangeModehandler::CarActive() {}
void ChalangeModehandler::BikeActive() {}
void ChalangeModehandler::ResetCar() {}

}  // namespace game
