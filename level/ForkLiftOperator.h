#pragma once
#include "engine/core/Component.h"
#include "gameplay/SceneRefs.h"

namespace game {

// The forklift's fork. The up and down buttons hold `liftedUp` and `liftedDown`; the first
// press of up also shows `PlayerTriger` for good.
//
// Every frame, with h the local height of `slider` and y0 that of this object: while up is
// held and h is below `upperLimit`, the carriage moves along its own up axis by y0 + speed ×
// frame time, and, when `upperLimit` is above 2.2, the box counts as picked
// (`gsh.isBoxPicked`); otherwise while down is held and h is above `lowerLimit`, by y0 −
// speed × frame time. Up wins when both are held. A step may pass a limit; the next frame then
// moves no further.
class ForkLiftOperator : public engine::Behaviour<ForkLiftOperator> {
 public:
  // A fork that cannot rise above this never lifts the box off the ground.
  static constexpr float kPickHeight = 2.2f;

  bool liftedUp = false;
  bool liftedDown = false;
  ObjectRef PlayerTriger;
  float speed = 1.0f;
  float upperLimit = 3.0f;
  float lowerLimit = 0.0f;
  ObjectRef UpDownButtons;
  ObjectRef slider;

  void lifterUpPressed();
  void lifterUpReleased();
  void lifterDownPressed();
  void lifterDownReleased();
  void LifterClicked();

  void on_update() override;
};

}  // namespace game
