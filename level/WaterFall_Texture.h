#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

// A waterfall: every frame the main texture of its own material instance moves down by
// `speed` × the frame's game time, from wherever it was.
class WaterFall_Texture : public engine::Behaviour<WaterFall_Texture> {
 public:
  float speed = 0.0f;

  void on_start() override;
  void on_update() override;

 private:
  engine::MaterialRef material_;
  bool warned_ = false;
};

}  // namespace game
