/*
 * Builds the map in layers, each cell keeping the last glyph written to it. Tall solid colliders
 * go down first, then objects recognised by tag or component class, and the player's arrow last.
 * Walls and objects share one conversion from world position to cell, which drops whatever falls
 * outside the grid. The legend is a separate table, so a new glyph in the class table needs an
 * entry there too.
 */
#include "app/terminal/LevelMap.h"

#include <cmath>
#include <utility>

#include "app/session/ObjectPaths.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/Target.h"

namespace app::terminal {

namespace {

// Component classes (by their registered names) and what they make an object on the map.
const std::vector<std::pair<std::string_view, char>>& class_glyphs() {
  static const std::vector<std::pair<std::string_view, char>> table{
      {"VehicleParking_Handler", 'P'}, {"ForkLifterParkingTriger", 'P'}, {"ShootModeParkingHandler", 'P'},
      {"FinishPointHandler", 'F'},     {"LevelCompleteHandler", 'F'},    {"CheckPoint", 'C'},
      {"GetCheckPoint", 'C'},          {"CheckPoint_Respawn", 'C'},      {"RingCollisionEnabler", 'O'},
      {"Rings_Calculator_AQ", 'O'},    {"RingColectingHelp", 'O'},       {"AddCoins", '$'},
      {"NosPickup", 'N'},              {"AddHealth", '+'},               {"BoxPickUpTriger", 'B'},
      {"LevelFailTrigger", 'X'},       {"WaterHitTriger", '~'},          {"LevelFailCrash", 'X'},
      {"AirportLevelFail", 'X'},       {"BoxFallTrigger", 'X'},          {"explosionForce", '*'},
      {"Distructable", '*'},           {"TrafficAI", 'T'},               {"WaypointMover", 'T'},
      {"StartEnemy", 'E'},             {"CarController", 'v'},           {"MotorbikeController", 'v'},
      {"AeroplaneController", 'v'},
  };
  return table;
}

}  // namespace

const std::vector<MapLegend>& map_legend() {
  static const std::vector<MapLegend> legend{
      {'^', "you, pointing where you head"}, {'P', "parking spot"}, {'F', "finish"}, {'C', "checkpoint"},
      {'O', "ring"}, {'$', "coins"}, {'N', "boost pickup"}, {'+', "health"}, {'B', "box"},
      {'X', "hazard"}, {'~', "water"}, {'*', "breakable or explosive"}, {'T', "traffic"}, {'E', "enemy"},
      {'v', "another vehicle"}, {'#', "building or wall"},
  };
  return legend;
}

char glyph_of(engine::GameObject& object) {
  // The tag wins over components: an object tagged Enemy that also carries CarController reads
  // 'E', not 'v'.
  if (object.tag() == "Enemy") return 'E';
  // The first part with a listed class decides, in the order the parts come; row order in the
  // table is irrelevant because no class appears twice.
  for (const engine::Target& part : engine::Target::all(object)) {
    const std::string& name = part.type().name();
    for (const auto& [cls, glyph] : class_glyphs())
      if (name == cls) return glyph;
  }
  return 0;
}

char heading_glyph(float yaw) {
  static constexpr char arrows[8] = {'^', '/', '>', '\\', 'v', '/', '<', '\\'};
  // fmod keeps the sign, so -90 stays -90 and is then lifted to 270; a negative value could index
  // before the array.
  float y = std::fmod(yaw, 360.0f);
  if (y < 0) y += 360.0f;
  // Adding half a sector centres each arrow on its direction. A yaw of 350 gives 372.5 / 45,
  // floored to 8, which the modulo wraps to 0, '^'.
  return arrows[static_cast<int>(std::floor((y + 22.5f) / 45.0f)) % 8];
}

std::vector<std::string> draw_level_map(engine::World& world, engine::GameObject& player, int width, int height,
                                        float metres) {
  if (width <= 0 || height <= 0) return {};
  // Negated so that NaN also falls back to 1.
  if (!(metres > 0)) metres = 1;
  std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), ' '));
  const engine::Vector3 centre = player.transform().position();
  const float row_metres = 2 * metres;
  const auto cell = [&](float x, float z, int& col, int& row) {
    col = static_cast<int>(std::floor((x - centre.x) / metres + static_cast<float>(width) / 2.0f));
    // Rows count downwards, hence the minus sign. With metres 2 and height 20, a point 8 m ahead
    // along +z lands in row -8 / 4 + 10 = 8, two above the player's row 10.
    row = static_cast<int>(std::floor(-(z - centre.z) / row_metres + static_cast<float>(height) / 2.0f));
    return col >= 0 && col < width && row >= 0 && row < height;
  };
  const auto put = [&](float x, float z, char glyph) {
    int c = 0, r = 0;
    if (cell(x, z, c, r)) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = glyph;
  };
  const float half_w = static_cast<float>(width) / 2.0f * metres;
  const float half_h = static_cast<float>(height) / 2.0f * row_metres;
  const std::vector<engine::GameObject*> objects = session::every_object(world);
  // Walls first, so that what stands by them is drawn over them.
  for (engine::GameObject* o : objects) {
    if (!o->active_in_hierarchy() || o->get<engine::Rigidbody>()) continue;
    for (engine::Collider* col : o->get_all<engine::Collider>()) {
      if (col->is_trigger || !col->is_active_and_enabled()) continue;
      const engine::Bounds b = col->world_bounds();
      // Flat ground and roads stay blank; very large shapes are the ground itself.
      if (b.max.y - b.min.y < 0.6f || b.max.x - b.min.x > 400 || b.max.z - b.min.z > 400) continue;
      if (b.max.x < centre.x - half_w || b.min.x > centre.x + half_w || b.max.z < centre.z - half_h ||
          b.min.z > centre.z + half_h)
        continue;
      for (float z = b.min.z + row_metres / 2; z <= b.max.z; z += row_metres)
        for (float x = b.min.x + metres / 2; x <= b.max.x; x += metres) put(x, z, '#');
      // A footprint thinner than half a cell along x or z gets no sample from the loops, so its
      // centre is marked separately.
      put(b.center().x, b.center().z, '#');
    }
  }
  for (engine::GameObject* o : objects) {
    if (o == &player || !o->active_in_hierarchy()) continue;
    const engine::Vector3 p = o->transform().position();
    // Skips distant objects before their components are searched.
    if (std::abs(p.x - centre.x) > half_w || std::abs(p.z - centre.z) > half_h) continue;
    if (const char g = glyph_of(*o)) put(p.x, p.z, g);
  }
  const engine::Vector3 f = player.transform().forward();
  // x comes before z so that the angle starts at +z: a forward of (1, 0, 0) gives 90, drawn as
  // '>'.
  const float yaw = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  // Integer halves match the floored cell of the centre position: width 41 gives column 20 both
  // ways.
  rows[static_cast<std::size_t>(height / 2)][static_cast<std::size_t>(width / 2)] = heading_glyph(yaw);
  return rows;
}

}  // namespace app::terminal
