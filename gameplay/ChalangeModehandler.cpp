/*
 * Sets up a challenge level when its object is enabled: it takes the level number from the
 * gameplay controller, puts the chosen vehicle at the spawn point, points the camera at it and
 * colours the car meshes. The same steps are registered as ops, so they can also be run by name.
 * Vehicle choice goes through one checked index, shared by the car, bike and reset paths.
 */
#include "gameplay/ChalangeModehandler.h"

#include <string>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "frontend/ListFields.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "gameplay/HandOver.h"
#include "gameplay/TextListField.h"
#include "gameplay/RosterTables.h"
#include "state/GameConstant.h"

namespace game {

namespace {
using C = ChalangeModehandler;

// An empty reference adds no name but can still add a separator: a, empty, b gives "a, , b", while
// a leading empty one leaves no trace.
std::string material_names(const std::vector<engine::MaterialRef>& materials) {
  std::string out;
  for (const auto& m : materials) {
    if (!out.empty()) out += ", ";
    if (m) out += m->name;
  }
  return out;
}

const engine::Registration<C> registration("ChalangeModehandler", [](auto& t) {
  t.field("objectiveText", &C::objectiveText)
      .field("containsCutScene", &C::containsCutScene)
      .field("challengeselectedLevel_Prefs", &C::challengeselectedLevel_Prefs)
      .field("carCam", &C::carCam)
      .field("spawnPos", &C::spawnPos)
      .field("dummyPlaneStart", &C::dummyPlaneStart)
      .field("checkpoins", &C::checkpoins)
      .field("levelcompletecam", &C::levelcompletecam)
      .read_only("carMaterials", [](const C& c) { return material_names(c.carMaterials); })
      .op("cutSceneInitilized", &C::cutSceneInitilized)
      .op("ChangeMaterial", &C::ChangeMaterial)
      .op("CarActive", &C::CarActive)
      .op("BikeActive", &C::BikeActive)
      .op("ResetCar", &C::ResetCar);
  text_list_field(t, "secObjective", &C::secObjective);
  object_list_field(t, "VehicleNo", &C::VehicleNo);
  object_list_field(t, "carMesh", &C::carMesh);
});
}  // namespace

void ChalangeModehandler::on_cloned(const engine::CloneMap& map) {
  // References copied from the source object are passed through the clone map; carMaterials is
  // left out because materials are not objects of the cloned hierarchy.
  for (auto* list : {&VehicleNo, &carMesh})
    for (auto& r : *list) r = map.remap(r);
  for (auto* r : {&carCam, &spawnPos, &dummyPlaneStart, &checkpoins, &levelcompletecam}) *r = map.remap(*r);
}

int ChalangeModehandler::challenge_vehicle_index() const {
  return checked_index(*this, VehicleNo, GameConstant::challengeVehicleNo, "challengeVehicleNo");
}

void ChalangeModehandler::on_enable() {
  // This must come before ChangeMaterial below, which picks its colour from the number. With no
  // controller, the number already in the field is used.
  if (Gameplay_Script_Handler* g = controller(*this)) challengeselectedLevel_Prefs = g->challengeselectedLevel_Prefs;
  CarActive();
  ChangeMaterial(challenge_material(challengeselectedLevel_Prefs));
}

void ChalangeModehandler::CarActive() {
  engine::GameObject* vehicle = entry(VehicleNo, challenge_vehicle_index());
  if (!vehicle) {
    world().log().warning("Challenge level has no vehicles in VehicleNo", log_context());
    return;
  }
  // Placed while not yet activated by this call, so the vehicle comes up already at the spawn
  // point.
  place_at_rest(*vehicle, spawnPos.get());
  vehicle->set_active(true);
  point_car_camera(carCam.get(), vehicle);
  set_car_behaviour(platform::CarBehaviour::SemiArcade);
}

void ChalangeModehandler::BikeActive() {
  start_bike(controller(*this), entry(VehicleNo, challenge_vehicle_index()), spawnPos.get());
}

void ChalangeModehandler::ChangeMaterial(int materialNumber) {
  // The negative test comes before the cast, which would turn -1 into a huge index. With four
  // materials, 0 to 3 pass if set; 4 is logged and the meshes keep their look.
  if (materialNumber < 0 || static_cast<std::size_t>(materialNumber) >= carMaterials.size() ||
      !carMaterials[static_cast<std::size_t>(materialNumber)]) {
    world().log().warning("ChangeMaterial: no material " + engine::text::of(materialNumber) + " among the " +
                              engine::text::of(static_cast<int>(carMaterials.size())) + " car materials",
                          log_context());
    return;
  }
  const engine::MaterialRef& material = carMaterials[static_cast<std::size_t>(materialNumber)];
  // Empty entries and objects without a MeshRenderer are skipped, so one gap does not stop the
  // rest.
  for (const auto& mesh : carMesh)
    if (engine::GameObject* o = mesh.get())
      if (auto* renderer = o->get<engine::MeshRenderer>()) renderer->set_shared_material(material);
}

void ChalangeModehandler::cutSceneInitilized() { start_routine(objectives_after_cut_scene()); }

// The controller is looked up after the wait, so no pointer to it is held across those seconds.
engine::Routine ChalangeModehandler::objectives_after_cut_scene() {
  co_await engine::wait_game(kCutSceneSeconds);
  if (Gameplay_Script_Handler* g = controller(*this)) g->showPrimaryObjectives();
}

void ChalangeModehandler::ResetCar() { reset_entry(*this, VehicleNo, challenge_vehicle_index()); }

}  // namespace game
