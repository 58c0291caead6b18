/*
 * Drives a built sound manager inside a simulated World and checks which clip each audio source
 * holds, whether it plays and how loud. Music, effects and result jingles have separate sources
 * under the manager, so a test reads one source to see what a cue changed and the others to see
 * what it left alone. The single-scene tests share a fixture that builds the manager first; the
 * later ones load scenes through the world to see which manager survives a switch. Slider, source
 * or listener volume and saved preference are checked together, because one change can reach all
 * of them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "frontend/SoundManagerBuilder.h"
#include "frontend/SoundManager_Script.h"
#include "state/PrefKeys.h"

using namespace engine;
using game::SoundManager_Script;
namespace keys = game::keys;

namespace {

// What scenes and callers rely on, written out rather than read from the code's own constants,
// so a changed constant fails here: the sources by child position, and the music volume a
// started clip is left at.
struct Layout {
  std::size_t music_child = 0;
  // Child 1 lies between the music and effects sources and is skipped; the first test checks that
  // nothing is played on it.
  std::size_t effects_child = 2;
  std::size_t result_child = 3;
  float music_start_volume = 0.08f;
};
constexpr Layout kLayout;

// Looks the source up through the hierarchy on each call, so a manager built with another child
// order fails here. A null child and a child without an AudioSource end in the same exception,
// which GoogleTest reports as a failure of the running test, where a null pointer would crash the
// whole run.
AudioSource& source_of(const SoundManager_Script& m, std::size_t child) {
  const GameObject* holder = m.game_object().child(child);
  AudioSource* s = holder ? holder->get<AudioSource>() : nullptr;
  if (!s) throw std::logic_error("no audio source on child " + std::to_string(child));
  return *s;
}

// The settings dialog of a menu scene: two sliders bound to the manager's volume operations.
struct Settings {
  // Plain pointers to components the world owns. They hold only while the dialog exists, so a test
  // that switches scenes must keep the dialog alive or find the sliders again.
  Slider* master;
  Slider* music;
};

// With a parent, the dialog shares that object's lifetime, which is how one test carries its
// sliders across a scene switch. Binding the sliders is only half the wiring: the manager knows
// them once the caller sets its volumeSilder and musicSilder.
Settings make_settings(World& w, GameObject* parent = nullptr) {
  GameObject& dialog = w.create("settingsDialog", parent);
  // The object names matter, because a later test finds the sliders by them after the menu has
  // been loaded again.
  Settings s{&w.create("volumeSilder_ref", &dialog).add<Slider>(), &w.create("musicSilder_ref", &dialog).add<Slider>()};
  game::bind_volume_sliders(*s.master, *s.music);
  return s;
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.build([&](World& w) { m = &game::build_sound_manager(w); });
  }
  AudioSource& music() { return source_of(*m, kLayout.music_child); }
  AudioSource& effects() { return source_of(*m, kLayout.effects_child); }
  AudioSource& result() { return source_of(*m, kLayout.result_child); }

  // GoogleTest constructs a new fixture for each test, so each one starts with its own world and a
  // newly built manager.
  World world;
  SoundManager_Script* m = nullptr;
};

// The eight cues run back to back on one manager with no stop between them, so each has to replace
// the clip the one before it left on the shared source.
TEST_F(SoundManagerTest, EachEffectPlaysItsClipOnTheEffectsSourceOnly) {
  struct Case {
    // Pairs a cue with the clip field it must play; member pointers let one loop cover every pair.
    void (SoundManager_Script::*cue)();
    ClipRef SoundManager_Script::*clip;
    const char* clip_name;
  };
  const std::vector<Case> cases = {
      {&SoundManager_Script::buttonClickSound, &SoundManager_Script::buttonClick, "buttonClick"},
      {&SoundManager_Script::dingSoundEffect, &SoundManager_Script::dingSound, "dingSound"},
      {&SoundManager_Script::BladtSoundEffect, &SoundManager_Script::blastsound, "blastsound"},
      {&SoundManager_Script::EngineSoundEffect, &SoundManager_Script::engineSound, "engineSound"},
      {&SoundManager_Script::PlaneDoorEffect, &SoundManager_Script::doorSound, "doorSound"},
      {&SoundManager_Script::DropBoxEffect, &SoundManager_Script::boxDrop, "boxDrop"},
      {&SoundManager_Script::CountDownEffect, &SoundManager_Script::countdown, "countdown"},
      {&SoundManager_Script::DeathSoundEffect, &SoundManager_Script::deathsound, "deathsound"},
  };
  ASSERT_EQ(SoundManager_Script::instance.get(), m);
  EXPECT_NE(m->game_object().get<AudioListener>(), nullptr) << "the listener sits on the manager's own object";
  SoundManager_Script& s = *m;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip_name);
    (s.*c.cue)();
    // Must come before the comparisons: if the source and the field were both null they would
    // compare equal, and reading the name would then dereference null.
    ASSERT_NE(effects().clip, nullptr);
    EXPECT_EQ(effects().clip, s.*c.clip);
    // Comparing clips alone would still pass if the builder had put a wrong clip in the field, so
    // the name is checked against the table as well.
    EXPECT_EQ(effects().clip->name, c.clip_name);
    EXPECT_TRUE(effects().is_playing());
    EXPECT_FALSE(music().is_playing());
    EXPECT_FALSE(result().is_playing());
  }
  EXPECT_EQ(source_of(*m, 1).play_count(), 0) << "child 1 is not used";
}

// Effects share one source, so a new cue cuts off the current one, while the jingle has a source
// of its own and is out of their reach.
TEST_F(SoundManagerTest, ClickDuringBoxDropStopsTheDropWhileTheResultJinglePlaysOn) {
  m->levelFail_Or_CompleteSound(m->levelComplete);
  m->DropBoxEffect();
  // The drop must still be sounding when the click comes, otherwise there would be nothing to cut
  // off; the assertion below guards that.
  world.run_for(0.3);
  ASSERT_TRUE(effects().is_playing());

  m->buttonClickSound();
  EXPECT_EQ(effects().clip, m->buttonClick) << "the drop sound is replaced";
  EXPECT_TRUE(effects().is_playing());
  EXPECT_EQ(result().clip, m->levelComplete);
  EXPECT_TRUE(result().is_playing());
  // Three cues have run by now but the line appears once, so it is not written by each of them.
  EXPECT_EQ(world.log().count("sound play"), 1u);

  m->Stop_levelFail_Or_CompleteSound();
  EXPECT_FALSE(result().is_playing());
  EXPECT_FLOAT_EQ(result().time(), 0.0f) << "stopped, not paused where it was";
}

// The message goes to the effects source twice over: as its clip, which ends the drop, and as a
// one-shot, which sounds independently of the clip. That is why a later click can take the clip
// over without cutting the message short.
TEST_F(SoundManagerTest, WinMessageOverlapsLaterEffects) {
  m->DropBoxEffect();
  world.run_for(0.5);
  m->WinMessageSound(m->winMessage);
  EXPECT_TRUE(world.log().has("sound play"));
  EXPECT_EQ(effects().clip, m->winMessage);
  EXPECT_FALSE(effects().is_playing()) << "the drop is replaced, and the message sounds only as its one-shot";
  EXPECT_FLOAT_EQ(effects().time(), 0.0f);

  m->buttonClickSound();
  // One entry is expected: the message is still sounding, and the click plays as the source's
  // clip, so it adds no second one-shot.
  const auto sounding = effects().sounding_one_shots();
  ASSERT_EQ(sounding.size(), 1u);
  EXPECT_EQ(sounding[0].clip, m->winMessage);
  EXPECT_EQ(effects().clip, m->buttonClick);
}

TEST_F(SoundManagerTest, StopThenResumeRestartsTheMusicFromTheStartOfItsClip) {
  m->playMusic_Sound(m->gpSound);
  world.run_for(5.0);
  // A running position is compared within 0.05 s, while a reset position has to be 0.
  EXPECT_NEAR(music().time(), 5.0f, 0.05f);

  // A resume while the music plays restarts it too.
  m->gp_Sound_Resume();
  EXPECT_TRUE(music().is_playing());
  EXPECT_FLOAT_EQ(music().time(), 0.0f);
  world.run_for(5.0);
  EXPECT_NEAR(music().time(), 5.0f, 0.05f);

  m->gp_Sound_Stop();
  EXPECT_FALSE(music().is_playing());
  EXPECT_FLOAT_EQ(music().time(), 0.0f) << "stopped, not paused where it was";
  // Time passes while the music is stopped, so a position that kept counting would show up after
  // the resume.
  world.run_for(1.0);
  m->gp_Sound_Resume();
  EXPECT_TRUE(music().is_playing());
  EXPECT_EQ(music().clip, m->gpSound);
  EXPECT_FLOAT_EQ(music().time(), 0.0f);
  world.run_for(0.5);
  // Continuing from the old position would read about 5.5 here.
  EXPECT_NEAR(music().time(), 0.5f, 0.05f);
}

TEST_F(SoundManagerTest, StartingMusicReplacesTheClipFromItsStartAndIgnoresTheSlider) {
  Settings settings{};
  world.build([&](World& w) { settings = make_settings(w); });
  m->musicSilder = settings.music;
  m->playMusic_Sound(m->mmSound);
  // Has to follow playMusic_Sound, which would put the source back to 0.08. The change travels
  // through the binding to the source and to the saved preference.
  settings.music->set_value(0.6f);
  ASSERT_FLOAT_EQ(music().volume, 0.6f);
  world.run_for(3.0);

  m->playMusic_Sound(m->gpSound);
  EXPECT_EQ(music().clip, m->gpSound);
  EXPECT_FLOAT_EQ(music().time(), 0.0f);
  EXPECT_FLOAT_EQ(music().volume, kLayout.music_start_volume);
  // The start volume goes to the source alone. If it were saved too, 0.08 would come back as the
  // player's own setting at the next menu start. The fallback of 1.0 differs from 0.6, so a
  // missing key fails as well.
  EXPECT_FLOAT_EQ(world.prefs().get_float(keys::savedMusicVolume, 1.0f), 0.6f) << "the saved volume stays";
}

// What the menu does at its start: hand its sliders over and apply the saved volumes.
struct MenuStart : Behaviour<MenuStart> {
  // Filled by the scene's builder, which must do so before the step in which on_start runs.
  Ref<Slider> master, music;
  // The order counts. Starting the music sets its source to 0.08, so the saved volumes are applied
  // afterwards, and the sliders are handed over before that so the setters can move them to the
  // saved values. On a first run nothing is saved and both fall back to 1.0.
  void on_start() override {
    game::with_sound_manager([&](SoundManager_Script& s) {
      s.playMusic_Sound(s.mmSound);
      s.volumeSilder = master;
      s.musicSilder = music;
      s.set_AudioListinerVolume(world().prefs().get_float(keys::savedVolume, 1.0f));
      s.set_AudioListinerMusic(world().prefs().get_float(keys::savedMusicVolume, 1.0f));
    });
  }
};

TEST_F(SoundManagerTest, FreshInstallationVolumesAreOneAndGameplayMusicDropsTo008) {
  Settings settings{};
  world.build([&](World& w) {
    settings = make_settings(w);
    auto& start = w.create("Menus").add<MenuStart>();
    start.master = settings.master;
    start.music = settings.music;
  });
  // Runs MenuStart: the music source goes to 0.08 with the clip and then to 1.0 from the fallback.
  world.step();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(settings.master->value(), 1.0f);
  EXPECT_FLOAT_EQ(settings.music->value(), 1.0f);
  EXPECT_FLOAT_EQ(music().volume, 1.0f) << "the menu re-applies the saved music volume";

  m->playMusic_Sound(m->gpSound);
  EXPECT_EQ(music().clip, m->gpSound);
  EXPECT_TRUE(music().is_playing());
  EXPECT_FLOAT_EQ(music().volume, kLayout.music_start_volume);
  EXPECT_FLOAT_EQ(settings.music->value(), 1.0f) << "the slider does not follow";
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(SoundManagerTest, SlidersSetAndSaveTheVolumes) {
  Settings settings{};
  world.build([&](World& w) { settings = make_settings(w); });
  m->volumeSilder = settings.master;
  m->musicSilder = settings.music;
  m->playMusic_Sound(m->mmSound);

  settings.master->set_value(0.4f);
  settings.music->set_value(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  EXPECT_FLOAT_EQ(world.prefs().get_float(keys::savedVolume, 1.0f), 0.4f);
  EXPECT_FLOAT_EQ(music().volume, 0.25f);
  EXPECT_FLOAT_EQ(world.prefs().get_float(keys::savedMusicVolume, 1.0f), 0.25f);

  // The opposite direction: the setters change the volume and move the slider with it. The new
  // values differ from 0.4 and 0.25, so one left over from above would be noticed.
  m->set_AudioListinerVolume(0.7f);
  m->set_AudioListinerMusic(0.6f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.7f);
  EXPECT_FLOAT_EQ(settings.master->value(), 0.7f);
  EXPECT_FLOAT_EQ(music().volume, 0.6f);
  EXPECT_FLOAT_EQ(settings.music->value(), 0.6f);
}

// Looks at root objects only and leaves out those already marked for destruction, which can still
// be listed until the world removes them.
std::size_t count_named(const World& w, const std::string& name) {
  std::size_t n = 0;
  for (const GameObject* root : w.roots())
    if (root->name() == name && !root->destroy_requested()) ++n;
  return n;
}

TEST(SoundManagerAcrossScenes, ALaterCopyRemovesItselfAndTheFirstKeepsItsSliders) {
  World world;
  // Written by the builders below, which run when a scene is loaded and not when it is added, so
  // these variables must outlive the loads.
  SoundManager_Script* first = nullptr;
  Settings kept{};
  Settings later{};
  world.scenes().add("menu", [&](World& w) {
    first = &game::build_sound_manager(w);
    GameObject& canvas = w.create("SettingsCanvas");
    canvas.set_persistent();  // kept, so the first manager's sliders outlive the switch
    kept = make_settings(w, &canvas);
    first->volumeSilder = kept.master;
    first->musicSilder = kept.music;
  });
  world.scenes().add("gameplay", [&](World& w) {
    // The copy gets sliders of its own, to show that its wiring does not reach the first manager.
    // The reference is used only inside this builder because the copy does not survive.
    SoundManager_Script& copy = game::build_sound_manager(w);
    later = make_settings(w);
    copy.volumeSilder = later.master;
    copy.musicSilder = later.music;
  });
  world.scenes().load("menu");
  world.step();
  ASSERT_EQ(SoundManager_Script::instance.get(), first);
  first->playMusic_Sound(first->mmSound);

  world.scenes().load("gameplay");
  // Leaves room for the switch and for the copy's removal after it.
  world.run_frames(2);
  ASSERT_EQ(SoundManager_Script::instance.get(), first) << "the first manager stays; the rest of the test uses it";
  EXPECT_EQ(count_named(world, "SoundManager"), 1u);
  EXPECT_EQ(world.find("SoundManager"), &first->game_object());
  EXPECT_TRUE(source_of(*first, kLayout.music_child).is_playing()) << "the music plays on";
  EXPECT_EQ(first->volumeSilder.get(), kept.master);
  EXPECT_EQ(first->musicSilder.get(), kept.music);

  // Matching pointers alone would not show that the slider still works, so a change is sent
  // through it to the listener.
  kept.master->set_value(0.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
}

TEST(SoundManagerAcrossScenes, BackInTheMenuItsNewSlidersDriveTheSurvivingManager) {
  World world;
  // This builder runs on both visits. The second time it makes another copy, but MenuStart reaches
  // the manager through with_sound_manager, so the new sliders go to the survivor.
  world.scenes().add("menu", [](World& w) {
    game::build_sound_manager(w);
    const Settings settings = make_settings(w);
    auto& start = w.create("Menus").add<MenuStart>();
    start.master = settings.master;
    start.music = settings.music;
  });
  world.scenes().add("gameplay", [](World& w) { game::build_sound_manager(w); });
  world.scenes().load("menu");
  world.step();
  SoundManager_Script* first = SoundManager_Script::instance.get();
  ASSERT_NE(first, nullptr);

  world.scenes().load("gameplay");
  world.run_frames(2);
  world.scenes().load("menu");
  world.run_frames(2);
  ASSERT_EQ(SoundManager_Script::instance.get(), first);

  // Found again by name, since the sliders of the first visit went away with their scene.
  GameObject* master = world.find("volumeSilder_ref");
  GameObject* music = world.find("musicSilder_ref");
  ASSERT_NE(master, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(first->volumeSilder.get(), master->get<Slider>());

  master->get<Slider>()->set_value(0.3f);
  music->get<Slider>()->set_value(0.45f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
  EXPECT_FLOAT_EQ(world.prefs().get_float(keys::savedVolume, 1.0f), 0.3f);
  EXPECT_FLOAT_EQ(source_of(*first, kLayout.music_child).volume, 0.45f);
  EXPECT_FLOAT_EQ(world.prefs().get_float(keys::savedMusicVolume, 1.0f), 0.45f);
}

TEST(SoundCues, CallersThatFindNoManagerCarryOn) {
  World world;
  // Counts the steps that got past the cue. The cue is tried before a manager exists, with one
  // present and after it is destroyed, so the total must be 3.
  int steps_done = 0;
  // A caller's step: the cue, then the rest of the step.
  const auto click_then_continue = [&] {
    game::with_sound_manager([](SoundManager_Script& s) { s.buttonClickSound(); });
    ++steps_done;
  };
  click_then_continue();
  EXPECT_EQ(steps_done, 1);

  SoundManager_Script* m = nullptr;
  world.build([&](World& w) { m = &game::build_sound_manager(w); });
  click_then_continue();
  EXPECT_EQ(source_of(*m, kLayout.effects_child).clip, m->buttonClick);

  world.destroy(m->game_object());
  // The removal takes effect in this step. Afterwards instance has to read as empty, or the next
  // cue would call into a destroyed manager.
  world.step();
  EXPECT_FALSE(SoundManager_Script::instance);
  click_then_continue();
  EXPECT_EQ(steps_done, 3);
  for (const auto& line : world.log().lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(SoundCues, AManagerWithPartsMissingLogsAndPlaysWhatItHas) {
  World world;
  SoundManager_Script* m = nullptr;
  world.build([&](World& w) {
    GameObject& root = w.create("SoundManager");
    // The only child, so it takes position 0, the music source; positions 2 and 3 stay empty.
    w.create("Music", &root).add<AudioSource>();
    m = &root.add<SoundManager_Script>();
    m->gpSound = make_clip("gpSound", 100.0f);
    m->boxDrop = make_clip("boxDrop", 1.0f);
  });
  m->DropBoxEffect();
  m->levelFail_Or_CompleteSound(m->levelFail);
  m->changeVolume();
  // Works without a slider: the listener still goes to 0.6.
  m->set_AudioListinerVolume(0.6f);
  // Gives the next call something to silence; without it the final check would pass even if a null
  // clip were ignored.
  m->playMusic_Sound(m->gpSound);
  m->playMusic_Sound(m->mmSound);  // left unassigned in this scene

  EXPECT_TRUE(world.log().has("SoundManager_Script: no audio source on child 2"));
  EXPECT_TRUE(world.log().has("SoundManager_Script: no audio source on child 3"));
  EXPECT_TRUE(world.log().has("SoundManager_Script: no master volume slider"));
  // With no slider, neither changeVolume nor the setter above writes the key.
  EXPECT_FALSE(world.prefs().has_key(keys::savedVolume));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.6f);
  EXPECT_TRUE(world.log().has("SoundManager_Script: no clip to play on child 0"));
  EXPECT_FALSE(source_of(*m, kLayout.music_child).is_playing()) << "the blank clip replaced the music";
}

}  // namespace
