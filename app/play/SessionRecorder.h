#pragma once
// Writes what a person does while playing as a session script that `torquebound run` replays:
//
//   # recorded by torquebound play
//   seed 1
//   fresh
//   pref set int "Score" 3000          (the store as the game found it)
//   scene 0                            (the platform starts the bootstrap scene)
//   frames 312
//   press "Canvas/Menu/PlayButton"
//   frames 40
//   input throttle 1
//   ...
//   expect scene Gameplay               (where the person stopped)
//   expect pref int "Score" 4000
//
// Each input is written on the frame it arrived: the frames the world ran since the last
// one, then the command. Commands that run a frame of their own in the runner (`back`,
// `focus`) are counted as that frame.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"

namespace engine {
class World;
}

namespace app::play {

class SessionRecorder {
 public:
  SessionRecorder(std::uint32_t seed, const std::vector<engine::PrefEntry>& starting_store);

  // The platform starts scene 0; `frame` is the frame count once it has loaded.
  void started(std::uint64_t frame);
  // An input that arrived before frame `frame + 1` was run, as a script command.
  void input(std::uint64_t frame, const std::string& command);
  // An input whose command runs one frame itself (`back`, `focus lost`): the world then stands
  // at `frame + 1`.
  void stepping_input(std::uint64_t frame, const std::string& command);
  // The end of play: the frames up to `frame`, then the expectations of the scene and the store.
  void finish(std::uint64_t frame, engine::World& world);

  // The script so far.
  const std::string& text() const { return text_; }
  // Writes it to `file`; false with the reason in `error`.
  bool write(const std::filesystem::path& file, std::string& error) const;

  // A word of the session language as the parser reads it back: quoted when it must be, with
  // `\"` and `\\` inside quotes.
  static std::string word(const std::string& text);
  // The `pref set` (or `expect pref`) arguments of an entry: TYPE KEY VALUE. Empty when the
  // language cannot write it (a line break in the key or value).
  static std::string pref_arguments(const engine::PrefEntry& entry);

 private:
  void frames_to(std::uint64_t frame);
  void line(const std::string& text);

  std::string text_;
  std::uint64_t frame_ = 0;
  std::vector<engine::PrefEntry> starting_;
};

}  // namespace app::play
