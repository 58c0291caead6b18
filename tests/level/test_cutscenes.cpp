/*
 * Drives the level's cut-scene components in small simulated worlds and compares what shows on
 * screen with a timetable. Helpers make hidden shot objects, fill in a component through `built`
 * and return handles; a test then steps the world to chosen real times and reads which shots are
 * active, where the camera stands or how dark the fade is. The two shot sequencers run through one
 * table of makers, so their shared tests read the same for both. Checks close to a switch keep
 * `kSlack` away from it, since steps only land on whole frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/level/LevelSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "level/CameraChanger.h"
#include "level/CutSceneHandler.h"
#include "level/Cutscenes.h"
#include "level/CutsceneTweener.h"
#include "level/StartingCutscene.h"

using namespace engine;
using namespace level_test;

namespace {

// Two frames at 60 a second plus a hair for rounding, about 0.033 s: a switch due at 7 s is
// checked at 6.967 and at 7.033.
constexpr double kSlack = 2.0 / 60.0 + 1e-6;

// Counts the times its object became active.
struct Activations : Behaviour<Activations> {
  int count = 0;
  void on_enable() override { ++count; }
};

// The shots start inactive, so whatever `showing` reports later was switched on by the component
// under test. The world holds the objects; the list holds plain pointers to them.
std::vector<GameObject*> shots(World& w, int n) {
  std::vector<GameObject*> out;
  for (int i = 0; i < n; ++i) {
    GameObject& s = w.create("Shot" + std::to_string(i));
    s.set_active(false);
    out.push_back(&s);
  }
  return out;
}

// Which shots are active: "0", "12", or "" for none.
std::string showing(const std::vector<GameObject*>& list) {
  // Joining the indices lets one comparison check both that the right shot is on and that no other
  // is: two shots on at once would read "01". It stays unambiguous for up to ten shots.
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->active_self()) out += std::to_string(i);
  return out;
}

// ---- shot sequencers ----------------------------------------------------------------------------

struct SequencerCase {
  const char* name;
  // Makes the sequencer over `list` with `durations` on a new object; returns that object.
  std::function<GameObject&(World&, const std::vector<GameObject*>&, std::vector<float>)> make;
};

// The two sequencers spell their list member differently, so the caller passes a pointer to that
// member and `s.*field` reaches it. Everything else about filling them in is shared, including the
// `durations` name.
template <class T, class Field>
GameObject& sequencer(World& w, const std::vector<GameObject*>& list, std::vector<float> durations, Field field) {
  return built(w, "Sequencer", [&](GameObject& g) {
    auto& s = g.add<T>();
    for (GameObject* o : list) (s.*field).emplace_back(o);
    s.durations = std::move(durations);
  });
}

// Made on the first call and kept for the whole run. The order counts: the restart test takes
// entry 1 as the CameraChanger.
const std::vector<SequencerCase>& sequencers() {
  static const std::vector<SequencerCase> cases = {
      {"StartingCutscene",
       [](World& w, const std::vector<GameObject*>& l, std::vector<float> d) -> GameObject& {
         return sequencer<game::StartingCutscene>(w, l, std::move(d), &game::StartingCutscene::cutscenes);
       }},
      {"CameraChanger",
       [](World& w, const std::vector<GameObject*>& l, std::vector<float> d) -> GameObject& {
         return sequencer<game::CameraChanger>(w, l, std::move(d), &game::CameraChanger::cutScenes);
       }},
  };
  return cases;
}

TEST(ShotSequencers, ShowEachShotAloneForItsDurationAndEndAfterTheLast) {
  for (const SequencerCase& c : sequencers()) {
    SCOPED_TRACE(c.name);
    World w;
    const auto list = shots(w, 3);
    // The durations add up to switches at 2, 3 and 7 s, so 1.0, 2.5 and 5.0 fall in the middle of
    // shots 0, 1 and 2. The sample at 12 s shows that the sequence does not begin again.
    c.make(w, list, {2.0f, 1.0f, 4.0f});
    // Sampled in the middle of each shot, and either side of where the whole ends.
    const std::vector<std::pair<double, std::string>> samples = {
        {1.0, "0"}, {2.5, "1"}, {5.0, "2"}, {7.0 - kSlack, "2"}, {7.0 + kSlack, ""}, {12.0, ""}};
    for (const auto& [t, expected] : samples) {
      // The time is absolute, not a length to run, so the samples have to be in ascending order.
      run_to_real(w, t);
      EXPECT_EQ(showing(list), expected) << "at " << t << " s";
    }
  }
}

TEST(ShotSequencers, CountGameTimeSoAPausedGameHoldsTheShot) {
  for (const SequencerCase& c : sequencers()) {
    SCOPED_TRACE(c.name);
    World w;
    const auto list = shots(w, 2);
    c.make(w, list, {1.0f, 1.0f});
    run_to_real(w, 0.5);
    // Half of shot 0 is used up when game time stops. After the 4.5 s pause it still has 0.5 s
    // left, so shot 1 runs from about 5.5 to 6.5 s and the check at 6 s falls in its middle.
    // Counted in real time, both shots would be over by 2 s.
    w.time().set_time_scale(0.0f);
    run_to_real(w, 5.0);
    EXPECT_EQ(showing(list), "0");
    w.time().set_time_scale(1.0f);
    run_to_real(w, 6.0);
    EXPECT_EQ(showing(list), "1");
  }
}

TEST(ShotSequencers, ShotsWithoutADurationAreSkippedRatherThanLeftOn) {
  for (const SequencerCase& c : sequencers()) {
    SCOPED_TRACE(c.name);
    World w;
    const auto list = shots(w, 3);
    c.make(w, list, {1.0f, 1.0f});
    bool third_shown = false;
    // Looks after every step rather than at a few samples, so that even a single frame of the
    // third shot is caught. The two timed shots take 2 s of the 5.
    for (int f = 0; f < 5 * 60; ++f) {
      w.step();
      third_shown = third_shown || list[2]->active_self();
    }
    EXPECT_FALSE(third_shown);
    EXPECT_EQ(showing(list), "");
    EXPECT_EQ(w.log().count("'Sequencer' has 3 shots but 2 durations: the shots without one are skipped"), 1u);
  }
}

TEST(ShotSequencers, CameraChangerStartsOverEachTimeItBecomesActive) {
  World w;
  const auto list = shots(w, 2);
  GameObject& seq = sequencers()[1].make(w, list, {1.0f, 1.0f});
  run_to_real(w, 1.5);
  EXPECT_EQ(showing(list), "1");
  seq.set_active(false);  // the routine stops where it is
  // The stopped routine leaves Shot1 on. It is hidden by hand so that the last check tells only
  // what the restarted routine shows.
  list[1]->set_active(false);
  seq.set_active(true);
  w.step();
  EXPECT_EQ(showing(list), "0");
}

// ---- animator switch ----------------------------------------------------------------------------

TEST(CutSceneHandler, SetsTheTriggerOfTheFirstFlagWhenCreated) {
  // With several flags set only the lowest-numbered one counts: all four give CutScene1, and flags
  // 2 and 4 give CutScene2. With none set no trigger is expected at all.
  struct Case {
    bool f1, f2, f3, f4;
    std::vector<std::string> triggers;
  };
  const std::vector<Case> cases = {
      {false, false, false, false, {}},
      {true, true, true, true, {"CutScene1"}},
      {false, true, false, true, {"CutScene2"}},
      {false, false, true, false, {"CutScene3"}},
      {false, false, false, true, {"CutScene4"}},
  };
  for (const Case& c : cases) {
    World w;
    Animator* anim = nullptr;
    GameObject& g = built(w, "Intro", [&](GameObject& o) {
      anim = &o.add<Animator>();
      auto& h = o.add<game::CutSceneHandler>();
      h.CutScene1 = c.f1;
      h.CutScene2 = c.f2;
      h.CutScene3 = c.f3;
      h.CutScene4 = c.f4;
    });
    // The cases have no names, so the expected trigger labels the failure; the empty list has to
    // be tested for before its first entry is read.
    SCOPED_TRACE(c.triggers.empty() ? "none" : c.triggers[0]);
    EXPECT_EQ(anim->trigger_log(), c.triggers);
    // Switching the object off and on enables its components again. An unchanged log shows that
    // the trigger belongs to creation and not to each activation.
    g.set_active(false);
    g.set_active(true);
    EXPECT_EQ(anim->trigger_log(), c.triggers) << "only when created";
  }
}

// ---- random cut-scene loop ----------------------------------------------------------------------

TEST(CutsceneLoop, ReplaysASingleCutSceneAtEachClipEndInRealTime) {
  World w;
  GameObject& scene = w.create("Scene");
  // Inactive before the counter is added, so the count stays at 0 until the loop itself shows the
  // scene.
  scene.set_active(false);
  auto& shown = scene.add<Activations>();
  game::Cutscenes* loop = nullptr;
  built(w, "Loop", [&](GameObject& g) {
    loop = &g.add<game::Cutscenes>();
    loop->cutscenes.push_back({&scene, make_animation_clip("fly", 2.0f)});
  });
  w.time().set_time_scale(0.0f);  // clip lengths are real time
  // No step has run yet: the first cut-scene is shown while the loop is being created.
  EXPECT_EQ(shown.count, 1);
  // With a 2 s clip the scene comes on at 0, 2, 4 and 6 s. The count can only rise if the scene
  // goes off in between, so 4 also proves that a lone cut-scene is switched off and on again at
  // each clip end.
  run_to_real(w, 6.0 + kSlack);
  EXPECT_EQ(shown.count, 4) << "at 0, 2, 4 and 6 s";
  EXPECT_TRUE(scene.active_self());
  EXPECT_EQ(loop->currentCutsceneID, 0);
}

TEST(CutsceneLoop, ShowsOneDrawnCutSceneAtATime) {
  World w;
  const auto list = shots(w, 3);
  game::Cutscenes* loop = nullptr;
  built(w, "Loop", [&](GameObject& g) {
    loop = &g.add<game::Cutscenes>();
    for (GameObject* s : list) loop->cutscenes.push_back({s, make_animation_clip("c", 0.5f)});
  });
  // Half a minute of half-second clips makes some sixty draws, ample for each of three cut-scenes
  // to come up. The map counts frames, not draws; only its number of keys is checked.
  std::map<int, int> drawn;
  for (int f = 0; f < 60 * 30; ++f) {
    w.step();
    // Compared after each step, so a frame with no cut-scene or with two fails as well. The
    // assertion ends the test at the first mismatch instead of reporting up to 1800 of them.
    ASSERT_EQ(showing(list), std::to_string(loop->currentCutsceneID));
    ++drawn[loop->currentCutsceneID];
  }
  EXPECT_EQ(drawn.size(), 3u) << "every cut-scene comes up";
}

TEST(CutsceneLoop, AnEmptyListOrAMissingClipStopsWithAWarning) {
  World w;
  built(w, "Empty", [](GameObject& g) { g.add<game::Cutscenes>(); });
  // The warning is already there without a step, so the list is examined as the component starts.
  EXPECT_TRUE(w.log().contains("has no cut-scenes to play"));
  GameObject& scene = w.create("Scene");
  built(w, "NoClip", [&](GameObject& g) { g.add<game::Cutscenes>().cutscenes.push_back({&scene, nullptr}); });
  // A loop that tried again each frame would warn up to ten times here; exactly one warning shows
  // that it gave up.
  w.run_frames(10);
  EXPECT_EQ(w.log().count("Cutscenes on 'NoClip': cut-scene 0 has no clip"), 1u);
}

// ---- camera-flight player -----------------------------------------------------------------------

struct Flight {
  GameObject* camera = nullptr;
  GameObject* player = nullptr;
  Image* fade = nullptr;
  game::CutsceneTweener* tweener = nullptr;
};

// `n` shots of `duration`: shot i flies from (10 i, 0, 0) to (10 i, 0, 5), turning a quarter.
Flight flight(World& w, int n, float duration, bool loop, bool random, bool on_camera = false, bool with_fade = false) {
  Flight f;
  f.camera = &w.create("Camera");
  if (with_fade) f.fade = &w.create("Fade").add<Image>();
  std::vector<game::Cutscene> list;
  for (int i = 0; i < n; ++i) {
    GameObject& from = w.create("From" + std::to_string(i));
    from.transform().set_position({10.0f * static_cast<float>(i), 0, 0});
    GameObject& to = w.create("To" + std::to_string(i));
    to.transform().set_position({10.0f * static_cast<float>(i), 0, 5});
    to.transform().set_euler_angles({0, 90, 0});
    list.push_back({&from, &to, duration});
  }
  // Shared by both ways of placing the tweener, so that they differ only in the object that
  // carries it. The shot list is copied into the component.
  const auto fill = [&](GameObject& g) {
    auto& t = g.add<game::CutsceneTweener>();
    t.isLoop = loop;
    t.isRandom = random;
    t.cameraObject = f.camera;
    if (f.fade) t.fadeImage = f.fade;
    t.cutscenes = list;
    f.tweener = &t;
  };
  if (on_camera) {
    // The camera already exists and is active. Switching it off first lets the tweener be filled
    // in completely before it starts, which happens when the camera comes back on.
    f.camera->set_active(false);
    fill(*f.camera);
    f.player = f.camera;
    f.camera->set_active(true);
  } else {
    f.player = &built(w, "Flight", fill);
  }
  return f;
}

TEST(CameraFlight, PlaysItsShotsInOrderThenEndsOrWrapsRound) {
  struct Case {
    const char* name;
    bool loop, on_camera;
    std::vector<int> order;
    // A finished flight switches its object off, but leaves the component enabled. When the player
    // sits on the camera, it disables only itself, because switching off the object would take the
    // camera with it.
    bool object_active, player_enabled;  // after 9.5 s, shots having begun each second
  };
  const std::vector<Case> cases = {
      {"once", false, false, {0, 1, 2, 3}, false, true},
      {"once, on the camera", false, true, {0, 1, 2, 3}, true, false},
      {"looping", true, false, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // An odd scale to start from: the next check shows that beginning a flight puts it back to 1.
    w.time().set_time_scale(0.3f);
    Flight f = flight(w, 4, 1.0f, c.loop, false, c.on_camera);
    EXPECT_FLOAT_EQ(w.time().time_scale(), 1.0f);
    std::vector<int> order{f.tweener->sceneIndex};
    EXPECT_EQ(f.camera->transform().position(), Vector3(0, 0, 0)) << "placed at the first start pose";
    while (w.time().real_time() < 9.5) {
      w.step();
      // Only a change of index is recorded, and only while the player still runs, so whatever the
      // index holds after the end does not count as a shot. Looping, shots begin at 0 to 9 s,
      // which makes the ten entries expected.
      if (f.tweener->is_active_and_enabled() && f.tweener->sceneIndex != order.back()) {
        order.push_back(f.tweener->sceneIndex);
        // A new shot starts from its start pose.
        EXPECT_NEAR(f.camera->transform().position().z, 0.0f, 1e-4f);
      }
      // Half a frame either side of 0.98 s picks a single frame. An even flight would be only at
      // about z = 4.9 there and fail the 0.01 tolerance, so the movement has to slow down towards
      // its end pose.
      if (std::abs(w.time().real_time() - 0.98) < 0.5 / 60.0) {
        EXPECT_NEAR(f.camera->transform().position().z, 5.0f, 0.01f) << "at the end pose as the shot ends";
        EXPECT_NEAR(f.camera->transform().euler_angles().y, 90.0f, 0.5f);
      }
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(f.player->active_self(), c.object_active);
    EXPECT_EQ(f.tweener->enabled(), c.player_enabled);
  }
}

TEST(CameraFlight, RandomStartFavoursShotZeroWhenLoopingAndEndsAtOnceOtherwise) {
  // Three shots: the start is drawn from -1 to 2 and the shot after it shows first. Without
  // looping a draw of 2 ends the flight before any shot; looping, it wraps to shot 0.
  struct Case {
    bool loop;
    std::map<int, double> expected;  // first shot (-1: ended at once) -> share of starts
  };
  // Draws of -1, 0, 1 and 2 lead to shots 0, 1, 2 and past the end. Looping folds the last onto
  // shot 0, which then has two chances in four.
  const std::vector<Case> cases = {
      {false, {{-1, 0.25}, {0, 0.25}, {1, 0.25}, {2, 0.25}}},
      {true, {{0, 0.5}, {1, 0.25}, {2, 0.25}}},
  };
  constexpr int kStarts = 800;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop ? "looping" : "once");
    World w;
    Flight f = flight(w, 3, 1.0f, c.loop, true);
    std::map<int, int> first;
    for (int i = 0; i < kStarts; ++i) {
      // Off and on again starts a new flight with a new draw. If the last one ended at once, the
      // object is already off and the first call changes nothing.
      f.player->set_active(false);
      f.player->set_active(true);
      ++first[f.player->active_self() ? f.tweener->sceneIndex : -1];
    }
    // Checked before the loop below, because indexing the map with a missing shot would add it
    // with a count of 0.
    ASSERT_EQ(first.size(), c.expected.size());
    for (const auto& [shot, share] : c.expected) {
      SCOPED_TRACE("first shot " + std::to_string(shot));
      // A share of 0.25 is 200 of the 800 starts, so counts from 140 to 260 pass; a share of 0.5
      // passes from 340 to 460.
      EXPECT_NEAR(first[shot], share * kStarts, 60.0);  // five standard deviations
    }
  }
}

TEST(CameraFlight, ATenSecondShotFadesInOverTheFirstSecondAndOutOverTheLast) {
  World w;
  Flight f = flight(w, 1, 10.0f, true, false, false, true);
  EXPECT_EQ(f.fade->color, Color(0, 0, 0, 1));
  // Each time comes with the lowest and highest alpha allowed. An out-quad fade leaves (1 - 0.5)
  // squared = 0.25 at 0.5 s, inside 0.1 to 0.4. The only shot loops, so the one at 10 s is the
  // same shot starting over.
  const std::vector<std::pair<double, std::pair<float, float>>> samples = {
      {0.5, {0.1f, 0.4f}},    // fading in (out-quad: a quarter left at half way)
      {1.05, {0.0f, 0.0f}},   // clear
      {5.0, {0.0f, 0.0f}},
      {9.0, {0.0f, 0.05f}},
      {9.5, {0.6f, 0.9f}},    // fading out
      {9.97, {0.95f, 1.0f}},  // black as the shot ends
      {10.5, {0.1f, 0.4f}},   // the next shot fades in again
  };
  for (const auto& [t, range] : samples) {
    run_to_real(w, t);
    EXPECT_GE(f.fade->color.a, range.first) << "at " << t << " s";
    EXPECT_LE(f.fade->color.a, range.second) << "at " << t << " s";
  }
}

TEST(CameraFlight, ADisabledPlayerStopsItsFlightClearsTheFadeAndNeverPicksAnotherShot) {
  World w;
  Flight f = flight(w, 2, 1.0f, true, false, false, true);
  // Half way through the shot the camera is moving and the fade has not settled, so disabling has
  // something to stop and something to clear.
  run_to_real(w, 0.5);
  f.tweener->set_enabled(false);
  const Vector3 held = f.camera->transform().position();
  EXPECT_EQ(f.fade->color, Color(0, 0, 0, 0));
  // Long enough for three more one-second shots, so a tween or a delayed step left running would
  // move the camera, change the index or darken the fade.
  run_to_real(w, 4.0);
  EXPECT_EQ(f.tweener->sceneIndex, 0);
  EXPECT_EQ(f.camera->transform().position(), held);
  EXPECT_EQ(f.fade->color, Color(0, 0, 0, 0)) << "the fade to black never comes";
}

TEST(CameraFlight, NoShotsEndAtOnceLoopingOrNot) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    World w;
    Flight f = flight(w, 0, 1.0f, loop, true);
    EXPECT_FALSE(f.player->active_self());
    // Nothing is checked afterwards: the frames only have to run without tripping over the empty
    // list.
    w.run_frames(3);
  }
}

}  // namespace

namespace {

TEST(CameraFlight, ACopiedRigFliesItsOwnCameraBetweenItsOwnPoses) {
  World w;
  GameObject& rig = built(w, "Rig", [&](GameObject& g) {
    // Camera and poses are children of the rig, so instantiating copies them too, and the copied
    // tweener's references have to lead to the copies rather than back to the original's children.
    GameObject& cam = w.create("Camera", &g);
    GameObject& from = w.create("From", &g);
    GameObject& to = w.create("To", &g);
    to.transform().set_local_position({0, 0, 5});
    auto& tweener = g.add<game::CutsceneTweener>();
    tweener.isLoop = true;
    tweener.cameraObject = &cam;
    tweener.cutscenes.push_back({&from, &to, 1.0f});
  });
  w.step();
  GameObject& copy = w.instantiate(rig, Vector3(100, 0, 0), kIdentityRotation);
  auto* copied = copy.get<game::CutsceneTweener>();
  EXPECT_EQ(copied->cameraObject.get(), copy.find_child("Camera"));
  EXPECT_EQ(copied->cutscenes[0].endingTransform.get(), copy.find_child("To"));
  // Nine tenths of the one-second shot: near the end pose at z = 5, but not yet wrapped round. The
  // x positions, 100 and 0, show that neither camera follows the other rig's poses.
  w.run_for(0.9);
  EXPECT_NEAR(copy.find_child("Camera")->transform().position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(rig.find_child("Camera")->transform().position().x, 0.0f, 1e-3f);
  EXPECT_GT(copy.find_child("Camera")->transform().position().z, 4.0f);
}

}  // namespace
