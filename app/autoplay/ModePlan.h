#pragma once
// Which levels the bot plays: the ways to play by name, the menu operations that lead to each
// and the operation of its level buttons, and the choice made on the command line
// (`--modes level,stunt --levels 1-4`).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::autoplay {

struct ModeInfo {
  std::string_view name;         // "level", "transformation", "free", "stunt", "challenge", "shoot"
  // Menu operations pressed on the way to the level list, in order (matched against the
  // buttons' bound calls, "Menus_Script_Handler.LevelModeActive" and so on).
  std::vector<std::string_view> path;
  std::string_view level_call;   // "Menus_Script_Handler.PlayLevel" (followed by " N"); empty: no list
};

const std::vector<ModeInfo>& modes();
const ModeInfo* find_mode(std::string_view name);

struct LevelRange {
  int first = 1;
  int last = 0;  // 0: to the mode's last level
};

struct Target {
  const ModeInfo* mode;
  int level;
};

// "level,stunt" → the modes, in the order given; the unknown name in `error`.
std::optional<std::vector<const ModeInfo*>> parse_modes(std::string_view list, std::string& error);
// "3", "1-4" or "5-" → the range; the reason in `error`.
std::optional<LevelRange> parse_levels(std::string_view text, std::string& error);

// Every level of the chosen modes within the range, each mode clipped to its `counts` (the
// level buttons its list has; free mode has one map).
std::vector<Target> plan(const std::vector<const ModeInfo*>& chosen, const LevelRange& range,
                         const std::vector<int>& counts);

}  // namespace app::autoplay
