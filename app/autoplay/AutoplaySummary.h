#pragma once
// What an autoplay run reports: each level played and how it ended, the coins and unlocks at
// the end, the ads shown by network and format, and simulated against wall time.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace app::autoplay {

struct LevelResult {
  std::string mode;
  int level = 0;
  bool completed = false;
  std::string reason;  // why it failed (empty when completed)
  double seconds = 0;  // simulated seconds it took, from the level button to its end
};

struct Summary {
  std::uint32_t seed = 1;
  std::vector<LevelResult> levels;
  int coins = 0;
  std::map<std::string, std::string> unlocks;  // store keys about unlocking, and their values
  std::map<std::string, int> ads_shown;        // "mediation Interestitial" -> count
  std::map<std::string, int> errands;          // "store video asked" -> count (the options' errands)
  double simulated_seconds = 0;
  double wall_seconds = 0;

  int completed() const;
  int failed() const;
  // Simulated over wall time (0 when no wall time was measured).
  double speedup() const;
};

// The summary for people, and as JSON. The text leaves out the wall time (and the speed) when
// `timing` is false, so that runs with the same seed print the same text.
void print_summary(const Summary& s, std::ostream& out, bool timing = true);
std::string summary_json(const Summary& s, bool timing = true);

}  // namespace app::autoplay
