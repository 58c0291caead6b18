#pragma once
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Opens the player's landing gear ("PlaneTyreOpenAnim") when the player enters and closes it
// ("PlaneTyreCloseAnim") when the player leaves.
class TyreOpenTriger : public engine::Behaviour<TyreOpenTriger> {
 public:
  engine::Ref<engine::Animation> Tyre;

  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

 private:
  void play(const char* clip);
};

}  // namespace game
