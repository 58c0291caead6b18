#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Coins flying to a counter. `AddCurrency` spawns `currencyAmount` copies of the coin
// template under this object and, after a real second, sends every coin spawned since the
// object became active (the older ones again too) to the counter `targetTransform`, one coin
// a frame, each over 0.25–0.5 scaled seconds. Coins stay where they land.
class CurrencyTweener : public engine::Behaviour<CurrencyTweener> {
 public:
  static constexpr double kFlyAfter = 1.0;
  static constexpr float kShortestFlight = 0.25f;
  static constexpr float kLongestFlight = 0.5f;

  engine::Ref<engine::RectTransform> targetTransform;
  // The coin template (an inactive object kept out of the scene).
  engine::Ref<engine::GameObject> currencyPrefab;
  int currencyAmount = 50;
  std::vector<engine::Ref<engine::RectTransform>> currencyPool;

  void on_enable() override;
  void AddCurrency();

 private:
  engine::Routine fly_away();
};

}  // namespace game
