#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// A parking spot's highlight: anything entering shows `greenPark` (and logs "i am running");
// the player leaving hides it.
class LevelCompleteHandler : public engine::Behaviour<LevelCompleteHandler> {
 public:
  ObjectRef greenPark;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace game
