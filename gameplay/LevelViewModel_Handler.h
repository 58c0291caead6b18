#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/ModeVehicles.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of one level-mode level. The level number alone (a cycle of seven) decides
// the first vehicle, which is started when the gameplay controller activates the level, and
// the swap at the first parking point: robot to car, truck to robot, car to motorbike, ATV or
// truck to a second car-like vehicle, or none. It also steps the level's chain of parking
// points and plays the opening cut-scenes and the level-complete animation.
class LevelViewModel_Handler : public Singleton<LevelViewModel_Handler> {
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
  int selectedLevel_Prefs = 0;
  ObjectList No_of_Parkings;
  int parking_counter = 1;
  ObjectList VehicleNo;        // 0 the first vehicle, 1 the one after the swap
  ObjectList Transformations;  // entry 0 is the transformation effect
  engine::Ref<engine::GameObject> spawnPos;
  engine::Ref<engine::GameObject> secondSpawnPos;
  engine::Ref<engine::GameObject> carCam;  // the level's own car camera (ATV levels)
  engine::Ref<engine::GameObject> dummyTruck;
  ObjectList checkpoints;  // 0 the first leg's, 1 the second leg's
  engine::Ref<engine::GameObject> planeTrigger;
  ObjectList dummies;
  engine::Ref<engine::GameObject> LevelCompleteAnim;
  float LevelCompleteAnimDuration = 0.0f;

  // Real seconds the transformation effect plays before the next vehicle appears.
  static constexpr double kTransformSeconds = 3.0;
  // Game seconds of the long main cut-scene.
  static constexpr double kMainCutsceneSeconds = 35.0;

  void NextParking();
  void Transform();
  void NextVehicle();
  void cutSceneInitilized();
  void SkipMainCutScene();
  void EndStartingCutScene();
  void LevelCompleteAnimActive();
  // Resets the vehicle the player drives now: entry 1 once the swap has handed it over, else 0.
  void ResetCar();
  void BikeActive();

  // The entry of VehicleNo being driven (0 until the swap hands over entry 1).
  int active_vehicle() const { return active_vehicle_; }

  void on_cloned(const engine::CloneMap& map) override;
  void on_enable() override;

 private:
  engine::Routine cut_scenes();
  engine::Routine end_starting_after(double seconds);
  engine::Routine transform_then_swap();
  engine::Routine robot_becomes_car();
  void start_first_vehicle();

  int active_vehicle_ = 0;
};

}  // namespace game
