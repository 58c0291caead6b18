#pragma once
#include "engine/core/Component.h"
#include "engine/core/Statics.h"
#include "gameplay/SceneRefs.h"

namespace game {

// The direction arrow of level mode. Each activation publishes it, enables the animator on
// its object and finds the object tagged "Destination". Every frame it hides itself in any
// mode but level mode ("Mode" not 0), then, when a destination was found, turns its forward
// axis towards it.
class ArrowLookAt : public engine::Behaviour<ArrowLookAt> {
 public:
  // The arrow that became active last; null once it is destroyed and in every new world.
  static engine::Published<ArrowLookAt> instance;

  ObjectRef destination;

  void on_enable() override;
  void on_update() override;
};

}  // namespace game
