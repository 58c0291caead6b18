/*
 * Drives one enemy from the physics step: check that a hunt is possible, measure the distance,
 * walk or stand, then drain the player's health through the shoot controller. Enabling caches that
 * controller and takes the player from it, and the start callback opens the hunt. Hit lowers the
 * same hit points that the step tests, so a downed enemy neither walks nor does damage.
 */
#include "gameplay/StartEnemy.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Registry.h"
#include "gameplay/ShootModeHandler.h"

namespace game {

namespace {
const engine::Registration<StartEnemy> registration("StartEnemy", [](auto& t) {
  t.field("Player", &StartEnemy::Player)
      .field("starthunt", &StartEnemy::starthunt)
      .field("hitPoints", &StartEnemy::hitPoints)
      .field("moveSpeed", &StartEnemy::moveSpeed)
      .field("stoppingDistance", &StartEnemy::stoppingDistance)
      .field("damagePerSecond", &StartEnemy::damagePerSecond)
      .op("CalculateDistance",
          [](StartEnemy& e, engine::GameObject& from) { (void)e.CalculateDistance(from.transform().position()); })
      .op("Hit", &StartEnemy::Hit);
});
}  // namespace

ShootModeHandler* StartEnemy::shooter() const {
  // The cached controller wins while it exists; after that the running one is asked for, and the
  // answer may be null.
  if (ShootModeHandler* own = shooter_.get()) return own;
  return ShootModeHandler::Instance();
}

bool StartEnemy::CalculateDistance(const engine::Vector3& from) const {
  return glm::distance(transform().position(), from) < kSightDistance;
}

void StartEnemy::on_enable() {
  // It walks upright: only its own turning changes its heading.
  if (auto* body = game_object().get<engine::Rigidbody>()) body->freeze_rotation = true;
  // The level the enemy stands in, else the running shoot level.
  shooter_ = game_object().get_in_parent<ShootModeHandler>();
  if (!shooter_) shooter_ = ShootModeHandler::Instance();
  if (ShootModeHandler* s = shooter_.get()) Player = s->fpsPlayerGO;
}

void StartEnemy::on_start() { starthunt = true; }

void StartEnemy::Hit() {
  // Keeps the kill from being counted twice: with 3 hit points the third hit reports it and a
  // fourth stops here.
  if (down()) return;
  --hitPoints;
  if (!down()) return;
  game_object().set_active(false);
  if (ShootModeHandler* s = shooter()) s->EnemyDown(*this);
}

void StartEnemy::on_physics_step() {
  engine::GameObject* player = Player.get();
  engine::Rigidbody* body = game_object().get<engine::Rigidbody>();
  const auto walk = [&](const engine::Vector3& v) {
    // A free body keeps its vertical speed, so walking does not cancel a fall.
    if (body && !body->is_kinematic)
      body->velocity = engine::Vector3(v.x, body->velocity.y, v.z);
    else
      transform().translate(v * world().time().fixed_delta());
  };
  if (!starthunt || down() || !player || !player->active_in_hierarchy()) {
    // Clears the speed left from the last step, which would otherwise carry the body on.
    if (body && !body->is_kinematic) walk(engine::Vector3(0.0f));
    return;
  }
  const engine::Vector3 target = player->transform().position();
  if (!CalculateDistance(target)) {
    if (body && !body->is_kinematic) walk(engine::Vector3(0.0f));
    return;
  }
  engine::Vector3 to = target - transform().position();
  // Sight is measured in 3D but the stopping distance on the ground: a player 3 ahead and 10 above
  // is seen at about 10.4, yet the enemy stands, since 3 is under 4.
  to.y = 0.0f;
  const float along_ground = glm::length(to);
  if (along_ground > stoppingDistance) {
    const engine::Vector3 heading = to / along_ground;
    transform().look_at(transform().position() + heading);
    walk(heading * moveSpeed);
  } else if (body && !body->is_kinematic) {
    walk(engine::Vector3(0.0f));
  }
  // Reached both walking and standing; scaling by the step makes 0.02 per second add up to 0.2
  // over ten seconds in sight.
  if (ShootModeHandler* s = shooter()) s->PlayerHit(damagePerSecond * world().time().fixed_delta());
}

}  // namespace game
