#pragma once
// Which way to play the gameplay scene runs, from the two keys the front end writes.
#include <optional>

#include "engine/store/PrefStore.h"
#include "state/GameConstant.h"

namespace game {

enum class PlayedMode { Level, Transformation, Shoot, Free, Challenge, Stunt };

// The dispatch rule, tested in this order: "Mode" 0 level, 4 transformation, 3 with
// "show_challange_mode" "no" shoot, 1 free, "show_challange_mode" "yes" challenge, anything
// else stunt. So "Mode" 3 with "yes" plays challenge, and an unknown "Mode" plays stunt.
PlayedMode played_mode(const engine::PrefStore& prefs);

// The selected and unlocked keys of a played mode; none for free mode.
std::optional<LevelKeys> played_level_keys(PlayedMode mode);

// The analytics numbering of a played mode; none for stunt and shoot, which log no events.
std::optional<int> analytics_mode_number(PlayedMode mode);

const char* mode_name(PlayedMode mode);

}  // namespace game
