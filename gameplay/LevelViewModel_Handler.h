#pragma once
#include <string>
#include <vector>

#include "gameplay/SceneRefs.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of a level-mode level object: its starting vehicle, the swap at the second
// parking point, the chain of parking points, its cut-scenes and its level-complete animation.
// Set up when the gameplay controller activates the level object.
class LevelViewModel_Handler : public Singleton<LevelViewModel_Handler> {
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
  int selectedLevel_Prefs = 0;
  ObjectList No_of_Parkings;
  int parking_counter = 1;
  ObjectList VehicleNo;
  ObjectList Transformations;
  ObjectRef spawnPos;
  ObjectRef secondSpawnPos;
  ObjectRef carCam;
  ObjectRef dummyTruck;
  ObjectList checkpoints;
  ObjectRef planeTrigger;
  ObjectList dummies;
  ObjectRef LevelCompleteAnim;
  float LevelCompleteAnimDuration = 0.0f;

  // Set-up.
  void on_enable() override;

  void NextParking();
  void Transform();
  void NextVehicle();
  void cutSceneInitilized();
  void SkipMainCutScene();
  void EndStartingCutScene();
  void LevelCompleteAnimActive();
  void ResetCar();
  void BikeActive();
};

}  // namespace game
