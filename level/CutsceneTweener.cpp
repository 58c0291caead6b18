/*
 * Plays camera shots as a chain of timed calls. Activation picks the index before the first shot,
 * next_shot advances it and either ends the flight or calls show, and show starts the tweens and
 * schedules the following next_shot. The two call handles tie this chain to the component:
 * disabling cancels them, which is what breaks the chain.
 */
#include "level/CutsceneTweener.h"

#include <string>

#include "engine/core/World.h"
#include "engine/registry/ObjectPath.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {
using C = CutsceneTweener;

// An unset or destroyed reference gives an empty path, so the shot list can still be printed.
std::string path_or_empty(const engine::Ref<engine::GameObject>& r) {
  const engine::GameObject* o = r.get();
  return o ? engine::object_path(*o) : std::string();
}

const engine::Registration<C> registration("CutsceneTweener", [](auto& t) {
  t.field("isRandom", &C::isRandom)
      .field("isLoop", &C::isLoop)
      .field("cameraObject", &C::cameraObject)
      .field("fadeImage", &C::fadeImage)
      .read_only("cutscenes",
                 [](const C& c) {
                   // "start -> end d" for each shot.
                   std::string out;
                   for (std::size_t i = 0; i < c.cutscenes.size(); ++i) {
                     if (i) out += ", ";
                     const Cutscene& s = c.cutscenes[i];
                     out += path_or_empty(s.startingTransform) + " -> " + path_or_empty(s.endingTransform) + " " +
                            engine::text::of(s.duration);
                   }
                   return out;
                 })
      .field("sceneIndex", &C::sceneIndex);
});

constexpr engine::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kClearBlack{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void CutsceneTweener::on_cloned(const engine::CloneMap& map) {
  cameraObject = map.remap(cameraObject);
  fadeImage = map.remap(fadeImage);
  for (Cutscene& shot : cutscenes) {
    shot.startingTransform = map.remap(shot.startingTransform);
    shot.endingTransform = map.remap(shot.endingTransform);
  }
  // The handles are only emptied, not cancelled, because at this point they refer to calls of the
  // original, which must go on.
  fade_out_call_ = {};
  next_call_ = {};
}

void CutsceneTweener::on_enable() {
  world().time().set_time_scale(1.0f);
  const int count = static_cast<int>(cutscenes.size());
  // Holds the index before the first shot, since next_shot adds one. With 4 shots the draw is -1
  // to 3, so the candidate is 0 to 4, and 4 lies past the end.
  sceneIndex = isRandom ? world().random().range(-1, count) : -1;
  next_shot();
}

void CutsceneTweener::next_shot() {
  const int count = static_cast<int>(cutscenes.size());
  const int candidate = sceneIndex + 1;
  if (isLoop) {
    // Must come before the remainder below, which is undefined for a count of 0.
    if (count == 0) {
      // Nothing to wrap round: the flight ends instead of dividing by no shots.
      world().log().warning("CutsceneTweener on '" + game_object().name() + "' loops over no shots", log_context());
      end();
      return;
    }
    // With 3 shots, index 2 gives candidate 3, and 3 % 3 returns to shot 0.
    sceneIndex = candidate % count;
  } else {
    sceneIndex = candidate;
    if (sceneIndex >= count) {
      end();
      return;
    }
  }
  show(static_cast<std::size_t>(sceneIndex));
}

void CutsceneTweener::show(std::size_t shot) {
  const Cutscene s = cutscenes[shot];
  const double d = static_cast<double>(s.duration);
  engine::Tweens& tweens = world().tweens();
  engine::GameObject* cam = cameraObject.get();
  // Tweens left from the previous shot would otherwise go on moving the camera away from its new
  // start pose.
  if (cam) tweens.kill(cam->transform());
  if (engine::Image* fade = fadeImage.get()) {
    tweens.kill(*fade);
    // Each shot starts from full black, whatever alpha the last fade reached. A 5 s shot clears
    // over 0.5 s, starts darkening at 4.5 s and hands over at 5 s.
    fade->color = kOpaqueBlack;
    tweens.fade(*fade, 0.0f, 0.1 * d);
  }
  engine::GameObject* from = s.startingTransform.get();
  engine::GameObject* to = s.endingTransform.get();
  // A shot that lacks an object skips only the flight: its fades and its full duration still run,
  // so the sequence goes on. The warning names the first thing missing.
  if (!cam || !from || !to) {
    world().log().warning(engine::text::format("CutsceneTweener on '{0}': shot {1} lacks {2}",
                                               {game_object().name(), shot,
                                                !cam ? "cameraObject" : (!from ? "startingTransform" : "endingTransform")}),
                          log_context());
  } else {
    cam->transform().set_position_and_rotation(from->transform().position(), from->transform().rotation());
    tweens.move(cam->transform(), to->transform().position(), d);
    tweens.rotate(cam->transform(), to->transform().euler_angles(), d, engine::RotateMode::Shortest);
  }
  const engine::Ref<engine::Image> fade_ref = fadeImage;
  // These calls count real time while the flight runs in game time, so the two stay in step only
  // at a time scale of 1, which on_enable sets.
  fade_out_call_ = world().after_real(
      0.9 * d, [fade_ref, d, &tweens] {
        // The image is looked up again because it may have been destroyed since the shot began.
        if (engine::Image* fade = fade_ref.get()) tweens.fade(*fade, 1.0f, 0.1 * d);
      },
      this);
  next_call_ = world().after_real(d, [this] { next_shot(); }, this);
}

void CutsceneTweener::end() {
  engine::GameObject* cam = cameraObject.get();
  // Disabling just the component leaves the camera's object active. Both this path and
  // deactivation are meant to stop the flight without destroying anything.
  if (CutsceneTweener* player = cam ? cam->get<CutsceneTweener>() : nullptr)
    player->set_enabled(false);
  else
    game_object().set_active(false);
}

void CutsceneTweener::cancel_calls() {
  world().scheduler().cancel(fade_out_call_);
  world().scheduler().cancel(next_call_);
  // Emptied so that no handle to a cancelled call is kept.
  fade_out_call_ = {};
  next_call_ = {};
}

void CutsceneTweener::on_disable() {
  // The calls go first, so neither can start a new fade or shot after the tweens are stopped.
  cancel_calls();
  if (engine::GameObject* cam = cameraObject.get()) world().tweens().kill(cam->transform());
  if (engine::Image* fade = fadeImage.get()) {
    world().tweens().kill(*fade);
    // Alpha 0 keeps a flight stopped in mid-fade from leaving the image dark.
    fade->color = kClearBlack;
  }
}

}  // namespace game
