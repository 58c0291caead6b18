/*
 * Builds the whole walk at activation as one sequence of waits, moves and turns, which the tween
 * library then plays without further help from this component. Later changes to the waypoints or
 * to tweenDuration do not alter a sequence already built.
 */
#include "frontend/tweens/PathTweener.h"

#include <cstddef>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "engine/tween/Tweens.h"
#include "frontend/ListFields.h"

namespace game {

namespace {
const engine::Registration<PathTweener> registration("PathTweener", [](auto& t) {
  t.field("tweenDuration", &PathTweener::tweenDuration);
  object_list_field(t, "pathTransforms", &PathTweener::pathTransforms);
});
}  // namespace

void PathTweener::on_enable() {
  engine::Tweens& tweens = world().tweens();
  engine::Sequence path = tweens.sequence();
  const double step = static_cast<double>(tweenDuration);
  for (std::size_t i = 0; i < pathTransforms.size(); ++i) {
    const double pause = step * static_cast<double>(i);
    engine::GameObject* waypoint = pathTransforms[i].get();
    if (!waypoint) {
      // Keep the later waypoints on their times.
      world().log().warning("PathTweener on '" + game_object().name() + "': waypoint " + engine::text::of(i) +
                                " is missing; the path waits where it would have gone there",
                            log_context());
      // As long as the four steps below together, pause, move, pause and turn: for waypoint 2 with
      // a step of 1 that is 2 + 1 + 2 + 1 = 6 seconds.
      path.append_interval(2.0 * (pause + step));
      continue;
    }
    path.append_interval(pause);
    path.append(tweens.move(transform(), waypoint->transform().position(), step));
    path.append_interval(pause);
    path.append(tweens.rotate(transform(), waypoint->transform().euler_angles(), step, engine::RotateMode::Fast));
  }
}

}  // namespace game
