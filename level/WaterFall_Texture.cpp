/*
 * Scrolls a material by adding to its current offset each frame, so a new speed takes effect
 * without a jump.
 */
#include "level/WaterFall_Texture.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/TextureScroll.h"

namespace game {

namespace {
const engine::Registration<WaterFall_Texture> registration("WaterFall_Texture", [](auto& t) {
  t.field("speed", &WaterFall_Texture::speed);
});
}  // namespace

// Fetched once: with no material at this point, on_update stays idle.
void WaterFall_Texture::on_start() { material_ = own_scrolled_material(*this, warned_); }

void WaterFall_Texture::on_update() {
  if (!material_) return;
  const engine::Vector2 offset = material_->main_texture_offset();
  // At speed 0.5 a frame of 0.02 s adds 0.01 to y; x is set back to 0.
  material_->set_main_texture_offset({0.0f, offset.y + speed * world().time().delta()});
}

}  // namespace game
