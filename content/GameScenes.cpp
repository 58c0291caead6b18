#include "content/GameScenes.h"

#include "content/BootstrapScene.h"
#include "content/GameplayScene.h"
#include "content/MainMenuScene.h"
#include "content/SplashScene.h"
#include "engine/core/World.h"
#include "frontend/SceneNumbers.h"

namespace content {

void add_game_scenes(engine::World& world) {
  engine::Scenes& scenes = world.scenes();
  // The build indices are part of the game's contract (the package and the menu load by them).
  const int bootstrap = scenes.add(std::string(kBootstrapScene), build_bootstrap_scene);
  const int splash = scenes.add(std::string(kSplashScene), build_splash_scene);
  const int menu = scenes.add(std::string(kMainMenuScene), build_main_menu_scene);
  const int gameplay = scenes.add(std::string(kGameplayScene), build_gameplay_scene);
  if (bootstrap != game::scene::bootstrap || splash != game::scene::splash || menu != game::scene::main_menu ||
      gameplay != game::scene::gameplay)
    world.log().error("content: the game's scenes are not at build indices 0 to 3; add them to an empty build list");
}

}  // namespace content
