#include "gameplay/FreeModeHandler.h"

#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/TextListField.h"

namespace game {

namespace {

using C = FreeModeHandler;

const engine::Registration<C> registration("FreeModeHandler", [](auto& t) {
  t.field("objectiveText", &C::objectiveText);
  text_list_field(t, "secObjective", &C::secObjective);
  object_list_field(t, "VehicleNo", &C::VehicleNo);
  t.field("carCam", &C::carCam);
  t.field("spawnPos", &C::spawnPos);
  t.field("secondSpawnPos", &C::secondSpawnPos);
  t.field("dummyPlaneStart", &C::dummyPlaneStart);
  t.field("checkpoins", &C::checkpoins);
  t.field("cityMap", &C::cityMap);
  t.field("Planedata", &C::Planedata);
  object_list_field(t, "CoinPos", &C::CoinPos);
  t.field("CoinPrefab", &C::CoinPrefab);
  t.field("Coinindex", &C::Coinindex);
  object_list_field(t, "RingPos", &C::RingPos);
  t.field("RingPrefab", &C::RingPrefab);
  t.field("Ringindex", &C::Ringindex);
  t.op("RedcarActive", &C::RedcarActive);
  t.op("WhitecarActive", &C::WhitecarActive);
  t.op("PlaneActive", &C::PlaneActive);
  t.op("ResetCar", &C::ResetCar);
});

}  // namespace

void FreeModeHandler::on_enable() {}
void FreeModeHandler::on_update() {}
void FreeModeHandler::RedcarActive() {}
void FreeModeHandler::WhitecarActive() {}
void FreeModeHandler::PlaneActive() {}
void FreeModeHandler::ResetCar() {}

}  // namespace game
