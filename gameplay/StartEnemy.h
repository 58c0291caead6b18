#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace game {

class ShootModeHandler;

// One enemy of a shoot level's `gangsters`. Once active it hunts the on-foot player: while the
// player is within sight (CalculateDistance) it walks towards them on the ground, stops
// `stoppingDistance` short, and wears their health down through the shoot controller. Shots
// of the player (ShootModeHandler::FireButton) cost it hit points; at none it is down for good.
//
// Its object carries the collider that shots must meet, and walks with a free body on it (a
// capsule) or, without one, by moving its transform.
class StartEnemy : public engine::Behaviour<StartEnemy> {
 public:
  // Distance under which an enemy sees the player.
  static constexpr float kSightDistance = 50.0f;

  engine::Ref<engine::GameObject> Player;  // the on-foot player, taken from the shoot controller
  bool starthunt = false;                  // set on the first frame
  int hitPoints = 3;
  float moveSpeed = 3.0f;          // m/s along the ground
  float stoppingDistance = 4.0f;   // how close it walks up to the player
  float damagePerSecond = 0.02f;   // health fill taken per second of game time while in sight

  // Closer than kSightDistance to `from`, in a straight line.
  bool CalculateDistance(const engine::Vector3& from) const;
  // One shot has hit it. The last hit point takes it down: its object is hidden for good and
  // the kill is counted.
  void Hit();

  bool down() const { return hitPoints <= 0; }

  void on_cloned(const engine::CloneMap& map) override { Player = map.remap(Player); }
  void on_enable() override;
  void on_start() override;
  void on_physics_step() override;

 private:
  ShootModeHandler* shooter() const;

  engine::Ref<ShootModeHandler> shooter_;
};

}  // namespace game
