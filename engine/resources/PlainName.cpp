/*
 * Tests a name by explicit ASCII ranges, so the locale has no say.
 */
#include "engine/resources/PlainName.h"

#include <algorithm>

namespace engine {

bool is_plain_name(std::string_view name) {
  const bool ok_chars = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
  });
  // all_of passes an empty name, so emptiness is tested before front().
  return ok_chars && !name.empty() && name.size() <= kPlainNameMax && name.front() != '.' &&
         name.find("..") == std::string_view::npos;
}

}  // namespace engine
