/*
 * Runs the car showroom around one index, shownId, to which the buttons, lock panel, stats, engine
 * sound and camera are matched. SelectionButtonEvent changes the index and refreshes through
 * leftRight_Button_Activity, which leaves the lock state of cars after the first to
 * checkCarUnlock. unlockCar spends the store's coins and writes the preference that checkCarUnlock
 * reads later, while selectCurrentCar opens a car's colour picker once and then stores the choice
 * and reloads the menu. The store and the sound manager are looked up at each use and may be
 * absent.
 */
#include "frontend/VehicleSelection_Handler.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/render/RenderSettings.h"
#include "engine/text/ExactText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "frontend/ListFields.h"
#include "frontend/MenuLink.h"
#include "frontend/MyStoreHandler.h"
#include "frontend/SceneNumbers.h"
#include "frontend/SoundManager_Script.h"
#include "state/GameConstant.h"
#include "state/PrefKeys.h"

namespace game {

namespace {

using H = VehicleSelection_Handler;

std::string material_name(const engine::MaterialRef& m) { return m ? m->name : std::string(); }

const engine::Registration<H> registration("VehicleSelection_Handler", [](auto& t) {
  t.field("shownId", &H::shownId)
      .field("vehicleSelection_Cam", &H::vehicleSelection_Cam)
      .field("leftButton", &H::leftButton)
      .field("rightButton", &H::rightButton)
      .field("selectButton", &H::selectButton)
      .field("unlockButton", &H::unlockButton)
      .field("carLocked", &H::carLocked)
      .field("insufficientCoins", &H::insufficientCoins)
      .field("videoCoins", &H::videoCoins)
      .field("unlockCarsOnly", &H::unlockCarsOnly)
      .field("coinBar", &H::coinBar)
      .field("vehicleSelectionObject", &H::vehicleSelectionObject)
      .field("showStats", &H::showStats)
      .field("inColorPicker", &H::inColorPicker)
      .field("City", &H::City)
      .field("mountains", &H::mountains)
      .read_only("citySkybox", [](const H& h) { return material_name(h.citySkybox); })
      .read_only("MountainSkybox", [](const H& h) { return material_name(h.MountainSkybox); })
      .field("selectedLevel_Prefs", &H::selectedLevel_Prefs)
      .op("initializeData", &H::initializeData)
      .op("leftRight_Button_Activity", &H::leftRight_Button_Activity)
      .op("checkCarUnlock", &H::checkCarUnlock)
      .op("showVehicleStats", &H::showVehicleStats)
      .op("SelectionButtonEvent", &H::SelectionButtonEvent)
      .op("unlockCar", &H::unlockCar)
      .op("openStore", &H::openStore)
      .op("notOpenStore", &H::notOpenStore)
      .op("backVehicleSelection", &H::backVehicleSelection)
      .op("selectCurrentCar", &H::selectCurrentCar);
  // The length of this list sets how many cars the row has. The object lists below do not affect
  // that count; each is checked against its own size when used.
  number_list_field(t, "cameraLookAt_ZAxis", &H::cameraLookAt_ZAxis);
  object_list_field(t, "vehicleStats", &H::vehicleStats);
  object_list_field(t, "colorPicker", &H::colorPicker);
  object_list_field(t, "vehicleRev", &H::vehicleRev);
});

// An unassigned reference is skipped silently, so a scene may leave out any of these objects.
void set_shown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->set_active(shown);
}

// The levels played in the city; every other level shows the mountains.
bool city_level(int level) { return level == 6 || level == 7 || level == 9 || level == 10; }

}  // namespace

void VehicleSelection_Handler::on_start() { initializeData(); }

void VehicleSelection_Handler::click() const {
  with_sound_manager([](SoundManager_Script& s) { s.buttonClickSound(); });
}

