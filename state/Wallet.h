#pragma once
#include <cstdint>
#include <string_view>

namespace engine {
class World;
}

namespace game {

// The one way a coin balance changes: the main wallet ("Score") and the store's total
// ("totalCoins_Earned") both go through it. It adds `amount` (negative to spend) to the balance
// under `wallet`, held within what the store keeps (no wrap to a debt or from one), writes it and
// records the change in the services journal as "coins" "paid" or "spent" with the wallet, the
// amount that really changed hands, the reason and the resulting balance, so the journal alone
// accounts for every balance. Nothing is recorded when the balance does not move. Returns the
// new balance.
std::int32_t change_coins(engine::World& world, std::string_view wallet, std::int64_t amount, std::string_view reason);

}  // namespace game
