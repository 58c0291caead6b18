#include "engine/core/Statics.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& registry() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void Statics::add(std::function<void()> reset) { registry().push_back(std::move(reset)); }

void Statics::reset_all() {
  for (auto& r : registry()) r();
}

}  // namespace engine
