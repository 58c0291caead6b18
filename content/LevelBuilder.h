#pragma once
// Builds the gameplay scene's levels from the level files (LevelData.h): every level of every
// mode, inactive, under the holders the gameplay controller reads ("totalLevels_Parent",
// "totalTransformationLevels", "StuntLevels", "challengeLevels", "totalLevelsShoot") and the
// free map "FreeModeData", each carrying its mode controller with its fields filled from the
// objects named after them, its vehicles, goals and scenery. Level objects are named as the
// gameplay fixture names them ("Level 4", "Stunt 1", "Shoot 3"); entry 0 of each list is an
// empty level that is never played. A level its file refused keeps its place in its list as an
// empty object "Level N (not built)" (a null entry in the stunt, challenge and shoot lists), so
// the numbers of the others stay right.
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "engine/core/GameObject.h"
#include "gameplay/Gameplay_Script_Handler.h"

namespace engine {
class World;
}

namespace content {

// How many entries each list holds, entry 0 included.
inline constexpr int kLevelCount = 22;
inline constexpr int kTransformationCount = 10;
inline constexpr int kStuntCount = 22;
inline constexpr int kChallengeCount = 22;
inline constexpr int kShootCount = 9;

// The name of level `number` of `mode` in the scene ("FreeModeData" for the free map).
std::string level_object_name(game::PlayedMode mode, int number);

// Builds the level object of `spec` under `parent` (inactive) with its routes recorded in
// LevelRoutes; field values that do not apply are logged naming `file` and the entry.
engine::GameObject& build_level(engine::World& w, const LevelFile& file, const LevelSpec& spec, engine::GameObject* parent);

// Reads every level file and builds the scene's levels into `fields`, the gameplay
// controller's fields before it is made; refused levels and files are logged.
void build_levels(engine::World& w, game::Gameplay_Script_Handler& fields);

// A level file read again as it was is not parsed again, for the process; after this the next
// build parses every file afresh, as the process's first does (measuring that build).
void forget_level_files();

}  // namespace content
