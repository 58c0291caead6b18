#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/ClipSynth.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace display {

// Plays what the world's audio sources play, through SDL's audio queue: each source's clip
// (from the start whenever it is played again, looping when it loops, at its pitch and
// volume) and its sounding one-shots, all scaled by the listener's global volume. Muted
// sources and a scene whose audio listeners are all switched off are silent. Mixing runs on
// the main thread once a frame, keeping a few frames of sound queued ahead.
class SoundMixer {
 public:
  static constexpr int kRate = 44100;

  // `open_device` false (mute, tests) mixes into nothing.
  explicit SoundMixer(bool open_device);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Whether a sound device is playing, and why not when it is not.
  bool playing() const { return device_ != 0; }
  const std::string& status() const { return status_; }

  // Tops the device's queue up from the world's sources.
  void update(engine::World& world);
  // Mixes the next `frames` samples of the world's sources (what update queues).
  std::vector<float> mix(engine::World& world, std::size_t frames);

 private:
  struct Voice {
    engine::Ref<engine::AudioSource> source;
    const void* clip = nullptr;
    int play_count = 0;
    double one_shot_started = -1;  // the one-shot's start, or -1 for the source's own clip
    double position = 0;           // in samples of the clip
    bool seen = false;
  };
  void sync(engine::World& world);

  std::uint32_t device_ = 0;
  std::string status_;
  ClipSynth synth_{kRate};
  std::vector<Voice> voices_;
};

}  // namespace display
