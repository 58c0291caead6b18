#include "level/TextureOffSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/TextureScroll.h"

namespace game {

namespace {
const engine::Registration<TextureOffSet> registration("TextureOffSet", [](auto& t) { t.field("scrollSpeed", &TextureOffSet::scrollSpeed); });
}  // namespace

void TextureOffSet::on_start() {
  renderer_ = game_object().get<engine::MeshRenderer>();
  own_scrolled_material(*this, warned_);
}

void TextureOffSet::on_physics_step() {
  if (!renderer_) return;
  const engine::MaterialRef material = own_scrolled_material(*this, warned_);
  if (!material) return;
  const float t = static_cast<float>(world().time().game_time());
  material->set_texture_offset(engine::Material::kMainTexture, {t * scrollSpeed, 0.0f});
}

}  // namespace game
