/*
 * Registers the gun screen's fields and operation, and supplies the gun-specific parts that its
 * shelf base class asks for. Selecting a gun stores the choice, swaps the models for the loading
 * overlay and then starts the scene load.
 */
#include "frontend/GunSelection.h"

#include "engine/core/World.h"
#include "frontend/SceneNumbers.h"
#include "state/PrefKeys.h"

namespace game {

engine::Published<GunSelection> GunSelection::Gun_Selction;

namespace {
using G = GunSelection;
const engine::Registration<G> registration("GunSelection", [](auto& t) {
  register_shelf_members(t);
  t.field("gunsGO", &G::gunsGO)
      .field("gunLock", &G::gunLock)
      .field("currentGun", &G::currentGun)
      .op("SelectPressed", &G::SelectPressed);
  // Registered read-only, unlike the fields above, because object lists have no text parser.
  object_list_field(t, "guns", &G::guns);
});
}  // namespace

std::string GunSelection::owned_key(int index) const { return keys::Gun(index); }

std::vector<std::pair<std::string_view, std::size_t>> GunSelection::lists() const {
  return {{"guns", guns.size()}, {"Prices", Prices.size()}};
}

void GunSelection::SelectPressed() {
  world().prefs().set_int(keys::currentGun, currentGun);
  // An unset reference skips only its own step; the scene still loads.
  if (engine::GameObject* models = gunsGO.get()) models->set_active(false);
  if (engine::GameObject* loading = loadingScreenObject.get()) loading->set_active(true);
  world().scenes().load_async(scene::gameplay);
}

}  // namespace game
