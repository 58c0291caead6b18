/*
 * Finds the material that the scrolling components move and reports a missing one.
 */
#include "level/TextureScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

engine::MaterialRef own_scrolled_material(const engine::Component& owner, bool& warned) {
  auto* renderer = owner.game_object().get<engine::MeshRenderer>();
  engine::MaterialRef material = renderer ? renderer->material() : nullptr;
  // The flag belongs to the caller, so a component that asks at every step still logs once.
  if (!material && !warned) {
    warned = true;
    owner.world().log().warning("'" + owner.game_object().name() + "' has no material to scroll",
                                owner.log_context());
  }
  return material;
}

}  // namespace game
