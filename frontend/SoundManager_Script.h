#pragma once
#include <cstddef>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/ui/Controls.h"

namespace game {

// The one sound service of the game: menu and gameplay music, the button click, the level
// result jingles and the one-shot effects, and the master and music volumes with their
// settings sliders. The first manager created lives across scene loads; a later one removes
// its own object.
//
// The sources are children of the manager's object, by position: music, (unused), effects,
// result. Effects share one source, so each new effect or click cuts off the one before it.
class SoundManager_Script : public engine::Behaviour<SoundManager_Script> {
 public:
  static engine::Published<SoundManager_Script> instance;

  static constexpr std::size_t kMusicChild = 0;
  static constexpr std::size_t kEffectsChild = 2;
  static constexpr std::size_t kResultChild = 3;
  // Where starting a music clip leaves the music source, whatever the slider says.
  static constexpr float kMusicStartVolume = 0.08f;

  engine::ClipRef mmSound;
  engine::ClipRef gpSound;
  engine::ClipRef buttonClick;
  engine::ClipRef levelFail;
  engine::ClipRef levelComplete;
  engine::ClipRef dingSound;
  engine::ClipRef blastsound;
  engine::ClipRef engineSound;
  engine::ClipRef doorSound;
  engine::ClipRef boxDrop;
  engine::ClipRef countdown;
  engine::ClipRef deathsound;
  engine::ClipRef winMessage;

  engine::Ref<engine::Slider> volumeSilder;
  engine::Ref<engine::Slider> musicSilder;

  void on_create() override;

  // Music.
  void playMusic_Sound(const engine::ClipRef& clip);
  void gp_Sound_Stop();
  void gp_Sound_Resume();

  // Result jingles.
  void levelFail_Or_CompleteSound(const engine::ClipRef& clip);
  void Stop_levelFail_Or_CompleteSound();

  // Effects.
  void buttonClickSound();
  void WinMessageSound(const engine::ClipRef& clip);
  void dingSoundEffect();
  void BladtSoundEffect();
  void EngineSoundEffect();
  void PlaneDoorEffect();
  void DropBoxEffect();
  void CountDownEffect();
  void DeathSoundEffect();

  // Volumes. The master volume is the listener's global volume.
  void changeVolume();
  void changeMusic_Vol();
  void set_AudioListinerVolume(float v);
  void set_AudioListinerMusic(float v);

 private:
  engine::AudioSource* source(std::size_t child) const;
  // Sets the clip and plays it; the source, or null when the child has none.
  engine::AudioSource* play_on(std::size_t child, const engine::ClipRef& clip) const;
};

// How callers ask for a cue: run on the live manager, skipped when there is none.
template <class Cue>
void with_sound_manager(Cue&& cue) {
  if (SoundManager_Script* manager = SoundManager_Script::instance.get()) std::forward<Cue>(cue)(*manager);
}

}  // namespace game
