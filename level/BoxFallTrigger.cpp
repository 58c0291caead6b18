/*
 * Turns each ground contact of the box into a delayed level failure, which nothing here cancels
 * once it is scheduled.
 */
#include "level/BoxFallTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/registry/Registry.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<BoxFallTrigger> registration("BoxFallTrigger", [](auto&) {});
}  // namespace

void BoxFallTrigger::on_trigger_enter(engine::Collider& other) {
  if (is_ground(other)) fail_level_after(*this, kDelaySeconds);
}

}  // namespace game
