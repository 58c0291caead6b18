#pragma once
#include "frontend/tweens/TwoAxisTweener.h"

namespace game::Vovedo {

// Sweeps a shine across a button: each activation puts the element's anchored x and/or y at
// their start and moves them to their end in real time, the other coordinate staying where
// it was; with `isLoop` the sweep repeats from the start forever.
class btnShine : public engine::Behaviour<btnShine, TwoAxisTweener> {
 public:
  void on_enable() override;
};

}  // namespace game::Vovedo
