#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/ModeVehicles.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of one transformation level: two legs around the car that turns into a
// walking robot. Levels 3, 6 and 9 start in the car and end as the robot; the others start as
// the robot and end in the car. The swap happens at the first parking point, behind one of the
// two transformation effects, 3 real seconds long.
class TransformationMode_Handler : public Singleton<TransformationMode_Handler> {
 public:
  std::string objectiveText;
  std::vector<std::string> secObjective;
  bool containsCutScene = false;
  bool isMainCutscene = false;
  engine::Ref<engine::GameObject> mainCutscene;
  engine::Ref<engine::GameObject> skipCutscene;
  engine::Ref<engine::GameObject> StartingCutScene;  // may be absent
  float startingCutSceneDuration = 0.0f;             // game seconds
  bool cutsceneSkipped = false;
  int transformationSelectedLevelPrefs = 0;
  ObjectList No_of_Parkings;
  int parking_counter = 1;
  ObjectList VehicleNo;        // 0 the first leg's vehicle, 1 the second's
  ObjectList Transformations;  // 0 robot to car, 1 car to robot
  engine::Ref<engine::GameObject> spawnPos;
  engine::Ref<engine::GameObject> secondSpawnPos;
  engine::Ref<engine::GameObject> carCam;
  engine::Ref<engine::GameObject> dummyTruck;
  ObjectList checkpoints;
  engine::Ref<engine::GameObject> checkpoins;  // the aeroplane leg's checkpoints
  engine::Ref<engine::GameObject> dummyPlaneStart;
  engine::Ref<engine::GameObject> dummyPlane_Level10;
  ObjectList dummies;
  engine::Ref<engine::GameObject> LevelCompleteAnim;
  float LevelCompleteAnimDuration = 0.0f;

  static constexpr double kTransformSeconds = 3.0;     // real
  static constexpr double kMainCutsceneSeconds = 12.5;  // game
  static constexpr double kStartingAfterMainSeconds = 7.0;  // game
  static constexpr double kPlaneStartSeconds = 4.0;     // game

  void NextParking();
  void NextVehicle();
  void cutSceneInitilized();
  void SkipMainCutScene();
  void EndStartingCutScene();
  void EnableCamerasAndControls();
  void LevelCompleteAnimActive();
  // Resets the vehicle the player drives now: entry 1 once the swap has handed it over, else 0.
  void ResetCar();
  void BikeActive();
  void ATVActive();
  void TruckActive();
  void PlaneActive();

  int active_vehicle() const { return active_vehicle_; }

  void on_cloned(const engine::CloneMap& map) override;
  void on_enable() override;

 private:
  engine::Routine cut_scenes();
  engine::Routine end_starting_after(double seconds);
  engine::Routine swap_after_effect(int effect, bool to_car);
  engine::Routine plane_after_door();

  int active_vehicle_ = 0;
  bool skip_pressed_ = false;
};

}  // namespace game
