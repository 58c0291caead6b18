/*
 * Turns a set of pose flags into one animator trigger. pose_trigger walks a table ordered by
 * priority, and on_enable fires the result on the animator that on_create found on the same
 * object, so the pose is requested again at each activation.
 */
#include "frontend/menuanim/AnimationChanger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"

namespace game {

namespace {
using A = AnimationChanger;
const engine::Registration<A> registration("AnimationChanger", [](auto& t) {
  t.field("anim", &A::anim)
      .field("run", &A::run)
      .field("sus", &A::sus)
      .field("gunWalk", &A::gunWalk)
      .field("gunRun", &A::gunRun)
      .field("gunIdle", &A::gunIdle)
      .field("gunAttack", &A::gunAttack)
      .field("hostage", &A::hostage)
      .field("gunAim", &A::gunAim);
});

// The poses in the order they win.
struct Pose {
  // A pointer to member, so one loop can test the different flags on whichever instance is asked.
  bool AnimationChanger::*flag;
  const char* trigger;
};
// Row order decides between flags: with gunRun and run both set, "Run" wins over "RunAway". A new
// pose needs its row placed by priority.
constexpr Pose kPoses[] = {
    {&AnimationChanger::gunWalk, "Walk"},  {&AnimationChanger::gunRun, "Run"},
    {&AnimationChanger::gunIdle, "Idle"},  {&AnimationChanger::gunAttack, "Shoot"},
    {&AnimationChanger::hostage, "Hostage"}, {&AnimationChanger::gunAim, "Aim"},
    {&AnimationChanger::run, "RunAway"},   {&AnimationChanger::sus, "Sus"},
};
}  // namespace

void AnimationChanger::on_create() { anim = game_object().get<engine::Animator>(); }

const char* AnimationChanger::pose_trigger() const {
  for (const Pose& pose : kPoses)
    if (this->*pose.flag) return pose.trigger;
  return nullptr;
}

void AnimationChanger::on_enable() {
  const char* trigger = pose_trigger();
  // Tested before the animator, so a character with no flag set may lack an Animator without a
  // warning.
  if (!trigger) return;
  if (!anim) {
    world().log().warning("AnimationChanger on '" + game_object().name() + "' has no Animator for its pose '" +
                              trigger + "'",
                          log_context());
    return;
  }
  anim->set_trigger(trigger);
}

}  // namespace game
