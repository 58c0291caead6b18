#include "gameplay/StuntModeHandler.h"

#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/TextListField.h"

namespace game {

namespace {

using C = StuntModeHandler;

const engine::Registration<C> registration("StuntModeHandler", [](auto& t) {
  t.field("objectiveText", &C::objectiveText);
  text_list_field(t, "secObjective", &C::secObjective);
  t.field("containsCutScene", &C::containsCutScene);
  t.field("stuntselectedLevel_Prefs", &C::stuntselectedLevel_Prefs);
  object_list_field(t, "VehicleNo", &C::VehicleNo);
  t.field("carCam", &C::carCam);
  t.field("spawnPos", &C::spawnPos);
  t.field("dummyPlaneStart", &C::dummyPlaneStart);
  t.field("checkpoins", &C::checkpoins);
  t.field("levelcompletecam", &C::levelcompletecam);
  t.op("cutSceneInitilized", &C::cutSceneInitilized);
  t.op("ResetCar", &C::ResetCar);
});

}  // namespace

void StuntModeHandler::on_enable() {}
void StuntModeHandler::cutSceneInitilized() {}
void StuntModeHandler::ResetCar() {}

}  // namespace game
