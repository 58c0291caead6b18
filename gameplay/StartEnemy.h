#pragma once
#include "engine/math/Math.h"
#include "gameplay/SceneRefs.h"

namespace game {

// An enemy of a shoot level: takes the on-foot player as its quarry.
class StartEnemy : public engine::Behaviour<StartEnemy> {
 public:
  ObjectRef Player;
  bool starthunt = false;

  void on_enable() override;
  void on_update() override;
  bool CalculateDistance(const engine::Vector3& from) const;
};

}  // namespace game
