#include "gameplay/StartEnemy.h"

#include "engine/registry/Registry.h"

namespace game {

namespace {
const engine::Registration<StartEnemy> registration("StartEnemy", [](auto& t) {
  t.field("Player", &StartEnemy::Player).field("starthunt", &StartEnemy::starthunt);
});
}  // namespace

void StartEnemy::on_enable() {}
void StartEnemy::on_update() {}
bool StartEnemy::CalculateDistance(const engine::Vector3& /*from*/) const { return false; }

}  // namespace game
