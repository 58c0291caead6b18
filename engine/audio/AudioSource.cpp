/*
 * Derives the playback position from the real time at which position 0 played, so nothing has to
 * advance each frame. play() stamps that time, pause() freezes the reading and unpause() shifts
 * the stamp; time() and is_playing() compute from it on demand. One-shots keep their own start
 * times beside the main clip and are filtered by age when asked for. Disabling the source stops
 * the main clip.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"

namespace engine {

namespace {
ProcessValue<float> g_listener_volume{1.0f};
}

float AudioListener::volume() { return g_listener_volume.get(); }
void AudioListener::set_volume(float v) { g_listener_volume = std::clamp(v, 0.0f, 1.0f); }

double AudioSource::now() const { return world().time().real_time(); }

void AudioSource::play() {
  if (!is_active_and_enabled()) {
    world().log().warning("Can not play a disabled audio source");
    return;
  }
  // Without a clip the call still counts in play_count_ but leaves the source silent.
  playing_ = clip != nullptr;
  paused_ = false;
  started_ = now();
  ++play_count_;
}

void AudioSource::stop() {
  playing_ = false;
  paused_ = false;
}

void AudioSource::pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  paused_at_ = now();
}

void AudioSource::unpause() {
  if (!paused_) return;
  // Moves the start forward by the length of the pause, so the position carries on. Started at 10,
  // paused at 12 and resumed at 20, the start becomes 18 and the position is still 2.
  started_ += now() - paused_at_;
  paused_ = false;
}

void AudioSource::play_one_shot(ClipRef one_shot, float volume_scale) {
  if (!one_shot) return;
  if (!is_active_and_enabled()) {
    world().log().warning("Can not play a disabled audio source");
    return;
  }
  one_shots_.push_back(OneShot{std::move(one_shot), volume_scale, now()});
}

float AudioSource::time() const {
  if (!playing_ || !clip) return 0.0f;
  const double elapsed = ((paused_ ? paused_at_ : now()) - started_) * static_cast<double>(pitch);
  const double len = static_cast<double>(clip->length);
  // A looping 3-second clip that has run for 7 seconds is at 1; the length test keeps fmod from
  // dividing by zero.
  if (loop && len > 0) return static_cast<float>(std::fmod(elapsed, len));
  // A clip that has run out has stopped, and a stopped source sits at its start.
  return elapsed < len ? static_cast<float>(elapsed) : 0.0f;
}

bool AudioSource::is_playing() const {
  if (!playing_ || !clip || paused_) return false;
  if (loop) return true;
  return (now() - started_) * static_cast<double>(pitch) < static_cast<double>(clip->length);
}

std::vector<AudioSource::OneShot> AudioSource::sounding_one_shots() const {
  std::vector<OneShot> out;
  const double t = now();
  for (const auto& s : one_shots_)
    if ((t - s.started) * static_cast<double>(pitch) < static_cast<double>(s.clip->length)) out.push_back(s);
  return out;
}

void AudioSource::on_enable() {
  if (play_on_awake && clip) play();
}

void AudioSource::on_disable() { stop(); }

}  // namespace engine
