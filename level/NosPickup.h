#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/SceneRefs.h"

namespace game {

// A nitro pickup with no collected state. Every entry of the player plays its sound, hides
// children 1 and 2 and shows `boostScreen` and `boostEffect`, which go off 5 s of game time
// later. Each entry schedules its own end, so of overlapping entries the first end hides them.
class NosPickup : public engine::Behaviour<NosPickup> {
 public:
  static constexpr double kShowSeconds = 5.0;

  engine::Ref<engine::AudioSource> pickup;  // its own, looked up when it is created
  ObjectRef boostScreen;
  ObjectRef boostEffect;

  void on_create() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
