/*
 * Spawns coins from a template and sends them to a counter. AddCurrency checks the template, fills
 * currencyPool and starts the fly_away routine, which walks that same pool one entry a frame and
 * hands each coin to the tween library. The pool is the state they share: it grows with every call
 * and is emptied on activation.
 */
#include "frontend/tweens/CurrencyTweener.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "frontend/ListFields.h"

namespace game {

namespace {
using C = CurrencyTweener;
const engine::Registration<C> registration("CurrencyTweener", [](auto& t) {
  t.field("targetTransform", &C::targetTransform)
      .field("currencyPrefab", &C::currencyPrefab)
      .field("currencyAmount", &C::currencyAmount)
      .read_only("currencyPool",
                 [](const C& c) {
                   std::vector<engine::Ref<engine::GameObject>> coins;
                   // A destroyed coin is listed as a null entry, so the list keeps the pool's
                   // length and order.
                   for (const auto& coin : c.currencyPool)
                     coins.emplace_back(coin ? &coin->game_object() : nullptr);
                   return list_text(coins);
                 })
      .op("AddCurrency", &C::AddCurrency);
});
}  // namespace

// Drops only the references; the coin objects are not destroyed here, but later calls no longer
// move them.
void CurrencyTweener::on_enable() { currencyPool.clear(); }

void CurrencyTweener::AddCurrency() {
  engine::GameObject* coin = currencyPrefab.get();
  if (!coin) {
    world().log().warning("CurrencyTweener on '" + game_object().name() + "' has no coin template; no coins fly",
                          log_context());
    return;
  }
  // Tested before spawning, since the pool holds the rect transform of each copy.
  if (!coin->get<engine::RectTransform>()) {
    world().log().warning("CurrencyTweener on '" + game_object().name() + "': the coin template '" + coin->name() +
                              "' is no interface element; no coins fly",
                          log_context());
    return;
  }
  for (int i = 0; i < currencyAmount; ++i)
    currencyPool.emplace_back(world().instantiate(*coin, &game_object()).get<engine::RectTransform>());
  if (!targetTransform) {
    world().log().warning("CurrencyTweener on '" + game_object().name() + "' has no targetTransform; the coins stay",
                          log_context());
    return;
  }
  const engine::Vector2 target = targetTransform->anchored_position;
  world().log().info("(" + engine::text::of(target.x) + ", " + engine::text::of(target.y) + ")", log_context());
  start_routine(fly_away());
}

engine::Routine CurrencyTweener::fly_away() {
  co_await engine::wait_real(kFlyAfter);
  // The index and size are checked afresh each round because the pool can grow or be cleared while
  // the routine is suspended, which would invalidate an iterator.
  for (std::size_t i = 0; i < currencyPool.size(); ++i) {
    // The target may be destroyed between frames; the coins not yet sent then stay put.
    if (!targetTransform) co_return;
    engine::Vector2 point = targetTransform->anchored_position;
    if (const engine::Canvas* canvas = engine::Canvas::of(game_object())) point = canvas->pixel_adjust_point(point);
    if (engine::RectTransform* coin = currencyPool[i].get()) {
      const float seconds = world().random().range(kShortestFlight, kLongestFlight);
      world().tweens().move(coin->transform(), {point.x, point.y, 0.0f}, static_cast<double>(seconds));
    }
    co_await engine::next_frame();
  }
}

}  // namespace game
