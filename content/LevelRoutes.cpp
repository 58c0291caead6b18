/*
 * Finds a world's stored routes by scanning them in order, the first match winning for a goal;
 * returned pointers lead into the vector, so add() or clear() can invalidate them.
 */
#include "content/LevelRoutes.h"

#include "engine/core/World.h"

namespace content {

LevelRoutes& LevelRoutes::of(engine::World& world) { return world.extension<LevelRoutes>(); }

const Route* LevelRoutes::to(const engine::GameObject& goal) const {
  for (const Route& r : routes_)
    if (r.goal.get() == &goal) return &r;
  return nullptr;
}

std::vector<const Route*> LevelRoutes::of_level(const engine::GameObject& level) const {
  std::vector<const Route*> out;
  for (const Route& r : routes_)
    if (r.level.get() == &level) out.push_back(&r);
  return out;
}

}  // namespace content
