#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// The legacy animation player: a set of clips by name, one playing at a time. Playback runs
// in game time (scaled) times `speed`; a clip that does not loop stops playing at its end
// (ClampForever holds its last frame and counts as playing).
class Animation : public Behaviour<Animation> {
 public:
  // Played when the object becomes active, if `play_automatically`.
  AnimationClipRef clip;
  bool play_automatically = true;
  float speed = 1.0f;

  void add_clip(AnimationClipRef c);
  // The clip by name, or null.
  const AnimationClip* get_clip(std::string_view name) const;
  std::size_t clip_count() const { return clips_.size(); }
  // Length in seconds of the named clip, 0 when there is none.
  float length(std::string_view name) const;

  // Plays the default clip; false when there is none or the player is not active.
  bool play();
  // Plays the clip by name from its start; false (and logged) when the clip is unknown.
  bool play(std::string_view name);
  void stop();
  bool is_playing() const;
  bool is_playing(std::string_view name) const;
  // Name of the clip last played, empty before any.
  const std::string& current() const { return current_; }
  // Seconds into the current clip.
  float time() const;

  const std::vector<std::string>& play_log() const { return play_log_; }

  void on_enable() override;
  void on_disable() override;

 private:
  bool start(const AnimationClip& c);
  const AnimationClip* current_clip() const;
  double elapsed() const;

  std::vector<AnimationClipRef> clips_;
  std::string current_;
  bool playing_ = false;
  double started_ = 0;
  std::vector<std::string> play_log_;
};

}  // namespace engine
