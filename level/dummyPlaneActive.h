#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// An aeroplane landing spot. In every physics step in which the player stays inside: when the
// parking bar's fill is exactly 1 the completion sequence starts (again in every such step),
// otherwise the fill rises by 0.01 (a 32-bit float; the image clamps it, so from empty the
// 101st step lands on 1). The bar is never emptied here: a plane that leaves and comes back
// goes on where it stopped.
//
// Completion sequence: 1 s of game time, then the bar, `realPlane` and the plane map hidden,
// the plane controls switched off and `level_complete_dailoug`.
class dummyPlaneActive : public engine::Behaviour<dummyPlaneActive> {
 public:
  static constexpr float kFillStep = 0.01f;
  static constexpr double kCompleteSeconds = 1.0;

  ObjectRef realPlane;

  void on_trigger_stay(engine::Collider& other) override;

 private:
  void complete();
};

}  // namespace game
