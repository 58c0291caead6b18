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
//
// The root carries both app-open-ad managers. SplashSceneName and MainMenuSceneName are the
// names of build entries 0 (the bootstrap scene, whose builder calls this) and 1 (the splash
// scene it loads in the background); without a build list they stay empty and the start-up
// does not run.
Revora& build_revora(engine::World& world);

}  // namespace revora
