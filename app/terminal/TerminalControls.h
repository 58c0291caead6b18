#pragma once
// The terminal's keys turned into the game's inputs. A terminal reports key presses (and their
// repeats), never releases, so the pedals step: Up (w) opens the throttle a half at a time, Down
// (s) closes it and then brakes (and reverses at a standstill); steering (Left/Right, a/d) and
// the handbrake (space) hold for a moment after each press and spring back. An aeroplane takes
// the arrows on its stick (pitch, roll) and [ ] on its throttle; the robot and the player on
// foot walk with the pedals and turn with the steering. The HUD's buttons are pressed by their
// operations (camera, reset, pause, transform, boost) and fire calls the fire operation.
#include <string>
#include <vector>

#include "app/terminal/MenuView.h"
#include "platform/vehicles/InputSource.h"

namespace app::play {
class PlaySession;
}

namespace app::terminal {

// One row of the `?` table.
struct KeyHelp {
  std::string keys;
  std::string does;
};
const std::vector<KeyHelp>& key_table();

// What the player's vehicle is driven by.
enum class Drive { Car, Aeroplane, Walker };

class TerminalControls {
 public:
  // How long steering and the handbrake stay held after a press, in real seconds.
  static constexpr double kHoldSeconds = 0.35;

  // A key at real time `now`; true when it did something. `menu` is what the screen lists.
  bool key(int k, double now, play::PlaySession& game, const MenuView& menu, Drive drive);
  // Once a frame: held controls that have run out spring back, and the inputs go to the game.
  void apply(double now, play::PlaySession& game, Drive drive);
  // Everything back to rest (a new level, a vehicle changed).
  void release(play::PlaySession& game);

  float throttle() const { return throttle_; }
  float brake() const { return brake_; }

 private:
  void pedal_up();
  void pedal_down();

  float throttle_ = 0, brake_ = 0, plane_throttle_ = 0;
  float steer_ = 0, pitch_ = 0;
  double steer_until_ = 0, pitch_until_ = 0, handbrake_until_ = 0;
};

// The pressable button whose bound operations or name contain `what` (case-insensitive), or null.
engine::GameObject* find_button(const MenuView& menu, std::string_view what);

}  // namespace app::terminal
