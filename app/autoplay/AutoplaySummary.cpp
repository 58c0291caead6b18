/*
 * Derives the totals of a finished run and writes them as text or as JSON. Both writers take the
 * counts from the same Summary methods, so they agree on what completed and failed. Both leave out
 * the errands when there are none, and the wall time and speed when `timing` is false, because
 * those differ between runs with the same seed.
 */
#include "app/autoplay/AutoplaySummary.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ostream>

namespace app::autoplay {

int Summary::completed() const {
  int n = 0;
  for (const LevelResult& l : levels) n += l.completed ? 1 : 0;
  return n;
}

// Counted as the remainder, so completed and failed add up to the number of levels.
int Summary::failed() const { return static_cast<int>(levels.size()) - completed(); }

// 120 simulated seconds in 0.5 wall seconds give 240; the test avoids a division by zero.
double Summary::speedup() const { return wall_seconds > 0 ? simulated_seconds / wall_seconds : 0; }

void print_summary(const Summary& s, std::ostream& out, bool timing) {
  out << "autoplay, seed " << s.seed << ": " << s.completed() << " of " << s.levels.size() << " levels completed, "
      << s.failed() << " failed\n";
  for (const LevelResult& l : s.levels) {
    char t[32];
    std::snprintf(t, sizeof t, "%.1f s", l.seconds);
    out << "  " << l.mode << " " << l.level << ": " << (l.completed ? "completed" : "FAILED") << " in " << t;
    if (!l.completed) out << " (" << l.reason << ")";
    out << "\n";
  }
  out << "coins: " << s.coins << "\n";
  out << "unlocks:";
  if (s.unlocks.empty()) out << " none";
  for (const auto& [k, v] : s.unlocks) out << " \"" << k << "\"=" << v << ";";
  out << "\nads shown:";
  if (s.ads_shown.empty()) out << " none";
  for (const auto& [k, n] : s.ads_shown) out << " " << k << " " << n << ";";
  if (!s.errands.empty()) {
    out << "\nerrands:";
    for (const auto& [k, n] : s.errands) out << " " << k << " " << n << ";";
  }
  char buf[160];
  std::snprintf(buf, sizeof buf, "\nsimulated time: %.1f s", s.simulated_seconds);
  out << buf;
  if (timing) {
    std::snprintf(buf, sizeof buf, "; wall time: %.3f s; %.0fx real time", s.wall_seconds, s.speedup());
    out << buf;
  }
  out << "\n";
}

std::string summary_json(const Summary& s, bool timing) {
  // The ordered variant keeps keys in the order they are set here, where the plain json type would
  // sort them.
  nlohmann::ordered_json j;
  j["seed"] = s.seed;
  j["completed"] = s.completed();
  j["failed"] = s.failed();
  // Set before the loop so that a run without levels still has the key, as an empty array.
  j["levels"] = nlohmann::ordered_json::array();
  for (const LevelResult& l : s.levels) {
    nlohmann::ordered_json e;
    e["mode"] = l.mode;
    e["level"] = l.level;
    e["completed"] = l.completed;
    // Readers must expect `reason` on failed levels only.
    if (!l.completed) e["reason"] = l.reason;
    e["seconds"] = l.seconds;
    j["levels"].push_back(std::move(e));
  }
  j["coins"] = s.coins;
  j["unlocks"] = s.unlocks;
  j["ads_shown"] = s.ads_shown;
  if (!s.errands.empty()) j["errands"] = s.errands;
  j["simulated_seconds"] = s.simulated_seconds;
  if (timing) {
    j["wall_seconds"] = s.wall_seconds;
    j["speedup"] = s.speedup();
  }
  // Text from the store may hold any bytes: invalid UTF-8 is replaced, never thrown over.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace app::autoplay
