/*
 * Shows the ratings of the vehicle in view and carries the player's choice out of the garage. The
 * buying and browsing logic sits in the ShelfScreen base, which reaches this screen's lists, index
 * and ownership key through the overrides here. currentVehicle ties it together: it indexes the
 * parallel lists and is the number that SelectPressed stores before it leaves for the next screen.
 */
#include "frontend/VehicleSelection.h"

#include "engine/core/World.h"
#include "frontend/MenuLink.h"
#include "frontend/SceneNumbers.h"
#include "state/GameConstant.h"
#include "state/PrefKeys.h"

namespace game {

engine::Published<VehicleSelection> VehicleSelection::Veh_Selction;

namespace {
using V = VehicleSelection;
const engine::Registration<V> registration("VehicleSelection", [](auto& t) {
  // Members that come from ShelfScreen are registered by this helper, the garage's own ones after
  // it.
  register_shelf_members(t);
  t.field("vehiclesGO", &V::vehiclesGO)
      .field("vehicleLock", &V::vehicleLock)
      .field("acceleration", &V::acceleration)
      .field("Health", &V::Health)
      .field("Speed", &V::Speed)
      .field("gunSelection", &V::gunSelection)
      .field("gunSelectionCamera", &V::gunSelectionCamera)
      .field("currentVehicle", &V::currentVehicle)
      .op("SelectPressed", &V::SelectPressed)
      .op("UpdateSpecification", &V::UpdateSpecification);
  object_list_field(t, "vehicles", &V::vehicles);
  number_list_field(t, "accelerationValue", &V::accelerationValue);
  number_list_field(t, "HealthValue", &V::HealthValue);
  number_list_field(t, "SpeedValue", &V::SpeedValue);
});
}  // namespace

std::string VehicleSelection::owned_key(int index) const { return keys::Vehicle(index); }

// Gives the length of each per-vehicle list beside its name. The lists are parallel: entry 2 of
// each one describes the same vehicle. Prices is inherited from the shelf.
std::vector<std::pair<std::string_view, std::size_t>> VehicleSelection::lists() const {
  return {{"vehicles", vehicles.size()},
          {"Prices", Prices.size()},
          {"accelerationValue", accelerationValue.size()},
          {"HealthValue", HealthValue.size()},
          {"SpeedValue", SpeedValue.size()}};
}

void VehicleSelection::refresh_item() {
  UpdateSpecification();
  CheckBuyStatus();
}

void VehicleSelection::UpdateSpecification() {
  // This is the one guard before the three indexed reads below, so each rating list needs an entry
  // for a vehicle that passes it.
  if (!on_show(currentVehicle)) return;
  const auto i = static_cast<std::size_t>(currentVehicle);
  if (engine::Image* bar = acceleration.get()) bar->set_fill_amount(accelerationValue[i]);
  if (engine::Image* bar = Health.get()) bar->set_fill_amount(HealthValue[i]);
  if (engine::Image* bar = Speed.get()) bar->set_fill_amount(SpeedValue[i]);
}

void VehicleSelection::SelectPressed() {
  engine::PrefStore& prefs = world().prefs();
  // Stored before either branch, so the choice is already in the preferences when a scene load or
  // the gun screen follows.
  prefs.set_int(keys::CurrentVehicle, currentVehicle);
  if (engine::GameObject* models = vehiclesGO.get()) models->set_active(false);
  if (engine::GameObject* loading = loadingScreenObject.get()) loading->set_active(true);
  menu_link::showMainMenuAds(world());

  // A missing mode reads as 0, which is not the shoot mode, and so goes straight to gameplay.
  if (prefs.get_int(GameConstant::ModePref, 0) != ModeNumber::shoot) {
    world().scenes().load(scene::gameplay);
    return;
  }
  if (engine::GameObject* guns = gunSelection.get()) guns->set_active(true);
  if (engine::GameObject* camera = gunSelectionCamera.get()) camera->set_active(true);
  game_object().set_active(false);
}

}  // namespace game
