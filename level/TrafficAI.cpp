/*
 * Spins a vehicle's wheels and restarts its path some time after the player hits it. The wheels
 * turn by a fixed angle per physics step and take nothing from the mover. The collision handler
 * pauses the mover at once and leaves the restart to a delayed callback.
 */
#include "level/TrafficAI.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "frontend/ListFields.h"

namespace game {

namespace {
const engine::Registration<TrafficAI> registration("TrafficAI", [](auto& t) {
  object_list_field(t, "wheels", &TrafficAI::wheels);
  t.field("splineMove", &TrafficAI::splineMove);
});
}  // namespace

void TrafficAI::on_enable() {
  splineMove = game_object().get<platform::WaypointMover>();
  if (!splineMove) world().log().warning("Traffic vehicle '" + game_object().name() + "' has no waypoint mover", log_context());
}

void TrafficAI::on_physics_step() {
  // Keeps the index inside a list of fewer than four wheels.
  const std::size_t spun = std::min(kSpunWheels, wheels.size());
  for (std::size_t i = 0; i < spun; ++i)
    if (engine::GameObject* w = wheels[i].get()) w->transform().rotate({kWheelDegrees, 0.0f, 0.0f}, engine::Space::Self);
}

void TrafficAI::on_collision_enter(const engine::Collision& collision) {
  if (!collision.game_object || !collision.game_object->compare_tag("Player")) return;
  platform::WaypointMover* mover = splineMove.get();
  if (!mover) return;
  mover->pause(0.0f);
  // A Ref instead of the raw pointer, since the mover may be gone when the callback runs.
  const engine::Ref<platform::WaypointMover> path(mover);
  // Hits at 0 s and 2 s restart the path at 3 s and again at 5 s.
  world().after_game(
      kRestartSeconds,
      [path] {
        if (platform::WaypointMover* m = path.get()) {
          m->reset();
          m->start_move();
        }
      },
      this);
}

}  // namespace game
