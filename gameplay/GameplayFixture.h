#pragma once
// The gameplay scene as the gameplay and level tests need it.
#include <functional>

#include "engine/core/World.h"
#include "gameplay/Gameplay_Script_Handler.h"

namespace game {

// Level objects of each list, entry 0 included (it is never played).
inline constexpr int kFixtureLevels = 22;          // "Level 0" .. "Level 21"
inline constexpr int kFixtureTransformations = 10; // "Transformation 0" .. "Transformation 9"
inline constexpr int kFixtureStunts = 22;
inline constexpr int kFixtureChallenges = 22;
inline constexpr int kFixtureShoots = 9;

// Builds the gameplay scene with its controller, whose start-up runs when the build ends, so
// write the store keys first. Every field of the controller is filled by an object named after
// it ("NextBtn", "gp_1"; entry i of a list field F is "F[i]", as "coins[0]"); the level
// objects are "Level N", "Transformation N", "Stunt N", "Challenge N", "Shoot N" and the map
// "FreeModeData", each with its mode controller and vehicles. When the world has no sound
// manager or package yet, the fixture makes them (both outlive the scene) and makes the
// package's init call before anything asks for an ad. Dialogs, panels and cameras start
// hidden, the button groups shown, as a scene lays them out.
Gameplay_Script_Handler& build_gameplay_fixture(engine::World& world);

// The same scene with its level lists built by `levels` instead of the fixture's own level
// objects: it fills `fields`' lists and holders (the controller's fields before it is made)
// with the scene's levels, under a root "Levels" it makes itself.
using LevelsBuilder = std::function<void(engine::World&, Gameplay_Script_Handler& fields)>;
Gameplay_Script_Handler& build_gameplay_scene_with(engine::World& world, const LevelsBuilder& levels);

}  // namespace game
