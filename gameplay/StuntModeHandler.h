#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/ModeVehicles.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of one stunt level: the garage's vehicle ("CurrentVehicle", an index into
// this level's own list) on a stunt course, with the level's own car camera and the racing
// behaviour.
class StuntModeHandler : public Singleton<StuntModeHandler> {
 public:
  std::string objectiveText;
  std::vector<std::string> secObjective;
  bool containsCutScene = false;
  int stuntselectedLevel_Prefs = 0;
  ObjectList VehicleNo;  // indexed by "CurrentVehicle"
  engine::Ref<engine::GameObject> carCam;
  engine::Ref<engine::GameObject> spawnPos;
  engine::Ref<engine::GameObject> dummyPlaneStart;
  engine::Ref<engine::GameObject> checkpoins;
  engine::Ref<engine::GameObject> levelcompletecam;

  static constexpr double kThirdPersonAfterSeconds = 2.0;  // real
  static constexpr double kCutSceneSeconds = 6.0;          // game

  void cutSceneInitilized();
  void ResetCar();

  // The entry of VehicleNo that "CurrentVehicle" names, entry 0 when it names none (logged
  // once, at set-up): the vehicle of this level, for its finish and its failures too.
  int current_vehicle_index() const { return current_; }
  engine::GameObject* current_vehicle() const { return entry(VehicleNo, current_); }

  void on_cloned(const engine::CloneMap& map) override;
  void on_enable() override;

 private:
  engine::Routine third_person_later();
  engine::Routine objectives_after_cut_scene();

  int current_ = 0;
};

}  // namespace game
