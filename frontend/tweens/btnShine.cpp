/*
 * Registers the shared two-axis fields for this component and, on activation, places the object's
 * RectTransform at its start and hands the anchor tween its end. Without a RectTransform it logs a
 * warning and moves nothing.
 */
#include "frontend/tweens/btnShine.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "frontend/tweens/ChosenAxis.h"

namespace game::Vovedo {

namespace {
const engine::Registration<btnShine> registration("Vovedo.btnShine", [](auto& t) { two_axis_fields(t); });
}  // namespace

void btnShine::on_enable() {
  engine::RectTransform* rect = game_object().get<engine::RectTransform>();
  if (!rect) {
    world().log().warning("btnShine on '" + game_object().name() + "' has no RectTransform to move", log_context());
    return;
  }
  engine::Vector2 start = rect->anchored_position;
  engine::Vector2 end = start;
  choose_axis(isX, startX, endX, start.x, end.x);
  choose_axis(isY, startY, endY, start.y, end.y);
  rect->anchored_position = start;
  // loop_count() gives -1 for endless passes or 1 for a single one.
  world()
      .tweens()
      .anchor(*rect, end, static_cast<double>(duration))
      .real_time()
      .loops(loop_count(), engine::LoopType::Restart);
}

}  // namespace game::Vovedo
