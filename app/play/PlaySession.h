#pragma once
// One game played by a person from a real boot (the platform starts scene 0, which leads
// through start-up and the splash to the main menu): the world on the player's data
// directory, the driver input a front end sets, and the inputs it gives, each applied the way
// the session runner applies the same command, so that a recording replays frame for frame.
//
//   app::play::PlaySession game({.data_dir = dir, .seed = 1, .record = true});
//   game.press(*button);          // a tap on a button
//   game.set_car({.throttle = 1});
//   game.step();                  // one frame of 1/60 s
//
// Front ends step it at the wall clock's pace; every frame is the runner's fixed 1/60 s.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/vehicles/InputSource.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine
namespace platform {
class ScriptedInput;
}

namespace app::play {

class SessionRecorder;

struct PlayOptions {
  std::filesystem::path data_dir;
  std::uint32_t seed = 1;
  bool record = false;
  // Receives the world's log lines (a front end shows or drops them).
  std::function<void(const std::string& line, bool problem)> on_log;
};

class PlaySession {
 public:
  explicit PlaySession(const PlayOptions& options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  engine::World& world() { return *world_; }
  std::uint64_t frame() const;
  bool quit() const;

  // One frame.
  void step();

  // A tap on a button (nothing when it cannot be pressed now). True when it was pressed.
  bool press(engine::GameObject& button);
  // The device's back key and focus changes: they arrive in a frame, which this runs.
  void back();
  void focus(bool gained);
  // What the driver holds: pedals, steering, handbrake. Changes only are recorded.
  void set_car(const platform::CarInput& input);
  void set_axis(const std::string& name, float value);
  // An operation (without arguments) on the one live component of that class, as the
  // runner's `call CLASS.OP`: the fire button's operation. False when there is not exactly one.
  bool call(const std::string& type, const std::string& operation);
  // The user closes the full-screen ad on screen now. False when none is.
  bool close_ad();

  // The recording so far, ended with the expectations of the scene and store now (empty
  // without recording).
  std::string recording() const;
  // Writes it to `file`; false with the reason in `error`.
  bool write_recording(const std::filesystem::path& file, std::string& error) const;

 private:
  void note(const std::string& command, bool steps);

  std::unique_ptr<engine::World> world_;
  std::shared_ptr<platform::ScriptedInput> input_;
  std::unique_ptr<SessionRecorder> recorder_;
  platform::CarInput car_;
  int scene_loads_ = 0;
};

// "Root/Child/#2/Object": a path the session runner finds this object by, with a child index
// where siblings share the name.
std::string script_path(const engine::GameObject& object);

}  // namespace app::play
