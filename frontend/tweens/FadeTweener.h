#pragma once
#include "engine/core/Component.h"

namespace game::TweenLibraries {

// Fades its object's canvas group (added when missing) from `startFadeValue` to
// `endFadeValue` each time the object becomes active, in scaled time: a paused game holds the
// fade where it is. Earlier fades are not stopped.
class FadeTweener : public engine::Behaviour<FadeTweener> {
 public:
  float startFadeValue = 0.0f;
  float endFadeValue = 1.0f;
  float delay = 0.0f;
  float duration = 1.0f;

  void on_enable() override;
};

}  // namespace game::TweenLibraries
