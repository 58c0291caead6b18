#pragma once

namespace game::scene {

// Build indices of the four scenes.
inline constexpr int bootstrap = 0;
inline constexpr int splash = 1;
inline constexpr int main_menu = 2;
inline constexpr int gameplay = 3;

}  // namespace game::scene
