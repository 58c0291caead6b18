#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "frontend/SoundManager_Script.h"

namespace game {

// Creates the sound manager as a scene holds it: "SoundManager" with the manager and an audio
// listener, its four children "Music", "Spare", "Effects" and "Result" with a source each, and
// every clip (named after its field). Build it before anything that asks for a cue in its
// creation hook. In a scene whose manager is already live, the copy removes itself. The
// manager is a root object: keeping it across scene loads keeps its whole root.
SoundManager_Script& build_sound_manager(engine::World& world);

// Binds a settings dialog's sliders to the live manager's volume operations. The binding goes
// through the published manager, so sliders of a later scene still reach the manager that
// survived, not the copy of their own scene that removed itself.
void bind_volume_sliders(engine::Slider& master, engine::Slider& music);

}  // namespace game
