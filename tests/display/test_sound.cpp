/*
 * Checks how clip names turn into synthesized samples and how playing sources turn into a mixed
 * buffer. The name test maps game clip names to sound kinds, then generates some clips and tests
 * their sample range. The Mixing fixture keeps one world, one source holding a short clip, and one
 * mixer. Its tests set up the source, call mix(), and measure the loudness of a window of samples,
 * so they pin when something is heard and not its exact waveform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/ClipSynth.h"
#include "display/SoundMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Divides by the size of the window asked for, so samples missing past the end of s count as
// silence. The max() keeps an empty window from dividing by zero; from must not exceed to, since
// the unsigned difference would wrap.
float rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) sum += static_cast<double>(s[i]) * static_cast<double>(s[i]);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, to - from))));
}

TEST(ClipSynth, TheGamesClipNamesPickTheirKinds) {
  struct Case {
    const char* name;
    const char* kind;
  };
  for (const Case& c : {Case{"engineSound", "hum"}, Case{"buttonClick", "click"}, Case{"dingSound", "ding"},
                        Case{"countdown", "beeps"}, Case{"blastsound", "noise"}, Case{"deathsound", "noise"},
                        Case{"levelComplete", "win"}, Case{"levelFail", "fail"}, Case{"mmSound", "music"},
                        Case{"gpSound", "music"}, Case{"doorSound", "thud"}, Case{"boxDrop", "thud"},
                        Case{"winMessage", "win"}, Case{"whatever", "blip"}})
    EXPECT_EQ(display::clip_kind(c.name), c.kind) << c.name;
  display::ClipSynth synth;
  for (const char* name : {"engineSound", "buttonClick", "countdown", "blastsound", "mmSound", "x"}) {
    const auto& clip = synth.get(name, 4.8f);
    ASSERT_FALSE(clip.samples.empty()) << name;
    for (float v : clip.samples) ASSERT_TRUE(std::isfinite(v) && std::abs(v) <= 1.5f) << name;
  }
}

class Mixing : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& o = world.create("Engine");
    source = &o.add<AudioSource>();
    source->clip = make_clip("dingSound", 0.2f);
  }
  std::vector<float> mix(std::size_t n = 44100 / 2) { return mixer.mix(world, n); }
  World world;
  AudioSource* source = nullptr;
  display::SoundMixer mixer{false};
};

TEST_F(Mixing, PlayingSourceSoundsForItsClipsLengthAtItsPitch) {
  EXPECT_EQ(rms(mix(), 0, 22050), 0.0f) << "nothing plays yet";
  source->play();
  auto s = mix();
  EXPECT_GT(rms(s, 0, 4410), 0.01f);
  EXPECT_EQ(rms(s, 8900, 22050), 0.0f) << "a 0.2 s clip is over after 8820 samples";

  source->pitch = 2.0f;
  source->play();
  s = mix();
  EXPECT_GT(rms(s, 0, 4000), 0.01f);
  // At pitch 2 the 8820 samples take 4410, so a window from 4500 starts just after the end.
  EXPECT_EQ(rms(s, 4500, 22050), 0.0f) << "at twice the pitch it ends twice as soon";
}

TEST_F(Mixing, LoopVolumeMuteAndListenerDecideWhatIsHeard) {
  source->clip = make_clip("engineSound", 0.2f);
  source->loop = true;
  source->play();
  // One pass is 8820 samples, so this window lies beyond the first pass and is silent unless the
  // clip wraps.
  EXPECT_GT(rms(mix(), 15000, 22050), 0.05f) << "a loop goes on past its length";

  source->volume = 0.0f;
  EXPECT_EQ(rms(mix(), 0, 22050), 0.0f);
  source->volume = 1.0f;
  source->mute = true;
  EXPECT_EQ(rms(mix(), 0, 22050), 0.0f);
  source->mute = false;
  AudioListener::set_volume(0.0f);
  EXPECT_EQ(rms(mix(), 0, 22050), 0.0f);
  // The listener volume is static, so it goes back to 1 here; otherwise the silence below could
  // not be put down to the disabled listener.
  AudioListener::set_volume(1.0f);
  auto& listener = world.create("Ears").add<AudioListener>();
  listener.set_enabled(false);
  EXPECT_EQ(rms(mix(), 0, 22050), 0.0f) << "the scene's only listener is off";
  listener.set_enabled(true);
  EXPECT_GT(rms(mix(), 0, 22050), 0.05f);
}

TEST_F(Mixing, OneShotsOverlapTheSourcesOwnClip) {
  // The source's own clip is not started, so what is heard comes from the one-shot.
  source->play_one_shot(make_clip("buttonClick", 0.25f));
  const auto s = mix(2000);
  EXPECT_GT(rms(s, 0, 1000), 0.01f);
}

}  // namespace
