#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "gameplay/ModeVehicles.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of one challenge level: one of two challenge vehicles (the one the menu chose,
// `challengeVehicleNo`) through a parking course, the car coloured by the level number.
class ChalangeModehandler : public Singleton<ChalangeModehandler> {
 public:
  std::string objectiveText;
  std::vector<std::string> secObjective;
  bool containsCutScene = false;
  int challengeselectedLevel_Prefs = 0;
  ObjectList VehicleNo;  // the two challenge vehicles, indexed by challengeVehicleNo
  engine::Ref<engine::GameObject> carCam;
  engine::Ref<engine::GameObject> spawnPos;
  engine::Ref<engine::GameObject> dummyPlaneStart;
  engine::Ref<engine::GameObject> checkpoins;
  engine::Ref<engine::GameObject> levelcompletecam;
  std::vector<engine::MaterialRef> carMaterials;  // at least four
  ObjectList carMesh;                             // objects whose renderers take the level's material

  static constexpr double kCutSceneSeconds = 6.0;  // game

  void cutSceneInitilized();
  void ChangeMaterial(int materialNumber);
  void CarActive();
  void BikeActive();
  // Resets the challenge vehicle being driven (entry challengeVehicleNo, 0 when that names none).
  void ResetCar();

  // The entry of VehicleNo that challengeVehicleNo names, or 0 when it names none (logged).
  int challenge_vehicle_index() const;

  void on_cloned(const engine::CloneMap& map) override;
  void on_enable() override;

 private:
  engine::Routine objectives_after_cut_scene();
};

}  // namespace game
