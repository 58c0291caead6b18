#pragma once
// How the garage and the showroom reach the menu controller of their scene. They find the
// live `Menus_Script_Handler` by its registered class name and use its registered operation
// and field, so they need nothing of the menu's own code. Without a live menu each call logs
// that and does nothing.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game::menu_link {

// The menu's showMainMenuAds.
void showMainMenuAds(engine::World& world);

// The object in the menu's loading-overlay field (`loadingScreenObject`); null when there is no
// menu or the field is empty.
engine::GameObject* loadingScreenObject(engine::World& world);

}  // namespace game::menu_link
