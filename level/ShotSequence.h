#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// The shot sequencers' one routine, run by the component that owns it: each shot in turn is
// activated, kept for its duration in game seconds and deactivated; after the last nothing
// more happens. Shots without a duration are never shown: the sequence ends before the first
// of them, with a warning, rather than leaving it on for good.
engine::Routine play_shots(engine::Component& owner, std::vector<engine::Ref<engine::GameObject>> shots,
                           std::vector<float> durations);

}  // namespace game
