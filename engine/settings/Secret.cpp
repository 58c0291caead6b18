/*
 * Masks a secret by its byte count: nine bytes show four, eight show none.
 */
#include "engine/settings/Secret.h"

namespace engine {

std::string mask_secret(std::string_view secret) {
  const std::size_t shown = secret.size() > 8 ? 4 : 0;
  return std::string(secret.substr(0, shown)) + "…(" + std::to_string(secret.size()) + " chars)";
}

}  // namespace engine
