#include "engine/core/Statics.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Entry {
  std::uint64_t token;
  std::function<void()> reset;
};
// Made by the first registration, so it outlives every value that registers.
std::vector<Entry>& registry() {
  static std::vector<Entry> resets;
  return resets;
}
std::uint64_t g_next_token = 1;
std::int64_t g_next_instance_id = 1;
}  // namespace

std::int64_t Object::next_instance_id() { return g_next_instance_id++; }
void Object::reset_instance_ids() { g_next_instance_id = 1; }

std::uint64_t Statics::add(std::function<void()> reset) {
  const std::uint64_t token = g_next_token++;
  registry().push_back(Entry{token, std::move(reset)});
  return token;
}

void Statics::remove(std::uint64_t token) {
  std::erase_if(registry(), [token](const Entry& e) { return e.token == token; });
}

void Statics::reset_all() {
  Object::reset_instance_ids();
  for (auto& e : registry()) e.reset();
}

}  // namespace engine
