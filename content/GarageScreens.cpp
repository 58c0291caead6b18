/*
 * Builds three hidden root objects, the garage, the gun screen and the showroom, and wires their
 * buttons to game code by name. Each builder creates its object, adds the screen component, then
 * fills that component's references and per-item lists from the menu data. The garage and the gun
 * screen get their common controls from shelf_parts and their models from model(). Button calls
 * are strings of a type, a dot and a method, with an argument after a space where one is needed.
 * The gun screen has to exist before the garage, which keeps a reference to it.
 */
#include "content/GarageScreens.h"

#include <memory>
#include <string>

#include "content/MenuData.h"
#include "content/SceneKit.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/GunSelection.h"
#include "frontend/Rotate.h"
#include "frontend/ShelfScreen.h"
#include "frontend/VehicleSelection.h"
#include "frontend/VehicleSelection_Handler.h"
#include "frontend/tweens/TweenManager3D.h"

namespace content {

namespace {

using engine::GameObject;
using engine::World;
using kit::button;
using kit::hidden;
using kit::shown;

// Degrees a second the turntables turn about their vertical axis.
constexpr float kTurntableSpeed = 30.0f;

// What the garage and the gun screen have alike: buy and select, price and balance, the two
// messages, browsing, and the menu's back button.
void shelf_parts(World& w, game::ShelfScreen& screen, GameObject& self, const char* type, const ShelfObjects& shelf,
                 const char* back_call) {
  // With type "GunSelection" the buy button's call becomes "GunSelection.BuyPressed". The
  // component lives on self, so self is the target as well as the parent.
  const std::string t = std::string(type) + ".";
  screen.BuyBtn = &button(w, "BuyBtn", &self, self, {t + "BuyPressed"});
  screen.SelectBtn = &button(w, "SelectBtn", &self, self, {t + "SelectPressed"});
  screen.PriceText = &kit::text(w, "PriceText", &self);
  screen.TotalCoins = &kit::text(w, "TotalCoins", &self);
  // The message object is stored on the screen first, because the next line reads it back as the
  // parent of its text.
  screen.BuySuccessMsg = &hidden(w, "BuySuccessMsg", &self);
  kit::text(w, "Text", screen.BuySuccessMsg.get(), "Purchased!");
  screen.BuyFailMsg = &hidden(w, "BuyFailMsg", &self);
  kit::text(w, "Text", screen.BuyFailMsg.get(), "Not enough coins.");
  screen.loadingScreenObject = &shelf.loading_overlay;
  button(w, "NextPressed", &self, self, {t + "NextPressed"});
  button(w, "PreviousPressed", &self, self, {t + "PreviousPressed"});
  // back_call serves twice, as the button's name and as the method to call, so "SelectionBack"
  // gives "Menus_Script_Handler.SelectionBack". Unlike the other buttons here, this one targets
  // the menu controller.
  button(w, back_call, &self, shelf.menu_controller, {std::string("Menus_Script_Handler.") + back_call});
}

// Makes one display model, hidden, that turns by itself: at 30 degrees a second a full turn takes
// 12 seconds.
GameObject& model(World& w, std::string name, GameObject& parent) {
  GameObject& o = hidden(w, std::move(name), &parent);
  auto& turntable = o.add<game::Rotate>();
  turntable.rot_y = kTurntableSpeed;
  return o;
}

}  // namespace

GameObject& build_garage(World& w, const MenuData& data, const ShelfObjects& shelf, GameObject& guns) {
  GameObject& self = hidden(w, "SelectionMenu", nullptr);
  auto& garage = self.add<game::VehicleSelection>();
  GameObject& models = shown(w, "vehiclesGO", &self);
  garage.vehiclesGO = &models;
  // The vehicles drop onto the turntable each time the garage opens.
  auto& drop = models.add<game::Vovedo::TweenManager3D>();
  // The parent falls from height 3 to 0 in 0.8 seconds and carries the vehicles with it, while
  // each one keeps its own turntable.
  drop.startY = 3.0f;
  drop.endY = 0.0f;
  drop.duration = 0.8f;
  drop.ease = engine::Ease::OutBounce;
  // These lists run in parallel: index i in vehicles, prices and the three ratings is the same
  // vehicle, so an entry needs one push to each list.
  for (std::size_t i = 0; i < data.garage.size(); ++i) {
    const MenuData::Vehicle& v = data.garage[i];
    garage.vehicles.emplace_back(&model(w, kit::entry("vehicles", i), models));
    garage.Prices.push_back(v.price);
    garage.accelerationValue.push_back(v.acceleration);
    garage.HealthValue.push_back(v.health);
    garage.SpeedValue.push_back(v.speed);
  }
  garage.vehicleLock = &hidden(w, "vehicleLock", &self);
  garage.acceleration = &kit::image(w, "acceleration", &self, 0.0f);
  garage.Health = &kit::image(w, "Health", &self, 0.0f);
  garage.Speed = &kit::image(w, "Speed", &self, 0.0f);
  garage.gunSelection = &guns;
  garage.gunSelectionCamera = &shelf.camera;
  shelf_parts(w, garage, self, "VehicleSelection", shelf, "SelectionBack");
  return self;
}

GameObject& build_gun_screen(World& w, const MenuData& data, const ShelfObjects& shelf) {
  GameObject& self = hidden(w, "GunSelectionScreen", nullptr);
  auto& screen = self.add<game::GunSelection>();
  GameObject& models = shown(w, "gunsGO", &self);
  screen.gunsGO = &models;
  for (std::size_t i = 0; i < data.gun_prices.size(); ++i) {
    screen.guns.emplace_back(&model(w, kit::entry("guns", i), models));
    screen.Prices.push_back(data.gun_prices[i]);
  }
  screen.gunLock = &hidden(w, "gunLock", &self);
  shelf_parts(w, screen, self, "GunSelection", shelf, "GunSelectionBack");
  return self;
}

GameObject& build_showroom(World& w, const MenuData& data) {
  GameObject& self = hidden(w, "vehicleSelectionObject", nullptr);
  auto& h = self.add<game::VehicleSelection_Handler>();
  h.vehicleSelectionObject = &self;
  h.cameraLookAt_ZAxis = data.showroom_z;
  h.showStats = data.showroom_stats;
  GameObject& cam = shown(w, "vehicleSelection_Cam", &self);
  cam.add<engine::Camera>();
  // The camera starts at the first car's z. The empty check keeps front() from being called on an
  // empty list, which is undefined.
  cam.transform().set_local_position({0.0f, 1.5f, data.showroom_z.empty() ? 0.0f : data.showroom_z.front()});
  h.vehicleSelection_Cam = &cam;
  const std::string t = "VehicleSelection_Handler.";
  h.leftButton = &button(w, "leftButton", &self, self, {t + "SelectionButtonEvent Left"}).game_object();
  h.rightButton = &button(w, "rightButton", &self, self, {t + "SelectionButtonEvent Right"}).game_object();
  h.selectButton = &button(w, "selectButton", &self, self, {t + "selectCurrentCar"}).game_object();
  h.unlockButton = &button(w, "unlockButton", &self, self, {t + "unlockCar"}).game_object();
  GameObject& locked = hidden(w, "carLocked", &self);
  kit::text(w, "Price", &locked);  // the price label is the locked panel's first child
  h.carLocked = &locked;
  GameObject& poor = hidden(w, "insufficientCoins", &self);
  // Both answers are children of the panel, so they hide with it, while their calls go to the
  // handler on self.
  button(w, "openStore", &poor, self, {t + "openStore"});
  button(w, "notOpenStore", &poor, self, {t + "notOpenStore"});
  h.insufficientCoins = &poor;
  h.videoCoins = &shown(w, "videoCoins", &self);
  h.unlockCarsOnly = &shown(w, "unlockCarsOnly", &self);
  h.coinBar = &shown(w, "coinBar", &self);
  // One stats panel, colour picker and rev object per entry of showroom_z, so these lists are as
  // long as the camera's list of stops.
  for (std::size_t i = 0; i < data.showroom_z.size(); ++i) {
    h.vehicleStats.emplace_back(&hidden(w, kit::entry("vehicleStats", i), &self));
    h.colorPicker.emplace_back(&hidden(w, kit::entry("colorPicker", i), &self));
    h.vehicleRev.emplace_back(&hidden(w, kit::entry("vehicleRev", i), &self));
  }
  h.City = &hidden(w, "City", &self);
  h.mountains = &hidden(w, "mountains", &self);
  h.citySkybox = std::make_shared<engine::Material>("Skybox", "citySkybox");
  h.MountainSkybox = std::make_shared<engine::Material>("Skybox", "MountainSkybox");
  button(w, "backVehicleSelection", &self, self, {t + "backVehicleSelection"});
  return self;
}

}  // namespace content
