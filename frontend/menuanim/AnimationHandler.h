#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Deals the mode cards of the mode-selection screen onto the screen one after another, with
// the card sound, and owns that sound for the interface tweeners that play it too
// (Vovedo::TweenManager). One per menu scene, published in `animationHandler` when created.
class AnimationHandler : public engine::Behaviour<AnimationHandler> {
 public:
  static engine::Published<AnimationHandler> animationHandler;

  // Where a dealt card's anchored y ends, and how long each card takes to get there.
  static constexpr float kDealtY = -50.0f;
  static constexpr double kDealSeconds = 0.2;

  // The five mode cards, in dealing order.
  engine::Ref<engine::RectTransform> arenaMod;
  engine::Ref<engine::RectTransform> whirlpoolMod;
  engine::Ref<engine::RectTransform> stuntMod;
  engine::Ref<engine::RectTransform> raceMod;
  engine::Ref<engine::RectTransform> freeMod;
  engine::Ref<engine::AudioSource> modCardsSound;

  void on_create() override;

  // Deals the cards: after 0.5 scaled seconds one card every 0.2 s, the first three with
  // the card sound. The last pause is in real time.
  void ModsSelectionAnimation();
  // Puts the cards back on the next frame (zero-length tweens); the free-mode card stays.
  void ModsSelectionAnimationReverse();

  // The card sound, when there is one.
  void playModCardsSound() const;

 private:
  engine::Routine deal();
  // A 0.2 s tween of the card's anchored y to the dealt line; a missing card is logged.
  void deal_card(const engine::Ref<engine::RectTransform>& card, const char* name);
};

}  // namespace game
