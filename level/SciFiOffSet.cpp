#include "level/SciFiOffSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "level/TextureScroll.h"

namespace game {

namespace {
const engine::Registration<SciFiOffSet> registration("SciFiOffSet", [](auto& t) { t.field("scrollSpeed", &SciFiOffSet::scrollSpeed); });
}  // namespace

void SciFiOffSet::on_start() {
  renderer_ = game_object().get<engine::MeshRenderer>();
  own_scrolled_material(*this, warned_);
}

void SciFiOffSet::on_physics_step() {
  if (!renderer_) return;
  const engine::MaterialRef material = own_scrolled_material(*this, warned_);
  if (!material) return;
  const float t = static_cast<float>(world().time().game_time());
  material->set_texture_offset(engine::Material::kMainTexture, {0.0f, t * scrollSpeed});
}

}  // namespace game
