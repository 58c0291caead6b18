/*
 * Assembles the sound manager's object tree in code and connects sliders to its volume methods.
 * The order in which children are created matters, because SoundManager_Script finds its sources
 * by position and not by name.
 */
#include "frontend/SoundManagerBuilder.h"

#include "engine/audio/AudioSource.h"

namespace game {

SoundManager_Script& build_sound_manager(engine::World& world) {
  engine::GameObject& root = world.create("SoundManager");
  root.add<engine::AudioListener>();
  // Children in source order: music, unused, effects, result.
  world.create("Music", &root).add<engine::AudioSource>().loop = true;
  // "Spare" fills position 1 so that "Effects" lands on kEffectsChild (2) and "Result" on
  // kResultChild (3). None of these three is set to loop.
  for (const char* name : {"Spare", "Effects", "Result"}) world.create(name, &root).add<engine::AudioSource>();

  auto& m = root.add<SoundManager_Script>();
  m.mmSound = engine::make_clip("mmSound", 96.0f);
  m.gpSound = engine::make_clip("gpSound", 142.0f);
  m.buttonClick = engine::make_clip("buttonClick", 0.25f);
  m.levelFail = engine::make_clip("levelFail", 3.2f);
  m.levelComplete = engine::make_clip("levelComplete", 4.5f);
  m.dingSound = engine::make_clip("dingSound", 0.6f);
  m.blastsound = engine::make_clip("blastsound", 2.4f);
  m.engineSound = engine::make_clip("engineSound", 3.0f);
  m.doorSound = engine::make_clip("doorSound", 1.8f);
  m.boxDrop = engine::make_clip("boxDrop", 1.2f);
  m.countdown = engine::make_clip("countdown", 4.8f);
  m.deathsound = engine::make_clip("deathsound", 1.5f);
  m.winMessage = engine::make_clip("winMessage", 2.0f);
  return m;
}

void bind_volume_sliders(engine::Slider& master, engine::Slider& music) {
  // The value passed to the handler is ignored: changeVolume reads the slider that the manager's
  // volumeSilder refers to. changeMusic_Vol does the same with musicSilder.
  master.on_value_changed.add([](float) { with_sound_manager([](SoundManager_Script& m) { m.changeVolume(); }); });
  music.on_value_changed.add([](float) { with_sound_manager([](SoundManager_Script& m) { m.changeMusic_Vol(); }); });
}

}  // namespace game
