/*
 * Turns cue requests into playback on child audio sources and keeps the volumes in step with
 * sliders and preferences. Most cues go through play_on, which gets its source from source(), so a
 * missing child costs a log line and the cue. The change methods take a value from a slider, apply
 * it and save it; the set methods take a value from the caller, apply it and move the slider,
 * without writing the preference themselves.
 */
#include "frontend/SoundManager_Script.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "state/PrefKeys.h"

namespace game {

engine::Published<SoundManager_Script> SoundManager_Script::instance;

void SoundManager_Script::on_create() {
  // The first manager stays published; a later one leaves here before it can replace the reference
  // or mark its own object persistent.
  if (instance) {
    world().destroy(game_object());
    return;
  }
  instance = this;
  game_object().set_persistent();
}

// The lookup runs afresh on each call, so nothing is cached. A missing child and a child without a
// source both give the same warning and null.
engine::AudioSource* SoundManager_Script::source(std::size_t child) const {
  const engine::GameObject* holder = game_object().child(child);
  engine::AudioSource* s = holder ? holder->get<engine::AudioSource>() : nullptr;
  if (!s) world().log().warning("SoundManager_Script: no audio source on child " + std::to_string(child));
  return s;
}

engine::AudioSource* SoundManager_Script::play_on(std::size_t child, const engine::ClipRef& clip) const {
  engine::AudioSource* s = source(child);
  if (!s) return nullptr;
  // An unassigned clip still replaces what the source played, as a scene with a blank clip would.
  if (!clip) world().log().warning("SoundManager_Script: no clip to play on child " + std::to_string(child));
  s->clip = clip;
  s->play();
  return s;
}

void SoundManager_Script::playMusic_Sound(const engine::ClipRef& clip) {
  // The volume is set on every start, so a music level of 0.5 drops to 0.08 until changeMusic_Vol
  // or set_AudioListinerMusic runs again.
  if (engine::AudioSource* music = play_on(kMusicChild, clip)) music->volume = kMusicStartVolume;
}

void SoundManager_Script::gp_Sound_Stop() {
  if (engine::AudioSource* music = source(kMusicChild)) music->stop();
}

// Plays whatever clip the source still holds and leaves its volume alone, unlike playMusic_Sound,
// which sets both.
void SoundManager_Script::gp_Sound_Resume() {
  if (engine::AudioSource* music = source(kMusicChild)) music->play();
}

void SoundManager_Script::levelFail_Or_CompleteSound(const engine::ClipRef& clip) {
  play_on(kResultChild, clip);
  world().log().info("sound play");
}

void SoundManager_Script::Stop_levelFail_Or_CompleteSound() {
  if (engine::AudioSource* result = source(kResultChild)) result->stop();
}

void SoundManager_Script::buttonClickSound() { play_on(kEffectsChild, buttonClick); }

void SoundManager_Script::WinMessageSound(const engine::ClipRef& clip) {
  if (engine::AudioSource* effects = source(kEffectsChild)) {
    // The new clip replaces the effect that was sounding; left playing, the source would
    // report the message as its main clip, part-way through.
    effects->stop();
    // The clip is assigned as well as played as a one-shot, so the source names this message and
    // not the previous effect. Unlike play_on, this path logs nothing for an unassigned clip.
    effects->clip = clip;
    effects->play_one_shot(clip);
  }
  world().log().info("sound play");
}

void SoundManager_Script::dingSoundEffect() { play_on(kEffectsChild, dingSound); }
void SoundManager_Script::BladtSoundEffect() { play_on(kEffectsChild, blastsound); }
void SoundManager_Script::EngineSoundEffect() { play_on(kEffectsChild, engineSound); }
void SoundManager_Script::PlaneDoorEffect() { play_on(kEffectsChild, doorSound); }
void SoundManager_Script::DropBoxEffect() { play_on(kEffectsChild, boxDrop); }
void SoundManager_Script::CountDownEffect() { play_on(kEffectsChild, countdown); }
void SoundManager_Script::DeathSoundEffect() { play_on(kEffectsChild, deathsound); }

// Without a slider there is no value to read, so neither the volume nor the saved preference
// changes.
void SoundManager_Script::changeVolume() {
  const engine::Slider* slider = volumeSilder.get();
  if (!slider) {
    world().log().warning("SoundManager_Script: no master volume slider");
    return;
  }
  engine::AudioListener::set_volume(slider->value());
  world().prefs().set_float(keys::savedVolume, slider->value());
}

void SoundManager_Script::changeMusic_Vol() {
  const engine::Slider* slider = musicSilder.get();
  if (!slider) {
    world().log().warning("SoundManager_Script: no music volume slider");
    return;
  }
  if (engine::AudioSource* music = source(kMusicChild)) music->volume = std::clamp(slider->value(), 0.0f, 1.0f);
  // The preference receives the slider's own value, not the clamped one, and is written even when
  // the music source is missing.
  world().prefs().set_float(keys::savedMusicVolume, slider->value());
}

// The slider is optional here because the value comes from the caller; the volume is applied
// either way.
void SoundManager_Script::set_AudioListinerVolume(float v) {
  engine::AudioListener::set_volume(v);
  if (engine::Slider* slider = volumeSilder.get()) slider->set_value(v);
}

void SoundManager_Script::set_AudioListinerMusic(float v) {
  // The source's volume is held to 0 to 1, so 1.2 plays at 1.0, while the slider below is handed
  // the value as given.
  if (engine::AudioSource* music = source(kMusicChild)) music->volume = std::clamp(v, 0.0f, 1.0f);
  if (engine::Slider* slider = musicSilder.get()) slider->set_value(v);
}

}  // namespace game
