/*
 * Reaches the menu controller through the registry instead of its type. Both functions first look
 * up the live menu, then call an operation or read a field by name.
 */
#include "frontend/MenuLink.h"

#include <optional>
#include <string>

#include "engine/registry/ObjectPath.h"
#include "engine/registry/Target.h"

namespace game::menu_link {

namespace {

constexpr std::string_view kMenuClass = "Menus_Script_Handler";

std::optional<engine::Target> live_menu(engine::World& world, std::string_view wanted) {
  // Scans every component, since the class is known here only by its registered name; the first
  // active match wins.
  for (engine::Component* c : world.find_components<engine::Component>()) {
    if (!c->is_active_and_enabled()) continue;
    if (auto t = engine::Target::of(*c); t && t->type().name() == kMenuClass) return t;
  }
  world.log().warning(std::string("No live ") + std::string(kMenuClass) + " for " + std::string(wanted));
  return std::nullopt;
}

}  // namespace

void showMainMenuAds(engine::World& world) {
  if (auto menu = live_menu(world, "showMainMenuAds")) menu->call("showMainMenuAds");
}

engine::GameObject* loadingScreenObject(engine::World& world) {
  auto menu = live_menu(world, "loadingScreenObject");
  if (!menu) return nullptr;
  // The field arrives as text holding an object path, which is then resolved to the object in the
  // same world.
  const std::optional<std::string> path = menu->get("loadingScreenObject");
  if (!path || path->empty()) return nullptr;
  return engine::find_object_path(world, *path);
}

}  // namespace game::menu_link
