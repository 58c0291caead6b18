#pragma once
#include "engine/core/Listeners.h"
#include "engine/core/World.h"
#include "gameplay/SceneRefs.h"

namespace game {

// A level's start point and its traffic. When it starts it tells whoever listens in this world
// where the selected car is to be placed.
class LevelInitializer : public engine::Behaviour<LevelInitializer> {
 public:
  // The start point event, one list per world: listeners added in one run never hear another.
  struct LoadSelectedCar {
    explicit LoadSelectedCar(engine::World&) {}
    engine::Listeners<engine::GameObject&> listeners;
  };
  static engine::Listeners<engine::GameObject&>& loadSelectedCar(engine::World& world) {
    return world.extension<LoadSelectedCar>().listeners;
  }

  ObjectRef spawnPostion;
  ObjectRef parkingPosition;
  ObjectRef trafficObj;
  ObjectRef trafficObj2;

  void on_start() override;
  void Traffic();
};

}  // namespace game
