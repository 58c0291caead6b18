#include "platform/services/Journal.h"

#include <cstdio>

#include "engine/core/World.h"

namespace platform {

std::string JournalEntry::field(std::string_view name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return {};
}

Journal& Journal::of(engine::World& world) { return world.extension<Journal>(); }

void Journal::record(std::string service, std::string what,
                     std::vector<std::pair<std::string, std::string>> fields) {
  entries_.push_back(JournalEntry{world_.time().real_time(), world_.time().frame(), std::move(service),
                                  std::move(what), std::move(fields)});
}

std::vector<const JournalEntry*> Journal::of_service(std::string_view service) const {
  std::vector<const JournalEntry*> out;
  for (const auto& e : entries_)
    if (e.service == service) out.push_back(&e);
  return out;
}

std::size_t Journal::count(std::string_view service, std::string_view what) const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e.service == service && e.what == what) ++n;
  return n;
}

const JournalEntry* Journal::last(std::string_view service, std::string_view what) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->service == service && it->what == what) return &*it;
  return nullptr;
}

std::string Journal::to_text() const {
  std::string out;
  char stamp[32];
  for (const auto& e : entries_) {
    std::snprintf(stamp, sizeof stamp, "%.3f", e.real_time);
    out += stamp;
    out += ' ';
    out += e.service;
    out += ' ';
    out += e.what;
    for (const auto& [k, v] : e.fields) {
      out += ' ';
      out += k;
      out += '=';
      out += v;
    }
    out += '\n';
  }
  return out;
}

std::string mask_secret(std::string_view secret) {
  const std::size_t shown = secret.size() > 8 ? 4 : 0;
  return std::string(secret.substr(0, shown)) + "…(" + std::to_string(secret.size()) + " chars)";
}

}  // namespace platform