// Logs only an index outside the list. An entry that is present but unassigned also comes back
// null, without a warning, so callers check the result either way.
engine::GameObject* VehicleSelection_Handler::per_car(const std::vector<engine::Ref<engine::GameObject>>& list,
                                                      const char* name, int id) const {
  if (id >= 0 && static_cast<std::size_t>(id) < list.size()) return list[static_cast<std::size_t>(id)].get();
  world().log().warning("VehicleSelection_Handler: " + std::string(name) + " has no entry for car " + engine::text::of(id),
                        log_context());
  return nullptr;
}

void VehicleSelection_Handler::initializeData() {
  leftRight_Button_Activity();
  // With no level stored the default is 1, which is not a city level, so the mountains and their
  // skybox appear.
  selectedLevel_Prefs = world().prefs().get_int(GameConstant::currentLevelpref, 1);
  const bool city = city_level(selectedLevel_Prefs);
  set_shown(City, city);
  set_shown(mountains, !city);
  engine::RenderSettings::of(world()).skybox = city ? citySkybox : MountainSkybox;
}

// Car 0 gets its buttons here without a look at the preferences, so it needs no stored unlock
// flag. It must run after each change of shownId, which it reads throughout.
void VehicleSelection_Handler::leftRight_Button_Activity() {
  set_shown(leftButton, shownId != 0);
  if (shownId == 0) {
    // The first car is free.
    set_shown(carLocked, false);
    set_shown(unlockButton, false);
    set_shown(selectButton, true);
  }
  // With five cars, index 4 gives 5 < 5 and hides the button; index 3 gives 4 < 5 and shows it. An
  // empty row hides it too.
  set_shown(rightButton, shownId + 1 < static_cast<int>(car_count()));
  if (showStats) showVehicleStats(shownId);
  if (shownId != 0) checkCarUnlock();
}

void VehicleSelection_Handler::showVehicleStats(int id) {
  // An id that matches no panel hides them all.
  for (std::size_t i = 0; i < vehicleStats.size(); ++i) set_shown(vehicleStats[i], static_cast<int>(i) == id);
}

void VehicleSelection_Handler::show_unlocked() {
  set_shown(carLocked, false);
  set_shown(unlockButton, false);
  set_shown(selectButton, true);
}

void VehicleSelection_Handler::checkCarUnlock() {
  // A missing flag reads as 0, meaning locked; any other value counts as unlocked.
  if (world().prefs().get_int(keys::Car(shownId), 0) != 0) {
    show_unlocked();
    return;
  }
  set_shown(carLocked, true);
  set_shown(unlockButton, true);
  set_shown(selectButton, false);

  // Stays empty when there is no store or the store has no price for the car. The label is
  // overwritten even then, so the previous car's price does not linger.
  std::string price;
  if (const MyStoreHandler* store = MyStoreHandler::myStoreInstance.get()) {
    if (const std::optional<int> cost = store->price_of(shownId)) price = engine::text::of(*cost);
  } else {
    world().log().warning("VehicleSelection_Handler: no store to price car " + engine::text::of(shownId), log_context());
  }
  engine::GameObject* panel = carLocked.get();
  engine::GameObject* holder = panel ? panel->child(0) : nullptr;
  if (engine::Text* label = holder ? holder->get<engine::Text>() : nullptr) label->text = price;
}

// Acts on the car shownId names at that moment, so a move must switch the old car off before
// changing the index and the new one on afterwards.
void VehicleSelection_Handler::set_engine_sound(bool on) {
  if (engine::GameObject* rev = per_car(vehicleRev, "vehicleRev", shownId)) rev->set_active(on);
}

