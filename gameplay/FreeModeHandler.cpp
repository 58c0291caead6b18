/*
 * Runs the free-mode map: places and switches vehicles, and refills coins and rings. Enabling the
 * component asks the gameplay controller for its objective text and activates vehicle 0; after
 * that each update runs two top-up checks, and the registered operations switch vehicles on
 * request. The second car, the garage car and the plane write their list index to
 * GameConstant::vehicleNo, which ResetCar later reads to choose what to reset. The plane alone
 * starts through a routine, after a wait.
 */
#include "gameplay/FreeModeHandler.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/HandOver.h"
#include "gameplay/TextListField.h"
#include "state/GameConstant.h"
#include "state/PrefKeys.h"

namespace game {

namespace {
using F = FreeModeHandler;

const engine::Registration<F> registration("FreeModeHandler", [](auto& t) {
  t.field("objectiveText", &F::objectiveText)
      .field("carCam", &F::carCam)
      .field("spawnPos", &F::spawnPos)
      .field("secondSpawnPos", &F::secondSpawnPos)
      .field("dummyPlaneStart", &F::dummyPlaneStart)
      .field("checkpoins", &F::checkpoins)
      .field("cityMap", &F::cityMap)
      .field("Planedata", &F::Planedata)
      .field("CoinPrefab", &F::CoinPrefab)
      .field("Coinindex", &F::Coinindex)
      .field("RingPrefab", &F::RingPrefab)
      .field("Ringindex", &F::Ringindex)
      .op("CarActive", &F::CarActive)
      .op("RedcarActive", &F::RedcarActive)
      .op("WhitecarActive", &F::WhitecarActive)
      .op("PlaneActive", &F::PlaneActive)
      .op("ResetCar", &F::ResetCar);
  text_list_field(t, "secObjective", &F::secObjective);
  object_list_field(t, "VehicleNo", &F::VehicleNo);
  object_list_field(t, "CoinPos", &F::CoinPos);
  object_list_field(t, "RingPos", &F::RingPos);
});
}  // namespace

// A cloned controller must refer to the objects cloned with it, so every reference field passes
// through the map. A new Ref or ObjectList field has to join one of these loops, or the clone
// keeps pointing at the source's object.
void FreeModeHandler::on_cloned(const engine::CloneMap& map) {
  for (auto* list : {&VehicleNo, &CoinPos, &RingPos})
    for (auto& r : *list) r = map.remap(r);
  for (auto* r : {&carCam, &spawnPos, &secondSpawnPos, &dummyPlaneStart, &checkpoins, &cityMap, &Planedata,
                  &CoinPrefab, &RingPrefab})
    *r = map.remap(*r);
}

void FreeModeHandler::on_enable() {
  if (Gameplay_Script_Handler* g = controller(*this)) g->initializeObjective_Text();
  CarActive();
}

void FreeModeHandler::CarActive() {
  engine::GameObject* car = entry(VehicleNo, 0);
  if (!car) {
    world().log().warning("Free mode has no starting car in VehicleNo", log_context());
    return;
  }
  place_at_rest(*car, spawnPos.get());
  car->set_active(true);
  if (Gameplay_Script_Handler* g = controller(*this)) point_car_camera(car_camera_rig(*g), car);
  set_car_behaviour(platform::CarBehaviour::SemiArcade);
}

void FreeModeHandler::on_update() {
  top_up("Coin", kCoinsBeforeTopUp, CoinPrefab, CoinPos, Coinindex, false);
  top_up("Ring", kRingsBeforeTopUp, RingPrefab, RingPos, Ringindex, true);
}

void FreeModeHandler::top_up(const char* tag, std::size_t most, const engine::Ref<engine::GameObject>& prefab,
                             const ObjectList& points, int& index, bool with_rotation) {
  const engine::GameObject* original = prefab.get();
  if (!original || points.empty()) return;
  // The count is by tag across the world, not by what this controller made. With a limit of 9,
  // nine coins still let a tenth be made and ten stop it.
  if (world().find_all_with_tag(tag).size() > most) return;
  // An index the scene set past the points starts again at the first.
  if (index < 0 || static_cast<std::size_t>(index) >= points.size()) index = 0;
  const engine::GameObject* point = points[static_cast<std::size_t>(index)].get();
  // The index advances before the null check, so an empty point costs one frame and the next
  // update tries the following point. With three points, index 2 wraps to 0.
  index = (index + 1) % static_cast<int>(points.size());
  if (!point) return;
  const engine::Quaternion rotation = with_rotation ? point->transform().rotation() : engine::Quaternion(1, 0, 0, 0);
  world().instantiate(*original, point->transform().position(), rotation, &game_object());
}

void FreeModeHandler::RedcarActive() {
  GameConstant::vehicleNo = 1;
  engine::GameObject* car = entry(VehicleNo, 1);
  if (!car) {
    world().log().warning("Free mode has no second car in VehicleNo", log_context());
    return;
  }
  car->set_active(true);
  place_at_rest(*car, spawnPos.get());
  set_shown(carCam, true);
  point_car_camera(carCam.get(), car);
  if (Gameplay_Script_Handler* g = controller(*this)) g->CarControlsActive();
  set_car_behaviour(platform::CarBehaviour::SemiArcade);
}

void FreeModeHandler::WhitecarActive() {
  // The checked number, not the stored one, goes to vehicleNo, so ResetCar acts on the same entry
  // that is activated here.
  const int chosen = checked_index(*this, VehicleNo, world().prefs().get_int(keys::CurrentVehicle, 0), "CurrentVehicle");
  GameConstant::vehicleNo = chosen;
  engine::GameObject* car = entry(VehicleNo, chosen);
  if (!car) return;
  car->set_active(true);
  place_at_rest(*car, spawnPos.get());
  set_shown(carCam, true);
  point_car_camera(carCam.get(), car);
  set_car_behaviour(platform::CarBehaviour::SemiArcade);
}

void FreeModeHandler::PlaneActive() {
  set_shown(Planedata, true);
  if (VehicleNo.empty()) return;
  // The plane is the last entry: four vehicles give index 3. The empty list has to be ruled out
  // first, as it would give -1.
  const int plane = static_cast<int>(VehicleNo.size()) - 1;
  GameConstant::vehicleNo = plane;
  start_routine(plane_after_door(plane));
}

engine::Routine FreeModeHandler::plane_after_door(int plane) {
  co_await engine::wait_game(kPlaneStartSeconds);
  // The entry is looked up after the wait, so the routine carries only an index across it and not
  // a pointer to an object that could be gone by then.
  start_plane(controller(*this), entry(VehicleNo, plane), {dummyPlaneStart}, checkpoins);
}

void FreeModeHandler::ResetCar() { reset_entry(*this, VehicleNo, GameConstant::vehicleNo); }

}  // namespace game
