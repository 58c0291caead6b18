/*
 * Moves the mode cards with tweens. ModsSelectionAnimation starts the deal routine, which sends
 * the cards off through deal_card at fixed intervals, and ModsSelectionAnimationReverse places
 * four of them directly with tweens of zero length. A card that is not set is skipped in both
 * directions, but only dealing logs it.
 */
#include "frontend/menuanim/AnimationHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Published<AnimationHandler> AnimationHandler::animationHandler;

namespace {
using A = AnimationHandler;
const engine::Registration<A> registration("AnimationHandler", [](auto& t) {
  t.field("arenaMod", &A::arenaMod)
      .field("whirlpoolMod", &A::whirlpoolMod)
      .field("stuntMod", &A::stuntMod)
      .field("raceMod", &A::raceMod)
      .field("freeMod", &A::freeMod)
      .field("modCardsSound", &A::modCardsSound)
      .op("ModsSelectionAnimation", &A::ModsSelectionAnimation)
      .op("ModsSelectionAnimationReverse", &A::ModsSelectionAnimationReverse);
});

// Where the reverse puts the cards.
constexpr float kArenaBackY = -50.0f;
// These three are x positions, whereas the arena card is put back by its y.
constexpr float kWhirlpoolBackX = -375.0f;
constexpr float kStuntBackX = 25.0f;
constexpr float kRaceBackX = 425.0f;
}  // namespace

void AnimationHandler::on_create() { animationHandler = this; }

void AnimationHandler::ModsSelectionAnimation() { start_routine(deal()); }

engine::Routine AnimationHandler::deal() {
  // Counted from the start of the routine, the cards leave at about 0.5, 0.7, 0.9, 1.1 and 1.3
  // seconds. The wait between two cards equals the length of a card's tween, so changing
  // kDealSeconds changes both together.
  co_await engine::wait_game(0.5);
  deal_card(arenaMod, "arenaMod");
  playModCardsSound();
  co_await engine::wait_game(kDealSeconds);
  deal_card(whirlpoolMod, "whirlpoolMod");
  playModCardsSound();
  co_await engine::wait_game(kDealSeconds);
  deal_card(stuntMod, "stuntMod");
  playModCardsSound();
  co_await engine::wait_game(kDealSeconds);
  // This card and the next one are dealt without the sound.
  deal_card(raceMod, "raceMod");
  co_await engine::wait_game(kDealSeconds);
  deal_card(freeMod, "freeMod");
  co_await engine::wait_real(kDealSeconds);
}

void AnimationHandler::deal_card(const engine::Ref<engine::RectTransform>& card, const char* name) {
  // A missing card still uses up its interval, because the waits are in deal and not here; the
  // later cards keep their timing.
  if (!card) {
    world().log().warning(std::string("AnimationHandler: ") + name + " is not set; that card is not dealt",
                          log_context());
    return;
  }
  world().tweens().anchor_y(*card, kDealtY, kDealSeconds);
}

void AnimationHandler::ModsSelectionAnimationReverse() {
  engine::Tweens& tweens = world().tweens();
  if (arenaMod) tweens.anchor_y(*arenaMod, kArenaBackY, 0.0);
  if (whirlpoolMod) tweens.anchor_x(*whirlpoolMod, kWhirlpoolBackX, 0.0);
  if (stuntMod) tweens.anchor_x(*stuntMod, kStuntBackX, 0.0);
  if (raceMod) tweens.anchor_x(*raceMod, kRaceBackX, 0.0);
}

void AnimationHandler::playModCardsSound() const {
  if (engine::AudioSource* sound = modCardsSound.get()) sound->play();
}

}  // namespace game
