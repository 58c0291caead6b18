/*
 * Turns the stored mode number and challenge flag into one PlayedMode, then maps that value to its
 * level keys, its analytics number and its name. The preferences are read only in played_mode; the
 * other functions are plain lookups, so callers can work out the mode once and pass it on.
 */
#include "gameplay/PlayedMode.h"

namespace game {

PlayedMode played_mode(const engine::PrefStore& prefs) {
  // Missing keys fall back to level mode and to "no", so an empty store plays a level.
  const int mode = prefs.get_int(GameConstant::ModePref, ModeNumber::level);
  const std::string flag = prefs.get_string(GameConstant::challengeModePref, GameConstant::challengeModeNo);
  if (mode == ModeNumber::level) return PlayedMode::Level;
  if (mode == ModeNumber::transformation) return PlayedMode::Transformation;
  // Only an exact "no" gives shoot. With mode 3, "yes" falls through to challenge, and any other
  // text ends as stunt.
  if (mode == ModeNumber::shoot && flag == GameConstant::challengeModeNo) return PlayedMode::Shoot;
  if (mode == ModeNumber::free) return PlayedMode::Free;
  if (flag == GameConstant::challengeModeYes) return PlayedMode::Challenge;
  return PlayedMode::Stunt;
}

std::optional<LevelKeys> played_level_keys(PlayedMode mode) {
  switch (mode) {
    case PlayedMode::Level: return GameConstant::level_keys(ModeNumber::level);
    case PlayedMode::Transformation: return GameConstant::level_keys(ModeNumber::transformation);
    case PlayedMode::Shoot: return GameConstant::level_keys(ModeNumber::shoot);
    case PlayedMode::Challenge: return GameConstant::level_keys(ModeNumber::challenge);
    case PlayedMode::Stunt: return GameConstant::level_keys(ModeNumber::stunt);
    case PlayedMode::Free: return std::nullopt;
  }
  // Reached only by a value outside the enumerators, since each of them returns inside the switch.
  return std::nullopt;
}

std::optional<int> analytics_mode_number(PlayedMode mode) {
  switch (mode) {
    case PlayedMode::Level: return AnalyticsModeNumber::level;
    case PlayedMode::Challenge: return AnalyticsModeNumber::challenge;
    case PlayedMode::Free: return AnalyticsModeNumber::free;
    case PlayedMode::Transformation: return AnalyticsModeNumber::transformation;
    case PlayedMode::Stunt:
    case PlayedMode::Shoot: return std::nullopt;
  }
  return std::nullopt;
}

const char* mode_name(PlayedMode mode) {
  switch (mode) {
    case PlayedMode::Level: return "level";
    case PlayedMode::Transformation: return "transformation";
    case PlayedMode::Shoot: return "shoot";
    case PlayedMode::Free: return "free";
    case PlayedMode::Challenge: return "challenge";
    case PlayedMode::Stunt: return "stunt";
  }
  return "?";
}

}  // namespace game
