#pragma once
// The game's build list: the four scenes by build index, as the platform starts them.
#include <string_view>

namespace engine {
class World;
}

namespace content {

inline constexpr std::string_view kBootstrapScene = "Bootstrap";  // 0: the package, persistent
inline constexpr std::string_view kSplashScene = "Splash";        // 1: the brand video
inline constexpr std::string_view kMainMenuScene = "MainMenu";    // 2: the front end
inline constexpr std::string_view kGameplayScene = "Gameplay";    // 3: every level

// Adds the four scenes to the world's build list, at indices 0 to 3.
void add_game_scenes(engine::World& world);

}  // namespace content
