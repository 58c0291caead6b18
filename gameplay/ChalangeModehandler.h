#pragma once
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "gameplay/SceneRefs.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of a challenge level object: one of two challenge vehicles through a parking
// course, coloured by the level number. Set up when the gameplay controller activates the level.
class ChalangeModehandler : public Singleton<ChalangeModehandler> {
 public:
  std::string objectiveText;
  std::vector<std::string> secObjective;
  bool containsCutScene = false;
  int challengeselectedLevel_Prefs = 0;
  ObjectList VehicleNo;
  ObjectRef carCam;
  ObjectRef spawnPos;
  ObjectRef dummyPlaneStart;
  ObjectRef checkpoins;
  ObjectRef levelcompletecam;
  std::vector<engine::MaterialRef> carMaterials;
  ObjectList carMesh;

  // Set-up.
  void on_enable() override;

  void cutSceneInitilized();
  void ChangeMaterial(int materialNumber);
  void CarActive();
  void BikeActive();
  void ResetCar();
};

}  // namespace game
