#include "engine/core/Statics.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Entry {
  std::uint64_t token;
  std::function<void()> reset;  // empty once taken back during a walk
};
// Made by the first registration, so it outlives every value that registers.
std::vector<Entry>& registry() {
  static std::vector<Entry> resets;
  return resets;
}
std::uint64_t g_next_token = 1;
int g_walks = 0;  // resets running: entries are only marked, so the walk's indices hold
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
  auto& entries = registry();
  if (g_walks == 0) {
    std::erase_if(entries, [token](const Entry& e) { return e.token == token; });
    return;
  }
  for (auto& e : entries)
    if (e.token == token) e.reset = nullptr;
}

// A reset may end other values (one that owns them) or make new ones, so the walk goes by
// index, copies each reset before it runs it, and erases what was taken back afterwards.
void Statics::reset_all() {
  Object::reset_instance_ids();
  auto& entries = registry();
  ++g_walks;
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries[i].reset) continue;
    const std::function<void()> reset = entries[i].reset;
    reset();
  }
  if (--g_walks == 0) std::erase_if(entries, [](const Entry& e) { return !e.reset; });
}

}  // namespace engine
