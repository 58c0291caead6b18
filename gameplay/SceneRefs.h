#pragma once
// The reference kinds the gameplay components hold: scene objects and lists of them, filled by
// the scene builder.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

using ObjectRef = engine::Ref<engine::GameObject>;
using ObjectList = std::vector<ObjectRef>;

// Shows or hides the object of a reference that may be empty (an empty one does nothing).
inline void set_shown(const ObjectRef& object, bool on) {
  if (engine::GameObject* o = object.get()) o->set_active(on);
}
inline bool is_shown(const ObjectRef& object) {
  const engine::GameObject* o = object.get();
  return o && o->active_in_hierarchy();
}
// Entry `index` of a list, or null when the list has no such entry (or it is gone).
inline engine::GameObject* entry(const ObjectList& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

}  // namespace game
