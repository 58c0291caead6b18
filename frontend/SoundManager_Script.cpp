/*
 * Plays the game's sounds by putting a clip on an audio source held by one of the manager's child
 * objects, and applies the master and music volumes. Cues other than the win message go through
 * play_on, which finds its source by child position; a missing source costs a warning and the cue
 * is dropped. Volume travels two ways: the change methods read a slider and store its value, while
 * the set methods apply a given value and move the slider to it. The first manager created
 * publishes itself in on_create, and callers reach it from then on.
 */
#include "frontend/SoundManager_Script.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "state/PrefKeys.h"

namespace game {

// Reached by name from scenes, scripts and the inspector. The clips read as their names; the
// operations that take a clip play the clip of that field.
namespace {
using S = SoundManager_Script;
// Pairs each public name with a pointer to member, so the table holds no clips and reads the field
// of whichever manager it is applied to. Both the read-only properties and play_clip_field draw on
// it, so a new clip field needs a row here to be reachable by name.
constexpr std::pair<const char*, engine::ClipRef S::*> kClips[] = {
    {"mmSound", &S::mmSound},
    {"gpSound", &S::gpSound},
    {"buttonClick", &S::buttonClick},
    {"levelFail", &S::levelFail},
    {"levelComplete", &S::levelComplete},
    {"dingSound", &S::dingSound},
    {"blastsound", &S::blastsound},
    {"engineSound", &S::engineSound},
    {"doorSound", &S::doorSound},
    {"boxDrop", &S::boxDrop},
    {"countdown", &S::countdown},
    {"deathsound", &S::deathsound},
    {"winMessage", &S::winMessage},
};
// A clip operation called by name: the clip of the field named, or a log line.
void play_clip_field(SoundManager_Script& s, const std::string& field,
                     void (SoundManager_Script::*play)(const engine::ClipRef&)) {
  // The match is exact and case-sensitive. With "gpSound" and playMusic_Sound, the call becomes
  // s.playMusic_Sound(s.gpSound), and the return keeps the error below from being logged.
  for (const auto& [name, clip] : kClips)
    if (field == name) {
      (s.*play)(s.*clip);
      return;
    }
  s.world().log().error("SoundManager_Script has no clip '" + field + "'", s.log_context());
}

const engine::Registration<S> registration("SoundManager_Script", [](auto& t) {
  for (const auto& entry : kClips) {
    // Copied out of the loop so that the getter keeps the member pointer by value. An unassigned
    // clip reads as an empty string.
    const auto clip = entry.second;
    t.read_only(entry.first, [clip](const S& s) { return s.*clip ? (s.*clip)->name : std::string(); });
  }
  t.field("volumeSilder", &S::volumeSilder)
      .field("musicSilder", &S::musicSilder)
      .op("gp_Sound_Stop", &S::gp_Sound_Stop)
      .op("gp_Sound_Resume", &S::gp_Sound_Resume)
      .op("Stop_levelFail_Or_CompleteSound", &S::Stop_levelFail_Or_CompleteSound)
      .op("buttonClickSound", &S::buttonClickSound)
      .op("dingSoundEffect", &S::dingSoundEffect)
      .op("BladtSoundEffect", &S::BladtSoundEffect)
      .op("EngineSoundEffect", &S::EngineSoundEffect)
      .op("PlaneDoorEffect", &S::PlaneDoorEffect)
      .op("DropBoxEffect", &S::DropBoxEffect)
      .op("CountDownEffect", &S::CountDownEffect)
      .op("DeathSoundEffect", &S::DeathSoundEffect)
      .op("changeVolume", &S::changeVolume)
      .op("changeMusic_Vol", &S::changeMusic_Vol)
      .op("set_AudioListinerVolume", &S::set_AudioListinerVolume)
      .op("set_AudioListinerMusic", &S::set_AudioListinerMusic)
      .op("playMusic_Sound", [](S& s, const std::string& field) { play_clip_field(s, field, &S::playMusic_Sound); })
      .op("levelFail_Or_CompleteSound",
          [](S& s, const std::string& field) { play_clip_field(s, field, &S::levelFail_Or_CompleteSound); })
      .op("WinMessageSound", [](S& s, const std::string& field) { play_clip_field(s, field, &S::WinMessageSound); });
});
}  // namespace

engine::Published<SoundManager_Script> SoundManager_Script::instance;

// The test comes before the assignment, and a duplicate returns at once, so instance is not
// redirected to an object about to be destroyed and the duplicate is not made persistent.
void SoundManager_Script::on_create() {
  if (instance) {
    world().destroy(game_object());
    return;
  }
  instance = this;
  game_object().set_persistent();
}

// Looks the source up afresh on every call, so reordering the children changes which sounds go
// where. A missing child and a child without a source both give null, which callers must check.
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
  // Assigned before play(), which takes no clip and starts the one the source holds.
  s->clip = clip;
  s->play();
  return s;
}

// Sets the volume at every start: music turned up to 0.5 by the slider drops to 0.08 with the next
// clip. The slider and the stored preference are left alone.
void SoundManager_Script::playMusic_Sound(const engine::ClipRef& clip) {
  if (engine::AudioSource* music = play_on(kMusicChild, clip)) music->volume = kMusicStartVolume;
}

void SoundManager_Script::gp_Sound_Stop() {
  if (engine::AudioSource* music = source(kMusicChild)) music->stop();
}

// Plays the clip still on the source without going through play_on, so the volume is not put back
// to the starting value.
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
    // Set as well as passed to play_one_shot, so that the source's main clip is the message too.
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

void SoundManager_Script::changeVolume() {
  const engine::Slider* slider = volumeSilder.get();
  if (!slider) {
    world().log().warning("SoundManager_Script: no master volume slider");
    return;
  }
  // The slider's value goes to the listener and the preference unclamped, so the slider's own
  // range sets the limits.
  engine::AudioListener::set_volume(slider->value());
  world().prefs().set_float(keys::savedVolume, slider->value());
}

void SoundManager_Script::changeMusic_Vol() {
  const engine::Slider* slider = musicSilder.get();
  if (!slider) {
    world().log().warning("SoundManager_Script: no music volume slider");
    return;
  }
  // Only the source's volume is clamped; the preference keeps the slider's raw value, and is
  // written even when there is no music source.
  if (engine::AudioSource* music = source(kMusicChild)) music->volume = std::clamp(slider->value(), 0.0f, 1.0f);
  world().prefs().set_float(keys::savedMusicVolume, slider->value());
}

// Applies a volume without writing the preference here, and still sets the listener when no slider
// is assigned.
void SoundManager_Script::set_AudioListinerVolume(float v) {
  engine::AudioListener::set_volume(v);
  if (engine::Slider* slider = volumeSilder.get()) slider->set_value(v);
}

void SoundManager_Script::set_AudioListinerMusic(float v) {
  if (engine::AudioSource* music = source(kMusicChild)) music->volume = std::clamp(v, 0.0f, 1.0f);
  if (engine::Slider* slider = musicSilder.get()) slider->set_value(v);
}

}  // namespace game
