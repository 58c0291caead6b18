#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Graphic.h"

namespace game {

// One shot of a camera flight: the camera starts at one pose and flies to another.
struct Cutscene {
  engine::Ref<engine::GameObject> startingTransform;
  engine::Ref<engine::GameObject> endingTransform;
  float duration = 0.0f;
};

// A camera-flight player. Each time its object becomes active it sets the time scale to 1 and
// starts at the first shot, or, with `isRandom`, after a start index drawn from -1 to the
// number of shots minus 1 (with `isLoop` the last draw wraps to shot 0; without it that draw
// ends at once). A shot of d seconds places `cameraObject` at the start pose and flies it to the
// end pose over d in game time, the turn the shortest way; the optional `fadeImage` fades in
// from black over the first tenth and out to black over the last, and the next shot comes d
// real seconds after the start. Past the last shot it wraps (`isLoop`) or ends: a player on the
// camera's own object is disabled, otherwise this object is deactivated.
//
// Disabled, it stops the camera's and the fade's tweens, clears the fade and cancels its two
// pending timed calls, so a disabled player never picks another shot.
class CutsceneTweener : public engine::Behaviour<CutsceneTweener> {
 public:
  bool isRandom = false;
  bool isLoop = false;
  engine::Ref<engine::GameObject> cameraObject;
  engine::Ref<engine::Image> fadeImage;
  std::vector<Cutscene> cutscenes;
  std::int32_t sceneIndex = -1;

  // A copy's references into the copied hierarchy point at the copies; the original's pending
  // calls stay the original's.
  void on_cloned(const engine::CloneMap& map) override;
  void on_enable() override;
  void on_disable() override;

 private:
  void next_shot();
  void show(std::size_t shot);
  void end();
  void cancel_calls();

  engine::DelayedCall fade_out_call_;
  engine::DelayedCall next_call_;
};

}  // namespace game
