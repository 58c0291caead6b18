#pragma once
#include "engine/core/World.h"
#include "revora/Revora.h"

namespace revora {

// Creates the package's object tree as the bootstrap scene holds it: the root "Revora" with the
// facade, and its inactive children "TelemetryHelperObj", "OpenAdBG", "NoInternetDialog",
// "RVInterObj" and "RateUsDialog" (the place of the game's rate-us dialog), each referenced by
// the facade field of that name. Ad unit identifiers and the mediation key come from the
// build settings. The tree activates when the surrounding scene build ends (at once outside
// one), so the facade's creation hook sees every field filled. In a run whose facade is
// already live, the copy removes itself.
//
// The root also carries the review, update and notification managers; "NoInternetDialog"
// carries its dialog, with the inactive layouts "landscape" and "portrait".
Revora& build_revora(engine::World& world);

}  // namespace revora
