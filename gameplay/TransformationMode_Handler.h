#pragma once
#include <string>
#include <vector>

#include "gameplay/SceneRefs.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of a transformation-mode level object: robot-to-car and car-to-robot legs
// along a chain of parking points. Set up when the gameplay controller activates the level.
class TransformationMode_Handler : public Singleton<TransformationMode_Handler> {
 public:
  std::string objectiveText;
  std::vector<std::string> secObjective;
  bool containsCutScene = false;
  bool isMainCutscene = false;
  ObjectRef mainCutscene;
  ObjectRef skipCutscene;
  ObjectRef StartingCutScene;
  float startingCutSceneDuration = 0.0f;
  bool cutsceneSkipped = false;
  int transformationSelectedLevelPrefs = 0;
  ObjectList No_of_Parkings;
  int parking_counter = 1;
  ObjectList VehicleNo;
  ObjectList Transformations;
  ObjectRef spawnPos;
  ObjectRef secondSpawnPos;
  ObjectRef carCam;
  ObjectRef dummyTruck;
  ObjectList checkpoints;
  ObjectRef checkpoins;
  ObjectRef dummyPlaneStart;
  ObjectRef dummyPlane_Level10;
  ObjectList dummies;
  ObjectRef LevelCompleteAnim;
  float LevelCompleteAnimDuration = 0.0f;

  // Set-up.
  void on_enable() override;

  void NextParking();
  void NextVehicle();
  void cutSceneInitilized();
  void SkipMainCutScene();
  void EndStartingCutScene();
  void LevelCompleteAnimActive();
  void ResetCar();
  void BikeActive();
  void ATVActive();
  void TruckActive();
  void PlaneActive();
  void EnableCamerasAndControls();
};

}  // namespace game
