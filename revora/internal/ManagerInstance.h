#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

namespace revora {

// The live manager of one kind: the published one, else the first live one found in the running
// world (active objects only), which is then published. Null when there is none, so a manager
// whose object is still switched off (the rewarded interstitial's) reads as not configured.
template <class T>
T* published_or_found(engine::Published<T>& published) {
  if (T* live = published.get()) return live;
  engine::World* world = engine::World::current();
  if (!world) return nullptr;
  for (T* candidate : world->find_components<T>()) {
    if (candidate->game_object().root().destroy_requested()) continue;  // a later copy on its way out
    published = candidate;
    return candidate;
  }
  return nullptr;
}

// A manager's creation hook publishes it unless its package tree is a later copy that the facade
// has already removed; false for such a copy, which then sets nothing up.
template <class T>
bool publish_unless_duplicate(engine::Published<T>& published, T& manager) {
  if (manager.game_object().root().destroy_requested()) return false;
  if (!published) published = &manager;
  return true;
}

}  // namespace revora
