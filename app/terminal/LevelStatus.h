#pragma once
// The status line of a level in the terminal: coins, the level's timer, the parking bar, the
// boost gauge, health, and for an aeroplane its altitude and speed, read from the HUD's
// objects by their names and from the store.
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app::terminal {

struct LevelStatus {
  int coins = 0;
  std::string timer;        // the timer's text, or empty
  float parking = -1;       // the parking bar's fill 0..1 while it is shown, else -1
  float boost = -1;         // the boost gauge's fill
  float health = -1;        // the health bar's fill
  bool flying = false;      // the player drives an aeroplane
  float altitude = 0;       // metres above y = 0
  float speed = 0;          // m/s
};

LevelStatus read_status(engine::World& world, engine::GameObject& player);

// "coins 3000 | time 01:20 | parking [#####.....] | boost [...] | health [...] | alt 120 m 54 m/s"
std::string status_line(const LevelStatus& status);

}  // namespace app::terminal
