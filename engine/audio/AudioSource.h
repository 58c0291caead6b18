#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time (play/stop) plus any number of overlapping one-shots. Playback
// time advances with real time, whatever the time scale.
class AudioSource : public Behaviour<AudioSource> {
 public:
  ClipRef clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool play_on_awake = false;

  struct OneShot {
    ClipRef clip;
    float volume_scale;
    double started;  // real time
  };

  // Starts the current clip from its beginning (replacing what was playing).
  void play();
  void stop();
  void pause();
  void unpause();
  void play_one_shot(ClipRef one_shot, float volume_scale = 1.0f);

  bool is_playing() const;
  // Playback position of the main clip in seconds.
  float time() const;
  int play_count() const { return play_count_; }
  // The one-shots still sounding.
  std::vector<OneShot> sounding_one_shots() const;
  const std::vector<OneShot>& one_shots() const { return one_shots_; }

  void on_enable() override;
  void on_disable() override;

 private:
  double now() const;
  bool playing_ = false;
  bool paused_ = false;
  double started_ = 0;       // real time at which position 0 played
  double paused_at_ = 0;
  int play_count_ = 0;
  std::vector<OneShot> one_shots_;
};

// The ears of the scene. The global volume scales every source.
class AudioListener : public Behaviour<AudioListener> {
 public:
  static float volume();
  static void set_volume(float v);
};

}  // namespace engine
