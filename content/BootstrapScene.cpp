#include "content/BootstrapScene.h"

#include <string>

#include "content/GameScenes.h"
#include "engine/core/World.h"
#include "revora/Revora.h"
#include "revora/RevoraBuilder.h"

namespace content {

void build_bootstrap_scene(engine::World& world) {
  revora::Revora& facade = revora::build_revora(world);
  // The package starts in this scene and loads the next one, the splash, in the background.
  facade.SplashSceneName = std::string(kBootstrapScene);
  facade.MainMenuSceneName = std::string(kSplashScene);
}

}  // namespace content
