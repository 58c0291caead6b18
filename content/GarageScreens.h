#pragma once
// The vehicle and gun screens of the main menu, the showroom, and the loading overlay that the
// menu, the garage and the gun screen each carry.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

struct MenuData;

// What the garage and the gun screen share with the menu.
struct ShelfObjects {
  engine::GameObject& camera;           // SelectionCamera, which shows both screens
  engine::GameObject& menu_controller;  // for the back buttons
};

// "loadingScreenObject", hidden, under `parent` (a root with a canvas of its own when null):
// an opaque cover with a spinner and a blinking hint that swaps the banner for the big one
// while it is up. Built as the last child of its screen, so it lies over everything there.
engine::GameObject& build_loading_overlay(engine::World& w, engine::GameObject* parent);

// "SelectionMenu", hidden: the garage with its vehicles on the turning stand seen by
// SelectionCamera, their name, the three rating bars, price or "Purchased", the balance, browse,
// buy, select and back, the purchase messages and its own loading overlay; its select button
// hands over to `guns` in shoot mode.
engine::GameObject& build_garage(engine::World& w, const MenuData& data, const ShelfObjects& shelf,
                                 engine::GameObject& guns);
// "GunSelectionScreen", hidden: the gun screen, the garage's twin without rating bars.
engine::GameObject& build_gun_screen(engine::World& w, const MenuData& data, const ShelfObjects& shelf);
// "vehicleSelectionObject", hidden: the showroom's row of cars on a street, its sliding camera,
// the city or the mountains around them, and its buttons and panels.
engine::GameObject& build_showroom(engine::World& w, const MenuData& data);

}  // namespace content
