#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/ui/Graphic.h"
#include "frontend/ShelfScreen.h"

namespace game {

// The garage (the menu object `SelectionMenu`): the vehicles on a turntable with their three
// rating bars and price, bought with coins from "Score" and chosen for the next level under
// "CurrentVehicle". Its select button loads the gameplay scene, or in shoot mode ("Mode" 3)
// hands over to the gun screen, which loads the level itself.
//
// The order of `vehicles`, `Prices` and the ratings is the order of the vehicle lists of the
// stunt, shoot and free modes, which spawn the vehicle with the chosen index.
class VehicleSelection : public engine::Behaviour<VehicleSelection, ShelfScreen> {
 public:
  // The garage of the running menu scene; the menu controller sets it when it is created.
  static engine::Published<VehicleSelection> Veh_Selction;

  engine::Ref<engine::GameObject> vehiclesGO;
  std::vector<engine::Ref<engine::GameObject>> vehicles;
  engine::Ref<engine::GameObject> vehicleLock;
  // Rating bars (fill 0..1) and one rating per vehicle for each.
  engine::Ref<engine::Image> acceleration;
  engine::Ref<engine::Image> Health;
  engine::Ref<engine::Image> Speed;
  std::vector<float> accelerationValue;
  std::vector<float> HealthValue;
  std::vector<float> SpeedValue;
  engine::Ref<engine::GameObject> gunSelection;
  engine::Ref<engine::GameObject> gunSelectionCamera;

  int currentVehicle = 0;

  // "CurrentVehicle" := the vehicle on show; the garage gives way to the loading overlay and
  // clears the menu's "Coming_From_GP"; then the gameplay scene loads at once, or in shoot mode
  // the gun screen and its camera take over from the garage.
  void SelectPressed();
  // The three bars := the ratings of the vehicle on show.
  void UpdateSpecification();

 protected:
  const std::vector<engine::Ref<engine::GameObject>>& models() const override { return vehicles; }
  engine::GameObject* holder() const override { return vehiclesGO.get(); }
  int& current() override { return currentVehicle; }
  engine::GameObject* lock() const override { return vehicleLock.get(); }
  std::string owned_key(int index) const override;
  std::vector<std::pair<std::string_view, std::size_t>> lists() const override;
  void refresh_item() override;
};

}  // namespace game
