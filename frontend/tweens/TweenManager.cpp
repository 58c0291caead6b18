/*
 * Combines up to three independent animations on one menu element. on_enable stops the earlier
 * tweens of the rect and the transform, then starts the position, scale and fade parts that are
 * switched on; they run side by side and do not wait for each other. The shake alone is chained,
 * from the completion of the scale. Each part writes its start value at once and leaves the rest
 * to the tween library, whose callbacks come back through tested references.
 */
#include "frontend/tweens/TweenManager.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frontend/menuanim/AnimationHandler.h"
#include "frontend/tweens/ChosenAxis.h"

namespace game::Vovedo {

namespace {
using M = TweenManager;
const engine::Registration<M> registration("Vovedo.TweenManager", [](auto& t) {
  t.field("isScale", &M::isScale)
      .field("isScaleLoop", &M::isScaleLoop)
      .field("startScale", &M::startScale)
      .field("endScale", &M::endScale)
      .field("delayDuration", &M::delayDuration)
      .field("scaleLoopType", &M::scaleLoopType)
      .field("isPosition", &M::isPosition)
      .field("isLoopable", &M::isLoopable)
      .field("playSound", &M::playSound)
      .field("playSoundOnStart", &M::playSoundOnStart)
      .field("positionDelay", &M::positionDelay)
      .field("isX", &M::isX)
      .field("startX", &M::startX)
      .field("endX", &M::endX)
      .field("isY", &M::isY)
      .field("startY", &M::startY)
      .field("endY", &M::endY)
      .field("isShake", &M::isShake)
      .field("strength", &M::strength)
      .field("shakeDuration", &M::shakeDuration)
      .field("isFade", &M::isFade)
      .field("isChild", &M::isChild)
      .field("isLoop", &M::isLoop)
      .field("fadeLoopType", &M::fadeLoopType)
      .field("startFadeVal", &M::startFadeVal)
      .field("endFadeVal", &M::endFadeVal)
      .field("duration", &M::duration)
      .field("ease", &M::ease);
});

constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

// The graphics of the object and of the descendants that are switched on. Read while the
// object is being activated, before its children have become active themselves.
template <class G>
void collect_shown(const engine::GameObject& object, std::vector<G*>& out) {
  for (G* g : object.get_all<G>()) out.push_back(g);
  // A child that is switched off hides its whole subtree from the search, even descendants that
  // are themselves switched on.
  for (const engine::GameObject* child : object.children())
    if (child->active_self()) collect_shown(*child, out);
}

template <class G>
std::vector<G*> shown_in_children(const engine::GameObject& object) {
  std::vector<G*> out;
  collect_shown(object, out);
  return out;
}

void play_card_sound() {
  // The handler is reached through a shared static reference; while none is set the sound is
  // skipped.
  if (AnimationHandler* handler = AnimationHandler::animationHandler.get()) handler->playModCardsSound();
}
}  // namespace

void TweenManager::on_enable() {
  // The move's start callback reads this flag later, so a change made between activation and that
  // moment still counts.
  playSoundOnStart = true;
  engine::RectTransform* rect = game_object().get<engine::RectTransform>();
  if (!rect) {
    world().log().warning("TweenManager on '" + game_object().name() + "' has no RectTransform to animate",
                          log_context());
    return;
  }
  engine::Tweens& tweens = world().tweens();
  // The element's anchored position lives on the rect, its scale on the transform.
  tweens.kill(*rect);
  // Stopped before the parts run, because each part writes a start value that an older tween could
  // overwrite.
  tweens.kill(transform());

  if (isPosition) position_part();
  if (isScale) scale_part();
  if (isFade) fade_part();
}

void TweenManager::position_part() {
  engine::RectTransform& rect = *game_object().get<engine::RectTransform>();
  engine::Vector2 start = rect.anchored_position;
  // An axis not chosen keeps equal start and end. With only isY set, -500 to 0, an element at (40,
  // 10) jumps to (40, -500) and moves to (40, 0).
  engine::Vector2 end = start;
  choose_axis(isX, startX, endX, start.x, end.x);
  choose_axis(isY, startY, endY, start.y, end.y);
  rect.anchored_position = start;
  // Both callbacks may fire after the component is destroyed, so they hold a reference and test
  // it.
  const engine::Ref<TweenManager> self(this);
  world()
      .tweens()
      .anchor(rect, end, static_cast<double>(duration))
      .ease(ease)
      .real_time()
      .delay(static_cast<double>(positionDelay))
      .loops(isLoopable ? -1 : 1, engine::LoopType::Restart)
      .on_start([self] {
        if (self && self->playSoundOnStart) play_card_sound();
      })
      .on_complete([self] {
        if (self && self->playSound) play_card_sound();
      });
}

void TweenManager::scale_part() {
  engine::Transform& t = transform();
  // One number fills all three axes, z included, and it applies during the delay already.
  t.set_local_scale(engine::Vector3(startScale));
  world()
      .tweens()
      .scale(t, endScale, static_cast<double>(duration))
      .real_time()
      .delay(static_cast<double>(delayDuration))
      .loops(isScaleLoop ? -1 : 1, engine::LoopType::Restart)
      .on_complete([self = engine::Ref<TweenManager>(this)] {
        // isShake is read when the scale completes, not when it is started.
        if (self && self->isShake) self->shake();
      });
}

void TweenManager::shake() {
  // Looked up again, since this runs long after on_enable made its check.
  engine::RectTransform* rect = game_object().get<engine::RectTransform>();
  if (!rect) return;
  // Real time like the rest of the pop-in: it follows a scale that may have run while paused.
  world()
      .tweens()
      .shake_anchor(*rect, static_cast<double>(shakeDuration), strength, kShakeVibrato, kShakeRandomness, false)
      .real_time();
}

void TweenManager::fade_part() {
  engine::Tweens& tweens = world().tweens();
  // This tween takes neither the ease nor the loops; the own image gets those from its second
  // tween below, when isChild is set.
  if (engine::Image* own = game_object().get<engine::Image>()) {
    own->set_alpha(startFadeVal);
    tweens.fade(*own, endFadeVal, static_cast<double>(duration)).real_time();
  }
  if (!isChild) return;
  // The search starts at the object itself, which is how its own image comes up again.
  for (engine::Image* image : shown_in_children<engine::Image>(game_object())) {
    image->set_alpha(startFadeVal);
    tweens.fade(*image, endFadeVal, static_cast<double>(duration))
        .ease(ease)
        .real_time()
        .loops(isLoop ? -1 : 1, fadeLoopType);
  }
  // Texts ignore isLoop: they fade once and stay at endFadeVal while looping images carry on.
  for (engine::Text* text : shown_in_children<engine::Text>(game_object())) {
    text->set_alpha(startFadeVal);
    tweens.fade(*text, endFadeVal, static_cast<double>(duration)).ease(ease).real_time();
  }
}

}  // namespace game::Vovedo
