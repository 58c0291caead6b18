/*
 * Starts one tween of the type the scene chose and plays a click when it completes. on_enable
 * rejects unknown types, stops the earlier tweens, puts the element at its start and then gives
 * the new tween its timing, ease and completion call. The fields, the type check and the timing
 * come from StartEndTweener.
 */
#include "frontend/tweens/RectTweener.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "frontend/SoundManager_Script.h"

namespace game::TweenLibraries {

namespace {
const engine::Registration<RectTweener> registration("TweenLibraries.RectTweener",
                                                     [](auto& t) { start_end_fields(t); });
}  // namespace

void RectTweener::on_enable() {
  if (!known_type()) return;
  engine::RectTransform* rect = game_object().get<engine::RectTransform>();
  if (!rect) {
    world().log().warning("RectTweener on '" + game_object().name() + "' has no RectTransform to animate",
                          log_context());
    return;
  }
  engine::Tweens& tweens = world().tweens();
  engine::Transform& t = transform();
  // The element's scale and angles live on its transform, its anchored position on the rect.
  tweens.kill(*rect);
  // Both targets are cleared before the start value is written, or an older tween could overwrite
  // it.
  tweens.kill(t);

  engine::Tween tween;
  switch (tweenType) {
    case TweenType::Scale:
      t.set_local_scale(startVector);
      tween = tweens.scale(t, endVector, static_cast<double>(duration));
      break;
    case TweenType::Position: {
      // Set at once, so the element waits out the delay at its start.
      rect->set_anchored_position_3d(startVector);
      tween = tweens.anchor(*rect, {endVector.x, endVector.y}, static_cast<double>(duration));
      // The depth moves alongside, in step with the anchored x and y.
      engine::Tween depth = tweens.move_local_z(t, endVector.z, static_cast<double>(duration));
      // The depth tween needs the same delay, loops and clock as the main one, but gets no
      // completion call, so a position play clicks once and not twice.
      timing(depth);
      depth.ease(ease);
      break;
    }
    case TweenType::Rotation:
      t.set_local_euler_angles(startVector);
      tween = tweens.rotate_local(t, endVector, static_cast<double>(duration), rotateMode);
      break;
  }
  timing(tween);
  tween.ease(ease).on_complete([self = engine::Ref<RectTweener>(this)] {
    if (self) self->sound_step();
  });
}

void RectTweener::sound_step() {
  if (!isSound) return;
  engine::AudioSource* source = game_object().get<engine::AudioSource>();
  // The added source stays on the object, so the next play finds it.
  if (!source) source = &game_object().add<engine::AudioSource>();
  with_sound_manager([source](SoundManager_Script& sounds) { source->play_one_shot(sounds.buttonClick); });
}

}  // namespace game::TweenLibraries
