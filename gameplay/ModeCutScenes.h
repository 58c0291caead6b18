#pragma once
// Pieces the mode controllers' cut-scene sequences share.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "state/PrefKeys.h"

namespace engine {
class World;
}

namespace game {

// The skip button of a main cut-scene: shown, except while the once-only key `first_key`
// ("IsFirst", "FirstTimeShoot") reads 0, the very first main cut-scene ever, which cannot be
// skipped; that showing writes the key 1.
void show_skip_unless_first(engine::World& world, std::string_view first_key, const engine::Ref<engine::GameObject>& skip);

}  // namespace game
