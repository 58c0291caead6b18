#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Puts an animated character into its pose each time it becomes active: exactly one animator
// trigger, chosen by the first pose flag set in the order gunWalk, gunRun, gunIdle,
// gunAttack, hostage, gunAim, run, sus. With no flag set it sets none.
class AnimationChanger : public engine::Behaviour<AnimationChanger> {
 public:
  // The object's animator, taken when the component is created.
  engine::Ref<engine::Animator> anim;
  bool run = false;
  bool sus = false;
  bool gunWalk = false;
  bool gunRun = false;
  bool gunIdle = false;
  bool gunAttack = false;
  bool hostage = false;
  bool gunAim = false;

  void on_create() override;
  void on_enable() override;

  // The trigger the flags choose, or null for none.
  const char* pose_trigger() const;
};

}  // namespace game
