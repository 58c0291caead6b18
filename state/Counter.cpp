/*
 * Reads, raises and rewrites a stored count, testing the limit before the increment because signed
 * overflow is undefined.
 */
#include "state/Counter.h"

#include <limits>

namespace game {

std::int32_t raise_counter(engine::PrefStore& prefs, std::string_view key, std::int32_t default_value) {
  std::int32_t value = prefs.get_int(key, default_value);
  if (value < std::numeric_limits<std::int32_t>::max()) ++value;
  prefs.set_int(key, value);
  return value;
}

}  // namespace game
