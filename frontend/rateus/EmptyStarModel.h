#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frontend/rateus/RateUSManager.h"

namespace game {

// One empty star button of the rate-us dialog: while active, pressing its button chooses
// `currentIndex` stars (1 to 5) in the dialog's manager.
class EmptyStarModel : public engine::Behaviour<EmptyStarModel> {
 public:
  engine::Ref<RateUSManager> manager;
  int currentIndex = 0;

  void on_enable() override;
  void on_disable() override;
  void onRateClicked();

 private:
  int listener_ = 0;
};

}  // namespace game
