/*
 * Carries a pickup from activation to removal. Enabling rearms it and copies the icons and flight
 * settings from the gameplay controller; the player's entry sends the amount and the count back to
 * that controller, then starts the icon flight and a removal timer. The `once` flag links the two
 * callbacks: activation clears it and a completed pickup sets it. Without a controller the totals
 * are skipped, but the pickup still plays its effects and goes away.
 */
#include "level/AddCoins.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "engine/tween/Tweens.h"
#include "frontend/ListFields.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "level/LevelObjects.h"
#include "level/LevelReports.h"

namespace game {

namespace {
const engine::Registration<AddCoins> registration("AddCoins", [](auto& t) {
  t.field("isCoin", &AddCoins::isCoin)
      .field("addAmount", &AddCoins::addAmount)
      .field("coinAnimStartingPosition", &AddCoins::coinAnimStartingPosition)
      .field("coinAnimEndingPosition", &AddCoins::coinAnimEndingPosition)
      .field("minAnimDuration", &AddCoins::minAnimDuration)
      .field("maxAnimDuration", &AddCoins::maxAnimDuration)
      .field("spread", &AddCoins::spread)
      .field("once", &AddCoins::once);
  object_list_field(t, "coins", &AddCoins::coins);
});

void play_particles(engine::GameObject& pickup) {
  // A pickup without a child 0, or whose child has no particle system, simply plays none.
  engine::GameObject* effect = pickup.child(0);
  if (auto* particles = effect ? effect->get<engine::ParticleSystem>() : nullptr) particles->play();
}

// Both bounds are inclusive and missing children are skipped. The pickup itself stays active, so
// the particles on child 0 can play on.
void hide_children(engine::GameObject& pickup, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i <= last; ++i)
    if (engine::GameObject* c = pickup.child(i)) c->set_active(false);
}
}  // namespace

void AddCoins::on_enable() {
  once = false;
  addAmount = kAmount;
  Gameplay_Script_Handler* g = running_controller(*this);
  // Without a controller the icons and flight settings keep their present values.
  if (!g) return;
  // Keeps the copy below inside the controller's list: with 3 icons the range ends at begin + 3,
  // not at begin + 5.
  const std::size_t icons = std::min(kIcons, g->coins.size());
  if (icons < kIcons)
    warn_once(*this, "The gameplay controller holds " + engine::text::of(icons) + " coin icons of " +
                         engine::text::of(kIcons) + ": the pickups animate those there are");
  coins.assign(g->coins.begin(), g->coins.begin() + static_cast<std::ptrdiff_t>(icons));
  coinAnimStartingPosition = g->coinAnimStartingPosition;
  coinAnimEndingPosition = g->coinAnimEndingPosition;
  minAnimDuration = g->minAnimDuration;
  maxAnimDuration = g->maxAnimDuration;
  spread = g->spread;
}

void AddCoins::on_trigger_enter(engine::Collider& other) {
  // The object stays active for a second after being collected, and `once` stops a further entry
  // in that time from paying again.
  if (!is_player(other) || once) return;
  play_pickup_sound(*this);
  Gameplay_Script_Handler* g = running_controller(*this);
  if (g) g->AddCoin(addAmount);
  play_particles(game_object());
  if (isCoin) {
    if (g) ++g->CoinCount;
    hide_children(game_object(), 1, 3);
  } else {
    if (g) ++g->RingCount;
    hide_children(game_object(), 1, 2);
  }
  burst();
  // The timer holds a reference and not a raw pointer, because the pickup may be destroyed by
  // other means before the second is up.
  const engine::Ref<engine::GameObject> self(&game_object());
  world().after_real(
      kRemoveRealSeconds,
      [self] {
        if (engine::GameObject* o = self.get()) o->world().destroy(*o);
      },
      this);
  once = true;
}

void AddCoins::burst() {
  engine::GameObject* from = coinAnimStartingPosition.get();
  engine::GameObject* to = coinAnimEndingPosition.get();
  // Only the icon flight is given up here; the caller still schedules the removal and marks the
  // pickup as collected.
  if (!from || !to) {
    world().log().warning("The coin icons of '" + game_object().name() + "' have no start or end position",
                          log_context());
    return;
  }
  for (const ObjectRef& ref : coins) {
    engine::GameObject* icon = ref.get();
    if (!icon) continue;
    icon->set_active(true);
    // Drawn anew for each icon, as is the duration below: with the default settings the icons
    // start up to 50 units to either side and arrive between 0.5 and 1 s later, not as one block.
    const float shift = world().random().range(-spread, spread);
    icon->transform().set_position(from->transform().position() + engine::Vector3(shift, 0.0f, 0.0f));
    const float seconds = world().random().range(minAnimDuration, maxAnimDuration);
    world()
        .tweens()
        .move(icon->transform(), to->transform().position(), static_cast<double>(seconds))
        .ease(engine::Ease::InOutBack);
  }
}

}  // namespace game
