#pragma once
#include "engine/anim/MeshRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Scrolls the main texture of its own renderer horizontally, `scrollSpeed` texture widths per
// second of game time since the game started, set at every physics step (so a paused game
// holds it). The renderer gets its own material, leaving the shared one untouched.
class TextureOffSet : public engine::Behaviour<TextureOffSet> {
 public:
  float scrollSpeed = -0.2f;

  void on_start() override;
  void on_physics_step() override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
  bool warned_ = false;
};

}  // namespace game
