#pragma once
#include <string_view>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace game {

// The scrolling-texture components' shared step: the own material instance of `owner`'s mesh
// renderer (made on first use, so the shared asset is never scrolled), or null, logged once by
// the caller's `warned` flag, when the object has no renderer or the renderer no material.
engine::MaterialRef own_scrolled_material(const engine::Component& owner, bool& warned);

}  // namespace game
