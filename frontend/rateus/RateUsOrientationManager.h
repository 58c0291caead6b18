#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Shows the rate-us layout that fits the screen each time the dialog opens: the portrait one
// in either portrait orientation, the landscape one otherwise. The other layout is left as it
// is.
class RateUsOrientationManager : public engine::Behaviour<RateUsOrientationManager> {
 public:
  engine::Ref<engine::GameObject> LandscapeDialog;
  engine::Ref<engine::GameObject> PortraitDialog;

  void on_enable() override;
};

}  // namespace game
