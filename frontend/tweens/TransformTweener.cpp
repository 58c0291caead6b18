/*
 * Starts one tween of the transform at each activation and reports its completion to the scene's
 * listeners. The type check comes first, so an unknown type leaves running tweens and the
 * transform untouched.
 */
#include "frontend/tweens/TransformTweener.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game::TweenLibraries {

namespace {
const engine::Registration<TransformTweener> registration("TweenLibraries.TransformTweener",
                                                          [](auto& t) { start_end_fields(t); });
}  // namespace

void TransformTweener::on_enable() {
  if (!known_type()) return;
  engine::Tweens& tweens = world().tweens();
  engine::Transform& t = transform();
  // Must come before the start value is set, or an older tween could overwrite it.
  tweens.kill(t);

  engine::Tween tween;
  switch (tweenType) {
    case TweenType::Scale:
      t.set_local_scale(startVector);
      tween = tweens.scale(t, endVector, static_cast<double>(duration));
      break;
    case TweenType::Position:
      t.set_local_position(startVector);
      // The ease is set per case; moving it below the switch would change the scale animation too.
      tween = tweens.move_local(t, endVector, static_cast<double>(duration)).ease(ease);
      break;
    case TweenType::Rotation:
      t.set_local_euler_angles(startVector);
      tween = tweens.rotate_local(t, endVector, static_cast<double>(duration), rotateMode).ease(ease);
      break;
  }
  timing(tween);
  tween.on_complete([self = engine::Ref<TransformTweener>(this)] {
    if (self) self->OnCompleted.invoke();
  });
}

}  // namespace game::TweenLibraries
