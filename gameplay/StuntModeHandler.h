#pragma once
#include <string>
#include <vector>

#include "gameplay/SceneRefs.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of a stunt level object: the garage vehicle on the course. Set up when the
// gameplay controller activates the level.
class StuntModeHandler : public Singleton<StuntModeHandler> {
 public:
  std::string objectiveText;
  std::vector<std::string> secObjective;
  bool containsCutScene = false;
  int stuntselectedLevel_Prefs = 0;
  ObjectList VehicleNo;
  ObjectRef carCam;
  ObjectRef spawnPos;
  ObjectRef dummyPlaneStart;
  ObjectRef checkpoins;
  ObjectRef levelcompletecam;

  // Set-up.
  void on_enable() override;

  void cutSceneInitilized();
  void ResetCar();
};

}  // namespace game
