/*
 * Checks the playback state of AudioSource without producing any sound. Each test gives a source a
 * clip or one-shots of known length, lets the world run, and reads the position and what is still
 * playing. Sources follow real time, unlike Animation clips. The last test covers the listener
 * volume, which is static and so shared between worlds.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct AudioFixture : testing::Test {
  World world;
  GameObject& object = world.create("Sound");
  AudioSource& src = object.add<AudioSource>();
};

TEST_F(AudioFixture, PlaybackTimeAdvancesInRealTimeWhateverTheTimeScale) {
  src.clip = make_clip("engine", 2.0f);
  world.time().set_time_scale(0.00001f);  // a paused game still plays its sounds
  src.play();
  world.run_for(1.0);
  EXPECT_TRUE(src.is_playing());
  EXPECT_NEAR(src.time(), 1.0f, 1e-3);
  world.run_for(1.05);
  EXPECT_FALSE(src.is_playing()) << "a clip that does not loop ends";
  EXPECT_EQ(src.time(), 0.0f) << "a stopped source is at its start";
}

TEST_F(AudioFixture, LoopAndPitch) {
  src.clip = make_clip("horn", 1.0f);
  src.loop = true;
  src.pitch = 2.0f;
  src.play();
  world.run_for(1.25);
  EXPECT_TRUE(src.is_playing());
  EXPECT_NEAR(src.time(), 0.5f, 1e-3) << "2.5 s of clip at double speed, wrapped";
  src.stop();
  EXPECT_FALSE(src.is_playing());
}

TEST_F(AudioFixture, PauseHoldsThePositionAndPlayRestarts) {
  src.clip = make_clip("music", 10.0f);
  src.play();
  world.run_for(2.0);
  src.pause();
  // The 3 s spent paused must not count, so the position is still 2.0 after unpause().
  world.run_for(3.0);
  EXPECT_FALSE(src.is_playing());
  src.unpause();
  EXPECT_NEAR(src.time(), 2.0f, 1e-3);
  src.play();
  EXPECT_EQ(src.time(), 0.0f);
  // unpause() resumes the same playback and is not counted as a play.
  EXPECT_EQ(src.play_count(), 2);
}

TEST_F(AudioFixture, OneShotsOverlapAndOutliveNothing) {
  src.play_one_shot(make_clip("click", 0.5f));
  world.run_for(0.25);
  src.play_one_shot(make_clip("coin", 1.0f), 0.5f);
  EXPECT_EQ(src.sounding_one_shots().size(), 2u);
  // At 0.75 s the 0.5 s click is over, while the coin is halfway through its 1 s.
  world.run_for(0.5);
  ASSERT_EQ(src.sounding_one_shots().size(), 1u);
  EXPECT_EQ(src.sounding_one_shots()[0].clip->name, "coin");
  EXPECT_FALSE(src.is_playing()) << "one-shots are not the source's own clip";
}

TEST_F(AudioFixture, AnInactiveSourceDoesNotPlayAndDisablingStops) {
  src.clip = make_clip("engine", 5.0f);
  src.play();
  object.set_active(false);
  EXPECT_FALSE(src.is_playing());
  src.play();
  src.play_one_shot(make_clip("click", 0.5f));
  EXPECT_FALSE(src.is_playing());
  EXPECT_TRUE(src.one_shots().empty());
  EXPECT_TRUE(world.log().has("Can not play a disabled audio source"));
}

TEST(Audio, ListenerVolumeIsClampedAndResetByANewWorld) {
  {
    World world;
    AudioListener::set_volume(1.5f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // Left at 0 on purpose of the check below: only a reset by the new world can bring it back to
    // 1.
    AudioListener::set_volume(0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
  }
  World fresh;
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
