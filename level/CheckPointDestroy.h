#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A marker that the player passes: `ding` plays and the marker is removed.
class CheckPointDestroy : public engine::Behaviour<CheckPointDestroy> {
 public:
  engine::Ref<engine::AudioSource> ding;

  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
