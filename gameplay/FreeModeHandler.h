#pragma once
#include <string>
#include <vector>

#include "gameplay/SceneRefs.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of the free-mode map: its vehicles, the coins and rings that keep coming back
// and the vehicle buttons. Set up when the gameplay controller activates the map.
class FreeModeHandler : public Singleton<FreeModeHandler> {
 public:
  std::string objectiveText;
  std::vector<std::string> secObjective;
  ObjectList VehicleNo;
  ObjectRef carCam;
  ObjectRef spawnPos;
  ObjectRef secondSpawnPos;
  ObjectRef dummyPlaneStart;
  ObjectRef checkpoins;
  ObjectRef cityMap;
  ObjectRef Planedata;
  ObjectList CoinPos;
  ObjectRef CoinPrefab;
  int Coinindex = 0;
  ObjectList RingPos;
  ObjectRef RingPrefab;
  int Ringindex = 0;

  // Set-up.
  void on_enable() override;
  void on_update() override;

  void RedcarActive();
  void WhitecarActive();
  void PlaneActive();
  void ResetCar();
};

}  // namespace game
