/*
 * Turns a placement into text, checking its range before indexing the name table.
 */
#include "revora/Placeholders.h"

namespace revora {

std::string to_string(Placeholders p) {
  if (is_named(p)) return std::string(kPlaceholderNames[static_cast<std::size_t>(p)]);
  return std::to_string(static_cast<int>(p));
}

}  // namespace revora
