#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A health pickup. The player's first entry plays its own sound, hides every direct child and
// removes the pickup 3 s of real time later. It changes no other value.
class AddHealth : public engine::Behaviour<AddHealth> {
 public:
  static constexpr double kRemoveRealSeconds = 3.0;

  engine::Ref<engine::AudioSource> pickupSound;  // its own, looked up at each activation
  bool once = false;

  void on_enable() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
