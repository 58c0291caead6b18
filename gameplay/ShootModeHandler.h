#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "gameplay/SceneRefs.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of a shoot level object: the drive to the meeting point, then the fight on
// foot. Set up when the gameplay controller activates the level.
class ShootModeHandler : public Singleton<ShootModeHandler> {
 public:
  std::string objectiveText;
  bool hasCutScenes = false;
  bool containsCutScene = false;
  ObjectRef cutScene;
  float cutSceneDuration = 0.0f;
  bool containsMainCutScene = false;
  ObjectRef mainCutScene;
  float mainCutSceneDuration = 0.0f;
  ObjectRef skipCutScene;
  bool cutSceneSkipped = false;
  ObjectList VehicleNo;
  ObjectList GunNo;
  int shootSelectedLevelPrefs = 0;
  int totalEnemies = 0;
  int enemiesKilled = 0;
  engine::Ref<engine::Text> enemyCount;
  engine::Ref<engine::Image> healthFiller;
  ObjectRef gangsters;
  ObjectRef carCam;
  ObjectRef carControls;
  ObjectRef spawnPos;
  ObjectRef playerSpawnPos;
  ObjectRef fps;
  ObjectRef fpsPlayerGO;
  ObjectRef fpsControls;
  ObjectRef fpsCanvas;

  // Set-up.
  void on_enable() override;

  void cutSceneInitialized();
  void SkipMainCutScene();
  void ResetCar();
  void GangstersKilled();
};

}  // namespace game
