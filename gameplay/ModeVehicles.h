#pragma once
// What the six mode controllers do alike with their vehicle lists: pick an entry without
// reaching past the list, place a vehicle at a spawn point standing still, reset the vehicle
// of an entry through its own package, and choose a camera's far clipping by device memory.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/SceneRefs.h"

namespace engine {
class World;
class Component;
}

namespace game {

// `index` when it names an entry of `list`; otherwise a warning naming `what` and `owner`,
// and 0. The caller's stored value is never rewritten.
int checked_index(const engine::Component& owner, const ObjectList& list, int index, std::string_view what);

// Puts `vehicle` at the pose of `spawn` (position and rotation) with its body at rest, so a
// vehicle handed over stands where it is put instead of carrying the speed it had before it
// was hidden. A missing spawn point leaves the pose as it is.
void place_at_rest(engine::GameObject& vehicle, const engine::GameObject* spawn);

// Resets `vehicle` through the package that drives it: the car controller's reset, or the
// motorbike controller's for a bike. False when it carries neither.
bool reset_vehicle(engine::GameObject& vehicle);

// Resets entry `index` of `owner`'s vehicle list `list` (reset_vehicle); an index past the
// list or an entry that no package drives is logged and resets nothing.
void reset_entry(const engine::Component& owner, const ObjectList& list, int index);

// The far clipping distance of a ground camera on this device: 60 with at most `memory_limit_mb`
// of memory, else 200.
float far_clip_for_memory(engine::World& world, int memory_limit_mb);

// Sets the far clipping of the inner camera of the car camera rig on `rig` (a CarCamera), if it
// has one.
void set_car_camera_far_clip(engine::GameObject* rig, int memory_limit_mb);

// Device memory limits of the far-clipping rule: car rigs use the higher one.
inline constexpr int kCarClipMemoryMb = 2256;
inline constexpr int kAtvClipMemoryMb = 2048;
inline constexpr float kNearFarClip = 60.0f;
inline constexpr float kFullFarClip = 200.0f;

}  // namespace game
