/*
 * Turns the world's sounding audio sources into one mono stream of float samples and keeps SDL's
 * queue topped up with it. update() measures what the device still holds and asks mix() for the
 * shortfall; mix() first has sync() match the voice list to the sources, then adds each voice's
 * samples into one buffer. How far a sound has got is kept in voices_, not read from the engine,
 * so it carries over from one call to the next. Without a device update() does nothing, but mix()
 * still works when called directly.
 */
#include "display/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace display {

namespace {

// A little over three frames at 60 a second: enough to ride out a slow frame.
constexpr std::size_t kQueueAhead = 2400;

bool listener_hears(engine::World& world) {
  bool any = false;
  for (auto* l : world.find_components<engine::AudioListener>()) {
    if (l->enabled()) return true;
    any = true;
  }
  return !any;  // a scene without a listener is heard as it is
}

}  // namespace

SoundMixer::SoundMixer(bool open_device) {
  if (!open_device) {
    status_ = "muted";
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    status_ = std::string("no audio: ") + SDL_GetError();
    return;
  }
  SDL_AudioSpec want{}, got{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  // With no changes allowed, SDL converts to the wanted format itself, so `got` need not be looked
  // at.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    status_ = std::string("no audio device: ") + SDL_GetError();
    // Released here because the destructor does so only when a device was opened.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  status_ = "playing";
  SDL_PauseAudioDevice(device_, 0);
}

SoundMixer::~SoundMixer() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SoundMixer::update(engine::World& world) {
  if (!device_) return;
  const std::size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
  // Also keeps the unsigned subtraction below from wrapping. With 1500 samples queued, 900 more
  // are mixed.
  if (queued >= kQueueAhead) return;
  const std::vector<float> out = mix(world, kQueueAhead - queued);
  SDL_QueueAudio(device_, out.data(), static_cast<Uint32>(out.size() * sizeof(float)));
}

void SoundMixer::sync(engine::World& world) {
  for (Voice& v : voices_) v.seen = false;
  // A source's own clip is matched whatever clip the voice holds, so that a change is noticed
  // below; a one-shot must match in clip as well. The reference lasts until the next push_back.
  auto voice = [&](engine::AudioSource* s, const void* clip, int play_count, double started) -> Voice& {
    for (Voice& v : voices_)
      if (v.source.get() == s && v.one_shot_started == started && (started < 0 || v.clip == clip)) return v;
    voices_.push_back({engine::Ref<engine::AudioSource>(s), clip, play_count, started, 0, false});
    return voices_.back();
  };
  for (engine::AudioSource* s : world.find_components<engine::AudioSource>()) {
    if (!s->enabled()) continue;
    if (s->is_playing()) {
      Voice& v = voice(s, s->clip.get(), s->play_count(), -1);
      if (v.clip != s->clip.get() || v.play_count != s->play_count()) {
        v.clip = s->clip.get();
        v.play_count = s->play_count();
        v.position = 0;  // played again: from the start
      }
      v.seen = true;
    }
    for (const auto& shot : s->sounding_one_shots()) {
      if (!shot.clip) continue;
      voice(s, shot.clip.get(), 0, shot.started).seen = true;
    }
  }
  // Past this point each voice has a live source, which mix() relies on.
  std::erase_if(voices_, [](const Voice& v) { return !v.seen || !v.source; });
}

std::vector<float> SoundMixer::mix(engine::World& world, std::size_t frames) {
  std::vector<float> out(frames, 0.0f);
  sync(world);
  if (!listener_hears(world)) return out;
  const float master = engine::AudioListener::volume();
  for (Voice& v : voices_) {
    engine::AudioSource* s = v.source.get();
    const engine::ClipRef clip = v.one_shot_started < 0 ? s->clip : nullptr;
    const engine::AudioClip* c = clip ? clip.get() : nullptr;
    if (!c) {
      // The voice's clip pointer is only compared, not followed; the clip itself is found again
      // among the source's shots.
      for (const auto& shot : s->one_shots())
        if (shot.clip.get() == v.clip && shot.started == v.one_shot_started) c = shot.clip.get();
    }
    if (!c) continue;
    float volume = s->volume * master;
    if (v.one_shot_started >= 0)
      for (const auto& shot : s->one_shots())
        if (shot.started == v.one_shot_started) volume *= shot.volume_scale;
    const SynthClip& sound = synth_.get(c->name, c->length);
    if (sound.samples.empty()) continue;
    // At least one sample, so the fmod below has no zero divisor.
    const double length = std::max(1.0, static_cast<double>(c->length) * kRate);
    const bool loops = v.one_shot_started < 0 && s->loop;
    const double step = static_cast<double>(std::max(0.0f, s->pitch));
    const auto n = static_cast<double>(sound.samples.size());
    for (std::size_t i = 0; i < frames; ++i) {
      if (v.position >= length) {
        // A finished voice stays in the list: dropped here, it would start again from 0 while its
        // source still counts as playing.
        if (!loops) break;
        v.position = std::fmod(v.position, length);
      }
      double at = v.position;
      // The synthesised samples may be shorter than the clip: they repeat until the clip's length
      // is reached, or leave silence after their end.
      if (sound.repeats) at = std::fmod(at, n);
      float sample = 0.0f;
      if (at < n) {
        const auto k = static_cast<std::size_t>(at);
        const auto frac = static_cast<float>(at - static_cast<double>(k));
        const float a = sound.samples[k];
        const float b = sound.samples[sound.repeats ? (k + 1) % sound.samples.size() : std::min(k + 1, sound.samples.size() - 1)];
        sample = a + (b - a) * frac;
      }
      // A muted source still moves on, so unmuting joins it midway.
      if (!s->mute) out[i] += sample * volume;
      v.position += step;
    }
  }
  // Many sources at once would clip hard; a soft knee keeps the sum in range.
  for (float& x : out) x = std::tanh(x);
  return out;
}

}  // namespace display
