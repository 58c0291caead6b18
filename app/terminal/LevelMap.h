#pragma once
// The top-down map of the active level around the player, as rows of characters: world +z is
// up, +x to the right, one column `metres` wide and one row twice that (a terminal cell is
// about twice as tall as it is wide). What the level holds is told apart by the classes of its
// components, so the map needs none of their headers.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app::terminal {

// The map's letters, by what an object is.
struct MapLegend {
  char glyph;
  std::string_view meaning;
};
const std::vector<MapLegend>& map_legend();

// The glyph of an object by the registered classes of its components (and its tag), or 0.
char glyph_of(engine::GameObject& object);

// The player's heading as one of eight arrows (yaw in degrees, 0 along +z, 90 along +x).
char heading_glyph(float yaw_degrees);

// `width` x `height` cells around `player` (its arrow in the middle); every active object of
// the world with a glyph, and the footprints of tall solid colliders as '#'.
std::vector<std::string> draw_level_map(engine::World& world, engine::GameObject& player, int width, int height,
                                        float metres);

}  // namespace app::terminal
