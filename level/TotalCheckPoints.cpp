/*
 * Publishes the level's ring holder with its ring total, so RingCollisionEnabler needs no
 * reference to it.
 */
#include "level/TotalCheckPoints.h"

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"

namespace game {

engine::Published<TotalCheckPoints> TotalCheckPoints::TCP;

namespace {
const engine::Registration<TotalCheckPoints> registration("TotalCheckPoints", [](auto& t) {
  t.field("totalchecks", &TotalCheckPoints::totalchecks);
});
}  // namespace

void TotalCheckPoints::on_create() {
  TCP = this;
  // Replaces a value set through the field. Rings that are destroyed later do not lower the
  // target.
  totalchecks = static_cast<int>(game_object().child_count());
  world().log().info(engine::text::of(totalchecks), log_context());
}

}  // namespace game
