/*
 * Turns a requested change into a clamped 32-bit balance, stores it, and journals the difference
 * that really resulted.
 */
#include "state/Wallet.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace game {

std::int32_t change_coins(engine::World& world, std::string_view wallet, std::int64_t amount, std::string_view reason) {
  engine::PrefStore& prefs = world.prefs();
  const std::int32_t before = prefs.get_int(wallet, 0);
  // The sum is taken in 64 bits so it can pass the 32-bit range before clamping: 2147483600 + 100
  // is held at 2147483647.
  const auto after = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::int64_t{before} + amount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  prefs.set_int(wallet, after);
  // Measured from the clamped result, so that example records 47, not 100.
  const std::int64_t moved = std::int64_t{after} - before;
  if (moved != 0)
    platform::Journal::of(world).record("coins", moved > 0 ? "paid" : "spent",
                                        {{"wallet", std::string(wallet)},
                                         {"amount", std::to_string(moved > 0 ? moved : -moved)},
                                         {"reason", std::string(reason)},
                                         {"balance", std::to_string(after)}});
  return after;
}

}  // namespace game
