#pragma once
#include <cstdint>
#include <string_view>

#include "engine/store/PrefStore.h"

namespace game {

// Raises the integer under `key` by one (an absent key counts as `default_value`), writes it
// and returns the new value. A count already at the largest integer stays there.
std::int32_t raise_counter(engine::PrefStore& prefs, std::string_view key, std::int32_t default_value);

}  // namespace game
