#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/registry/EnumNames.h"

namespace revora {

// The placements the game names with every ad call. The name of a value is what analytics
// receive as the placement, and the member of the placement document that configures it.
enum class Placeholders : int {
  Default = 0,
  Menu = 1,
  Selection = 2,
  Selection1 = 3,
  Selection2 = 4,
  LevelComplete = 5,
  LevelFailed = 6,
  GamePlay = 7,
  GamePlay1 = 8,
  AdBreak = 9,
  Revive = 10,
  Reward = 11,
  SkipLevel = 12,
  Shop = 13,
};

inline constexpr std::array<std::string_view, 14> kPlaceholderNames = {
    "Default",       "Menu",        "Selection", "Selection1", "Selection2", "LevelComplete", "LevelFailed",
    "GamePlay",      "GamePlay1",   "AdBreak",   "Revive",     "Reward",     "SkipLevel",     "Shop"};

// True for the fourteen named values; a placement is an int underneath and may hold any number.
constexpr bool is_named(Placeholders p) {
  return static_cast<int>(p) >= 0 && static_cast<std::size_t>(p) < kPlaceholderNames.size();
}

// The name a value reports: "Menu" for 1; a value outside the enumeration reports its number
// in decimal ("42"), as the enumeration's own text form does.
std::string to_string(Placeholders p);

}  // namespace revora

// Placements read and written by name (or number) through the registry.
template <>
struct engine::EnumNames<revora::Placeholders> : engine::NamesIn<revora::kPlaceholderNames> {};
