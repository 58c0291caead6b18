/*
 * Holds the table of game modes and turns the command line's mode and level texts into a list of
 * levels to play. parse_modes looks names up in the table and parse_levels reads the range; plan
 * then combines the two with the number of levels each mode has. The parsers report bad input by
 * returning nullopt and filling `error`, which they leave untouched on success.
 */
#include "app/autoplay/ModePlan.h"

#include <algorithm>
#include <charconv>

namespace app::autoplay {

// The table is built once and lives until the program ends, so the ModeInfo pointers given out by
// find_mode stay valid and can be compared by address.
const std::vector<ModeInfo>& modes() {
  static const std::vector<ModeInfo> table{
      {"level", {"Menus_Script_Handler.playButton", "Menus_Script_Handler.LevelModeActive"},
       "Menus_Script_Handler.PlayLevel"},
      {"transformation", {"Menus_Script_Handler.playButton", "Menus_Script_Handler.TransformationModeActive"},
       "Menus_Script_Handler.PlayLevelTransformation"},
      {"free", {"Menus_Script_Handler.playButton", "Menus_Script_Handler.FreeModeActive", "Menus_Script_Handler.BikeMode"},
       ""},
      {"stunt", {"Menus_Script_Handler.playButton", "Menus_Script_Handler.StuntMode"}, "Menus_Script_Handler.PlayLevelSTUNT"},
      {"challenge",
       {"Menus_Script_Handler.playButton", "Menus_Script_Handler.ChallengeModeSelection",
        "Menus_Script_Handler.ChallengeModeActive 0"},
       "Menus_Script_Handler.PlayLevel_challenge"},
      {"shoot", {"Menus_Script_Handler.playButton", "Menus_Script_Handler.ShootingModeActive"},
       "Menus_Script_Handler.PlayLevelShoot"},
  };
  return table;
}

const ModeInfo* find_mode(std::string_view name) {
  for (const ModeInfo& m : modes())
    if (m.name == name) return &m;
  return nullptr;
}

// Empty names are skipped and repeats dropped: "level,,stunt,level" gives level and stunt. A list
// with nothing but commas is an error.
std::optional<std::vector<const ModeInfo*>> parse_modes(std::string_view list, std::string& error) {
  std::vector<const ModeInfo*> out;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    if (!name.empty()) {
      const ModeInfo* m = find_mode(name);
      if (!m) {
        error = "no mode is called '" + std::string(name) + "' (modes: level, transformation, free, stunt, challenge, shoot)";
        return std::nullopt;
      }
      if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    }
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  if (out.empty()) {
    error = "no mode given";
    return std::nullopt;
  }
  return out;
}

std::optional<LevelRange> parse_levels(std::string_view text, std::string& error) {
  // from_chars stops at the first character that is no digit, so the end pointer is checked too:
  // "3x" is refused, as are 0 and numbers too large for an int.
  const auto number = [](std::string_view s, int& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= 1;
  };
  LevelRange r;
  const std::size_t dash = text.find('-');
  bool ok = true;
  if (dash == std::string_view::npos) {
    ok = number(text, r.first);
    r.last = r.first;
  } else {
    ok = number(text.substr(0, dash), r.first);
    const std::string_view last = text.substr(dash + 1);
    // With "5-" nothing follows the dash and last stays 0, the open end; "4-1" fails the order
    // test.
    if (ok && !last.empty()) ok = number(last, r.last) && r.last >= r.first;
  }
  if (!ok) {
    error = "--levels takes N, A-B or A- with 1 <= A <= B, not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return r;
}

std::vector<Target> plan(const std::vector<const ModeInfo*>& chosen, const LevelRange& range,
                         const std::vector<int>& counts) {
  std::vector<Target> out;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    // `counts` runs parallel to `chosen`; a mode without an entry gets no levels.
    const int count = i < counts.size() ? counts[i] : 0;
    const int last = range.last > 0 ? std::min(range.last, count) : count;
    // For 5 to the end with counts 10 and 1, the first mode gives levels 5 to 10 and the second
    // none.
    for (int n = range.first; n <= last; ++n) out.push_back({chosen[i], n});
  }
  return out;
}

}  // namespace app::autoplay
