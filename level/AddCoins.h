#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// A coin (`isCoin`) or ring pickup. Each activation makes it collectable again, copies the
// coin icons (the first five of the gameplay controller's `coins`; fewer when it has fewer)
// and the icon-flight settings from the controller, and sets `addAmount` to 10 whatever the
// scene holds.
//
// The player's first entry, in order: the scene's "PickUp" sound; `AddCoin(addAmount)`;
// a coin raises `CoinCount`, plays the particles on child 0 and hides children 1 to 3, a ring
// raises `RingCount`, plays child 0 and hides children 1 and 2; the icon burst; the pickup
// removes itself 1 s of real time later.
//
// Icon burst: each icon in turn is shown at the start position shifted along world x by a
// uniform value in [-spread, spread] and tweened (ease InOutBack, game time, a uniform
// duration in [minAnimDuration, maxAnimDuration]) to the end position, where it stays.
class AddCoins : public engine::Behaviour<AddCoins> {
 public:
  static constexpr int kAmount = 10;
  static constexpr std::size_t kIcons = 5;
  static constexpr double kRemoveRealSeconds = 1.0;

  bool isCoin = true;
  int addAmount = kAmount;
  ObjectList coins;
  ObjectRef coinAnimStartingPosition;
  ObjectRef coinAnimEndingPosition;
  float minAnimDuration = 0.5f;
  float maxAnimDuration = 1.0f;
  float spread = 50.0f;
  bool once = false;

  void on_enable() override;
  void on_trigger_enter(engine::Collider& other) override;

 private:
  void burst();
};

}  // namespace game
