#pragma once
// The vehicle and gun screens of the main menu and the showroom.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

struct MenuData;

// What the garage and the gun screen share with the menu.
struct ShelfObjects {
  engine::GameObject& loading_overlay;  // the menu's loadingScreenObject
  engine::GameObject& camera;           // SelectionCamera, which shows both screens
  engine::GameObject& menu_controller;  // for the back buttons
};

// "SelectionMenu", hidden: the garage with its vehicles on turntables, the three rating bars,
// prices, buy and select buttons and their messages; its select button hands over to `guns` in
// shoot mode.
engine::GameObject& build_garage(engine::World& w, const MenuData& data, const ShelfObjects& shelf,
                                 engine::GameObject& guns);
// "GunSelectionScreen", hidden: the gun screen.
engine::GameObject& build_gun_screen(engine::World& w, const MenuData& data, const ShelfObjects& shelf);
// "vehicleSelectionObject", hidden: the showroom's row of cars and its camera.
engine::GameObject& build_showroom(engine::World& w, const MenuData& data);

}  // namespace content
