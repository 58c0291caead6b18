#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/ModeVehicles.h"
#include "gameplay/Singleton.h"

namespace game {

// The controller of the free-mode map: it starts the first car, keeps the map topped up with
// coins and rings (at most one of each a frame, up to 10 coins and 6 rings) and switches to the
// second car, the garage car or the aeroplane when the map's buttons ask. A button never hides
// the vehicle driven before.
class FreeModeHandler : public Singleton<FreeModeHandler> {
 public:
  std::string objectiveText;
  std::vector<std::string> secObjective;
  ObjectList VehicleNo;  // 0 the starting car, 1 the second car, the last the aeroplane
  engine::Ref<engine::GameObject> carCam;
  engine::Ref<engine::GameObject> spawnPos;
  engine::Ref<engine::GameObject> secondSpawnPos;  // not used by this controller
  engine::Ref<engine::GameObject> dummyPlaneStart;
  engine::Ref<engine::GameObject> checkpoins;
  engine::Ref<engine::GameObject> cityMap;
  engine::Ref<engine::GameObject> Planedata;
  ObjectList CoinPos;
  engine::Ref<engine::GameObject> CoinPrefab;  // a template, tagged "Coin"
  int Coinindex = 0;
  ObjectList RingPos;
  engine::Ref<engine::GameObject> RingPrefab;  // a template, tagged "Ring"
  int Ringindex = 0;

  // A new coin is made while at most this many exist; the same for rings.
  static constexpr std::size_t kCoinsBeforeTopUp = 9;
  static constexpr std::size_t kRingsBeforeTopUp = 5;
  static constexpr double kPlaneStartSeconds = 4.0;  // game

  void CarActive();
  void RedcarActive();
  void WhitecarActive();
  void PlaneActive();
  void ResetCar();

  void on_cloned(const engine::CloneMap& map) override;
  void on_enable() override;
  void on_update() override;

 private:
  engine::Routine plane_after_door(int plane);
  // One pickup from `prefab` at spawn point `index` of `points` when at most `most` objects
  // tagged `tag` exist; the index moves on, round the points.
  void top_up(const char* tag, std::size_t most, const engine::Ref<engine::GameObject>& prefab, const ObjectList& points,
              int& index, bool with_rotation);
};

}  // namespace game