void VehicleSelection_Handler::SelectionButtonEvent(const std::string& direction) {
  click();
  set_engine_sound(false);
  int next = shownId;
  if (direction == "Left") {
    next = shownId - 1;
  } else if (direction == "Right") {
    next = shownId + 1;
  }
  // From car 0, "Left" gives -1, which is outside the row: a warning is logged and the sound
  // switched off above comes back. An unknown direction leaves next unchanged and logs nothing.
  if (next == shownId || !in_row(next)) {
    // A direction the showroom does not know, or a move past either end of the row (its button
    // is hidden there): the car in view stays.
    if (next != shownId)
      world().log().warning("VehicleSelection_Handler: no car " + engine::text::of(next) + " to move to", log_context());
    set_engine_sound(true);
    return;
  }
  shownId = next;
  leftRight_Button_Activity();
  if (engine::GameObject* cam = vehicleSelection_Cam.get()) {
    const engine::Vector3 at = cam->transform().position();
    // Only z changes; x and y keep their present values. in_row has already checked the index
    // against this same list.
    world().tweens().move(cam->transform(), {at.x, at.y, cameraLookAt_ZAxis[static_cast<std::size_t>(shownId)]},
                          kCameraMoveSeconds);
  }
  set_engine_sound(true);
}

void VehicleSelection_Handler::unlockCar() {
  click();
  MyStoreHandler* store = MyStoreHandler::myStoreInstance.get();
  if (!store) {
    world().log().warning("VehicleSelection_Handler: no store to unlock car " + engine::text::of(shownId), log_context());
    return;
  }
  const std::optional<int> price = store->price_of(shownId);
  // A car without a price cannot be bought: nothing is spent and no panel opens.
  if (!price) return;
  const int total = store->getTotalCoins();
  // At a price of 500, a total of 499 opens the panel and 500 goes on to the purchase.
  if (total < *price) {
    set_shown(insufficientCoins, true);
    return;
  }
  // Widened to 64 bits before the sign is flipped, so the negation cannot overflow an int.
  store->change_coins(-std::int64_t{*price}, "unlocked car " + engine::text::of(shownId));
  show_unlocked();
  // Uses the same key as checkCarUnlock; without this the car would show as locked again at the
  // next refresh.
  world().prefs().set_int(keys::Car(shownId), 1);
}

void VehicleSelection_Handler::openStore() {
  click();
  set_shown(insufficientCoins, false);
}

void VehicleSelection_Handler::notOpenStore() {
  click();
  set_shown(insufficientCoins, false);
}

void VehicleSelection_Handler::backVehicleSelection() {
  click();
  set_shown(vehicleSelectionObject, false);
}

void VehicleSelection_Handler::selectCurrentCar() {
  engine::PrefStore& prefs = world().prefs();
  // The flag is stored per car, so the picker step is skipped for a car that has already been
  // through it, the first car included.
  if (prefs.get_int(keys::CarColor(shownId), 0) != 1) {
    // The first press for a car opens its colour picker, without a click.
    inColorPicker = true;
    // Hides the arrows and coin controls while the picker is open, but keeps the select button,
    // since a second press is what confirms the car.
    set_shown(leftButton, false);
    set_shown(rightButton, false);
    set_shown(videoCoins, false);
    set_shown(unlockCarsOnly, false);
    set_shown(coinBar, false);
    set_shown(selectButton, true);
    if (engine::GameObject* picker = per_car(colorPicker, "colorPicker", shownId)) picker->set_active(true);
    // Written even if the car has no picker in the list, so the next press still goes on to select
    // it.
    prefs.set_int(keys::CarColor(shownId), 1);
    return;
  }
  click();
  prefs.set_int(keys::selectedCar, shownId);
  // Hidden at once so that the button cannot be pressed again during the wait and schedule a
  // second reload.
  set_shown(selectButton, false);
  engine::World* w = &world();
  w->after_game(
      kReloadDelaySeconds,
      [w] {
        // Looked up when the wait ends, not when the button is pressed, and shown before the load
        // begins.
        if (engine::GameObject* loading = menu_link::loadingScreenObject(*w)) loading->set_active(true);
        w->scenes().load(scene::main_menu);
      },
      this);
}

}  // namespace game
