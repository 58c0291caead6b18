#pragma once
#include "frontend/tweens/TwoAxisTweener.h"

namespace game::Vovedo {

// Grows or shrinks an element along x and/or y: each activation puts those scales at their
// start and tweens them to their end in real time, the other one staying as it was. The z
// scale is put at 0 and stays there.
class ScaleTween : public engine::Behaviour<ScaleTween, TwoAxisTweener> {
 public:
  void on_enable() override;
};

}  // namespace game::Vovedo
