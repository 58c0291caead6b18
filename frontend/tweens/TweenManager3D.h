#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace game::Vovedo {

// Brings an object in, in scaled time, each time it becomes active: its local position from
// the chosen start coordinates to their ends (with `ease`), and/or its scale from
// `startScale` to `endscale` on all axes (default ease). The z coordinate always ends at
// `endZ`: without `isZ` it is put there at once instead of being tweened from `startZ`.
class TweenManager3D : public engine::Behaviour<TweenManager3D> {
 public:
  bool isScale = false;
  float startScale = 2.0f;
  float endscale = 1.0f;
  bool isPosition = true;
  bool isX = false;
  float startX = 0.0f;
  float endX = 0.0f;
  bool isY = true;
  float startY = 0.0f;
  float endY = 0.0f;
  bool isZ = true;
  float startZ = 0.0f;
  float endZ = 0.0f;
  float duration = 1.0f;
  engine::Ease ease = engine::Ease::Linear;

  void on_enable() override;
};

}  // namespace game::Vovedo
