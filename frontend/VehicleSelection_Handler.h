#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace game {

// The showroom: cars in a row along the world z axis and one camera sliding between them. A
// car is unlocked with the store's coin total ("totalCoins_Earned", priced by the store's
// product list; a total equal to the price buys) and remembered under "Car" + index; the first
// car is free. The first press of the select button for a car opens its colour picker; later
// presses store "selectedCar" and reload the main menu. Nothing outside the showroom reads its
// flags or its choice.
//
// Every button plays the click sound first, except the first select press for a car.
class VehicleSelection_Handler : public engine::Behaviour<VehicleSelection_Handler> {
 public:
  // Seconds the camera takes to reach a car, and the (scaled) wait before the menu reloads.
  static constexpr double kCameraMoveSeconds = 2.0;
  static constexpr double kReloadDelaySeconds = 2.0;

  int shownId = 0;
  // The camera's z for each car; its length is the number of cars.
  std::vector<float> cameraLookAt_ZAxis;
  engine::Ref<engine::GameObject> vehicleSelection_Cam;
  engine::Ref<engine::GameObject> leftButton;
  engine::Ref<engine::GameObject> rightButton;
  engine::Ref<engine::GameObject> selectButton;
  engine::Ref<engine::GameObject> unlockButton;
  // The locked panel; its first child carries the price label.
  engine::Ref<engine::GameObject> carLocked;
  engine::Ref<engine::GameObject> insufficientCoins;
  engine::Ref<engine::GameObject> videoCoins;
  engine::Ref<engine::GameObject> unlockCarsOnly;
  engine::Ref<engine::GameObject> coinBar;
  engine::Ref<engine::GameObject> vehicleSelectionObject;
  bool showStats = false;
  // One of each per car.
  std::vector<engine::Ref<engine::GameObject>> vehicleStats;
  std::vector<engine::Ref<engine::GameObject>> colorPicker;
  std::vector<engine::Ref<engine::GameObject>> vehicleRev;
  bool inColorPicker = false;
  engine::Ref<engine::GameObject> City;
  engine::Ref<engine::GameObject> mountains;
  engine::MaterialRef citySkybox;
  engine::MaterialRef MountainSkybox;
  int selectedLevel_Prefs = 0;

  // The showroom sets itself up before its first frame.
  void on_start() override;

  // Buttons and environment for the car in view; the city for levels 6, 7, 9 and 10, the
  // mountains for the others.
  void initializeData();
  void leftRight_Button_Activity();
  void checkCarUnlock();
  // Only the stats panel of car `id`.
  void showVehicleStats(int id);
  // "Left" or "Right": the camera moves to the neighbouring car; anything else only brings
  // the engine sound of the car in view back.
  void SelectionButtonEvent(const std::string& direction);
  void unlockCar();
  void openStore();
  void notOpenStore();
  void backVehicleSelection();
  void selectCurrentCar();

 private:
  std::size_t car_count() const { return cameraLookAt_ZAxis.size(); }
  bool in_row(int id) const { return id >= 0 && static_cast<std::size_t>(id) < car_count(); }
  // The per-car object of a list, or null (logged) when the list has none for the car.
  engine::GameObject* per_car(const std::vector<engine::Ref<engine::GameObject>>& list, const char* name, int id) const;
  void set_engine_sound(bool on);
  void click() const;
  void show_unlocked();
};

}  // namespace game
