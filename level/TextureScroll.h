#pragma once
#include "engine/anim/MeshRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace game {

// The own material instance of `owner`'s mesh renderer (made on first use, so the shared asset
// is never scrolled), or null, logged once by the caller's `warned` flag, when the object has
// no renderer or the renderer no material.
engine::MaterialRef own_scrolled_material(const engine::Component& owner, bool& warned);

// What the two steady scrolls share: the renderer of their own object, taken when they start,
// and at every physics step the main texture's offset set to game time since the game started
// × `scrollSpeed` along `Derived::kAxis` (0 across, 1 up), so a paused game holds it.
template <class Derived>
class SteadyTextureScroll : public engine::Behaviour<Derived> {
 public:
  float scrollSpeed = -0.2f;

  void on_start() override {
    renderer_ = this->game_object().template get<engine::MeshRenderer>();
    own_scrolled_material(*this, warned_);
  }
  void on_physics_step() override {
    if (!renderer_) return;
    const engine::MaterialRef material = own_scrolled_material(*this, warned_);
    if (!material) return;
    engine::Vector2 offset(0.0f);
    offset[Derived::kAxis] = static_cast<float>(this->world().time().game_time()) * scrollSpeed;
    material->set_main_texture_offset(offset);
  }

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
  bool warned_ = false;
};

}  // namespace game
