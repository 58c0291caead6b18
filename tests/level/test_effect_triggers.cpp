/*
 * Drives vehicles through the level's trigger zones, or sets off an explosion, and times what
 * follows. Each test builds a fresh world, with a ground where something has to drive, and steps
 * it until the effect is first seen; that moment, `on`, is the zero for the later checks. An
 * untagged vehicle usually goes first to show that a trigger answers only the player, while the
 * breakable prop and the blast answer to others as well. Some tests change the time scale on
 * purpose, to tell delays counted in game time from those counted in real time.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/level/LevelSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "level/Blast_effect.h"
#include "level/Demo_material.h"
#include "level/Distructable.h"
#include "level/EnvironmentSwitch.h"
#include "level/RingColectingHelp.h"
#include "level/SlowDownTriger.h"
#include "level/TiltHelp.h"
#include "level/bowling_effect.h"
#include "level/explosionForce.h"
#include "level/slowmo_effect.h"

using namespace engine;
using namespace level_test;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Times read by polling are known to a frame; a delayed step lands within one more.
constexpr double kSlack = 2.0 * kFrame + 1e-6;

// For objects a trigger is meant to reveal: they begin inactive, so being active later is the
// trigger's doing.
GameObject& hidden(World& w, const std::string& name) {
  GameObject& o = w.create(name);
  o.set_active(false);
  return o;
}

// ---- timed hints --------------------------------------------------------------------------------

struct HintCase {
  const char* name;
  std::function<void(World&, GameObject& hint)> place;  // a 2 m trigger at the origin
};

// The two hints differ only in their class and in the member that holds the hint object; `place`
// hides that, so the tests below serve both.
const std::vector<HintCase>& hint_cases() {
  static const std::vector<HintCase> cases = {
      {"TiltHelp", [](World& w, GameObject& h) { trigger<game::TiltHelp>(w, "Zone", {0, 1, 0}, [&](auto& t) { t.tiltHelp = &h; }); }},
      {"SlowDownTriger",
       [](World& w, GameObject& h) { trigger<game::SlowDownTriger>(w, "Zone", {0, 1, 0}, [&](auto& t) { t.slowdownText = &h; }); }},
  };
  return cases;
}

TEST(TimedHints, ShowForThreeGameSecondsWhenThePlayerEntersAndIgnoreTraffic) {
  for (const HintCase& c : hint_cases()) {
    SCOPED_TRACE(c.name);
    World w;
    ground(w);
    GameObject& hint = hidden(w, "Hint");
    c.place(w, hint);
    vehicle(w, "Traffic", "Untagged", {-4, 0, 0}, {5, 0, 0});   // in the zone from about 0.5 s
    vehicle(w, "Car", "Player", {-14, 0, 0.5f}, {5, 0, 0});     // from about 2.5 s

    // At 5 m/s the traffic has gone from x = -4 to 3.5 by now, right through the zone, and the
    // player is still at -6.5.
    run_to_real(w, 1.5);
    EXPECT_FALSE(hint.active_self()) << "traffic shows no hint";
    const double on = real_time_when(w, [&] { return hint.active_self(); });
    // The player reaches the zone at about 2.5 s, so a hint seen before 2 s could not be the
    // player's.
    ASSERT_GT(on, 2.0);
    // The time scale stays 1 here, so three game seconds can be measured on the real clock.
    run_to_real(w, on + 3.0 - kSlack);
    EXPECT_TRUE(hint.active_self());
    run_to_real(w, on + 3.0 + kSlack);
    EXPECT_FALSE(hint.active_self());
  }
}

TEST(TimedHints, TheFirstOfTwoOverlappingShowingsHidesTheHint) {
  for (const HintCase& c : hint_cases()) {
    SCOPED_TRACE(c.name);
    World w;
    ground(w);
    GameObject& hint = hidden(w, "Hint");
    c.place(w, hint);
    GameObject& car = vehicle(w, "Car", "Player", {-4, 0, 0}, {5, 0, 0});
    const double on = real_time_when(w, [&] { return hint.active_self(); });
    ASSERT_GT(on, 0.0);
    // Past the zone after 0.6 s; put back in front of it, it enters again.
    run_to_real(w, on + 1.5);
    // From x = -3 the car needs about 0.3 s to reach the zone again, at around on + 1.8. That
    // entry alone would hide the hint at about on + 4.8, but the first entry's delay already does
    // so at on + 3.
    car.transform().set_position({-3.0f, 0.5f, 0.0f});
    run_to_real(w, on + 2.5);
    EXPECT_TRUE(hint.active_self());
    run_to_real(w, on + 3.0 + kSlack);
    EXPECT_FALSE(hint.active_self()) << "the second entry's 3 s do not extend the first";
  }
}

// ---- slow motion --------------------------------------------------------------------------------

// The ring hint lasts 1 s of game time: 5 real seconds at 0.2, less when a slow-motion shot
// entered at the same moment raises the scale to 0.5 after 2 s and to 1 after 3 s
// (0.4 + 0.5 game seconds by then, the last 0.1 at full speed).
TEST(SlowMotion, RingHintLastsOneGameSecondWhateverWritesTheScale) {
  struct Case {
    const char* name;
    bool with_shot;
    double real_length;
  };
  for (const Case& c : {Case{"ring hint alone", false, 5.0}, Case{"with a slow-motion shot", true, 3.1}}) {
    SCOPED_TRACE(c.name);
    World w;
    ground(w);
    GameObject& hint = hidden(w, "RingHint");
    GameObject& side = hidden(w, "SideCamera");
    // Both triggers sit in the same place, so the car enters them in the same step and their
    // delays begin together.
    trigger<game::RingColectingHelp>(w, "Ring", {0, 1, 0}, [&](auto& t) { t.ringCollectHelp = &hint; });
    if (c.with_shot) trigger<game::slowmo_effect>(w, "Slowmo", {0, 1, 0}, [&](auto& t) { t.Side_camera = &side; });
    vehicle(w, "Car", "Player", {-4, 0, 0}, {5, 0, 0});

    const double on = real_time_when(w, [&] { return hint.active_self(); });
    ASSERT_GT(on, 0.0);
    // Holds with and without the shot: both slow the game to 0.2 on entry, whichever of them
    // writes last.
    EXPECT_FLOAT_EQ(w.time().time_scale(), 0.2f);
    run_to_real(w, on + c.real_length - kSlack);
    EXPECT_TRUE(hint.active_self());
    run_to_real(w, on + c.real_length + kSlack);
    EXPECT_FALSE(hint.active_self());
    // Alone, the hint has to bring the scale back from 0.2 itself. With the shot the scale has
    // been 1 since on + 3, and the hint's end must leave it there.
    EXPECT_FLOAT_EQ(w.time().time_scale(), 1.0f);
  }
}

TEST(SlowMotion, ShotRunsInRealTimeAndRestoresFullSpeedWhileThePauseScreenShows) {
  World w;
  ground(w);
  GameObject& side = hidden(w, "SideCamera");
  trigger<game::slowmo_effect>(w, "Slowmo", {0, 1, 0}, [&](auto& t) { t.Side_camera = &side; });
  vehicle(w, "Car", "Player", {-4, 0, 0}, {5, 0, 0});

  const double on = real_time_when(w, [&] { return side.active_self(); });
  ASSERT_GT(on, 0.0);
  EXPECT_FLOAT_EQ(w.time().time_scale(), 0.2f);
  // The pause falls between the shot's steps. At a scale of 0.00001 next to no game time passes,
  // so the changes due at 2 s and 3 s can only come from delays in real time.
  run_to_real(w, on + 1.0);
  w.time().set_time_scale(0.00001f);  // the player pauses
  run_to_real(w, on + 2.0 + kSlack);
  EXPECT_FLOAT_EQ(w.time().time_scale(), 0.5f) << "the later write wins";
  // Paused once more, so that the final 1 is seen to replace a pause and not just the 0.5 of the
  // step before.
  w.time().set_time_scale(0.00001f);
  run_to_real(w, on + 3.0 - kSlack);
  EXPECT_TRUE(side.active_self());
  run_to_real(w, on + 3.0 + kSlack);
  EXPECT_FLOAT_EQ(w.time().time_scale(), 1.0f) << "back to full speed behind the pause screen";
  EXPECT_FALSE(side.active_self());
}

// ---- one-shot effects ---------------------------------------------------------------------------

TEST(OneShotEffects, FireForThePlayerThenRemoveThemselvesInRealTime) {
  struct Case {
    const char* name;
    double life;
  };
  for (const Case& c : {Case{"Blast_effect", 2.5}, Case{"bowling_effect", 3.0}}) {
    SCOPED_TRACE(c.name);
    World w;
    ground(w);
    // Only one of `effect_child` and `sound` gets set, depending on the effect; the checks further
    // down use that to tell which effect they are looking at.
    GameObject* effect_child = nullptr;
    AudioSource* sound = nullptr;
    BoxCollider* own = nullptr;
    GameObject& fx = built(w, "Effect", [&](GameObject& g) {
      own = &g.add<BoxCollider>();
      own->size = Vector3(2.0f);
      own->is_trigger = true;
      g.transform().set_position({0, 1, 0});
      if (std::string(c.name) == "Blast_effect") {
        g.add<game::Blast_effect>();
        effect_child = &w.create("Fire", &g);
        effect_child->set_active(false);
      } else {
        sound = &g.add<AudioSource>();
        // Five seconds outlast the effect's life of 3, so the sound is still playing when the
        // effect is about to go.
        sound->clip = make_clip("pins", 5.0f);
        g.add<game::bowling_effect>();
      }
    });
    // Turns false once the object is destroyed. The plain reference `fx` must not be used after
    // that.
    const Ref<GameObject> alive(&fx);
    vehicle(w, "Traffic", "Untagged", {-4, 0, 0}, {5, 0, 0});
    run_to_real(w, 1.0);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(own->is_trigger) << "traffic sets nothing off";

    // Slowed before the player arrives, so that the 1 checked after the hit has to be written by
    // the effect.
    w.time().set_time_scale(0.5f);
    vehicle(w, "Car", "Player", {-4, 0, 3.0f}, {5, 0, -1.5f});  // in from the side
    const double on = real_time_when(w, [&] {
      return (effect_child && effect_child->active_self()) || (sound && sound->is_playing());
    });
    ASSERT_GT(on, 0.0);
    EXPECT_FLOAT_EQ(w.time().time_scale(), 1.0f);
    if (effect_child) {
      EXPECT_FALSE(own->is_trigger) << "the blast turns solid, so it fires once";
    }
    run_to_real(w, on + c.life - kSlack);
    ASSERT_TRUE(alive);
    if (sound) {
      EXPECT_TRUE(sound->is_playing());
    }
    // Slowed again just before the end. Only about 0.067 s of real time is left, 0.02 s of game
    // time at this scale, while 0.033 s is still due: a delay in game time would come too late.
    // The scale of 1 checked afterwards comes with the removal.
    w.time().set_time_scale(0.3f);
    run_to_real(w, on + c.life + kSlack);
    EXPECT_FALSE(alive);
    EXPECT_FLOAT_EQ(w.time().time_scale(), 1.0f);
  }
}

// ---- explosions ---------------------------------------------------------------------------------

struct Blast {
  AudioSource* sound;
  game::explosionForce* force;
};

// The position and the sound source are in place before `fill` runs, which then sets just the
// members its test cares about.
Blast explode(World& w, const Vector3& at, const std::function<void(game::explosionForce&)>& fill) {
  Blast b{};
  built(w, "Explosion", [&](GameObject& g) {
    g.transform().set_position(at);
    b.sound = &g.add<AudioSource>();
    b.force = &g.add<game::explosionForce>();
    fill(*b.force);
  });
  return b;
}

TEST(Explosion, DrawsItsSoundFromTheSecondClipOnAndCopesWithShortLists) {
  struct Case {
    int clips;
    std::set<std::string> allowed;  // the clips that may play; none: nothing plays
  };
  const std::vector<Case> cases = {
      {0, {}},
      {1, {"boom0"}},                  // a single clip plays rather than a draw past the list
      {2, {"boom1"}},                  // always the second
      {4, {"boom1", "boom2", "boom3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clips) + " clips");
    std::set<std::string> played;
    // Each seed gives a world its own random sequence, so the forty runs are varied but repeat
    // exactly. With three clips to choose from, forty draws leave hardly a chance of missing one.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      WorldOptions options;
      options.seed = seed;
      World w(options);
      Blast b = explode(w, Vector3(0.0f), [&](game::explosionForce& e) {
        for (int i = 0; i < c.clips; ++i) e.explodeSounds.push_back(make_clip("boom" + std::to_string(i), 2.0f));
      });
      w.step();
      if (c.allowed.empty()) {
        EXPECT_FALSE(b.sound->is_playing());
        EXPECT_TRUE(w.log().contains("has no explosion sounds"));
        // With no clips nothing plays, so there is no clip name to read below.
        continue;
      }
      ASSERT_TRUE(b.sound->is_playing());
      played.insert(b.sound->clip->name);
      EXPECT_GE(b.sound->pitch, 0.9f);
      EXPECT_LE(b.sound->pitch, 1.0f);
    }
    // Equal sets check both directions: no clip outside the allowed ones was played, and each
    // allowed one came up at least once.
    EXPECT_EQ(played, c.allowed);
  }
}

TEST(Explosion, PushesTheBodiesInReachAndTellsEverythingItHitAndItsParents) {
  World w;
  ground(w, 0.8f);
  // Car and traffic stand 3 m either side of the blast, so they must be thrown in opposite
  // directions; the third vehicle at 12 m is out of reach and must neither move nor hear anything.
  GameObject& car = vehicle(w, "Car", "Player", {3, 0, 0}, Vector3(0.0f), 0.8f);
  GameObject& traffic = vehicle(w, "Traffic", "Untagged", {-3, 0, 0}, Vector3(0.0f), 0.8f);
  GameObject& far = vehicle(w, "Far", "Untagged", {12, 0, 0}, Vector3(0.0f), 0.8f);
  auto& car_log = car.add<MessageLog>();
  auto& traffic_log = traffic.add<MessageLog>();
  auto& far_log = far.add<MessageLog>();
  // Has no collider of its own, so it can only hear of the blast through the sign, its child.
  GameObject& holder = w.create("SignHolder");
  auto& holder_log = holder.add<MessageLog>();
  GameObject& sign = w.create("Sign", &holder);
  sign.transform().set_position({0, 1, 3});
  sign.add<BoxCollider>();  // no body: it only hears of the blast
  auto& sign_log = sign.add<MessageLog>();
  // Vehicles still settling would have speeds of their own, which the checks after the blast could
  // not tell from its push.
  w.run_for(0.5);  // everything at rest on the ground

  Blast b = explode(w, {0, 0.5f, 0}, [](game::explosionForce& e) {
    e.power = 3000.0f;
    e.isPlayerFired = true;
    e.waitTime = 2.0f;
    e.myrotation = {0, 90, 0};
  });
  const Ref<GameObject> blast(&b.force->game_object());
  w.step();
  EXPECT_NEAR(b.force->transform().euler_angles().y, 90.0f, 1e-3f);
  w.run_for(0.1);
  EXPECT_GT(car.get<Rigidbody>()->velocity.x, 1.0f);
  EXPECT_GT(car.get<Rigidbody>()->velocity.y, 0.5f) << "lifted";
  EXPECT_LT(traffic.get<Rigidbody>()->velocity.x, -1.0f);
  EXPECT_GT(traffic.get<Rigidbody>()->velocity.y, 0.5f);

  // With the step and the 0.1 s above this makes about 1.8 s of the 2 s `waitTime`; the 0.3 s
  // after it carries the time past the end.
  w.run_for(1.7);
  EXPECT_TRUE(blast);
  w.run_for(0.3);
  EXPECT_FALSE(blast) << "gone waitTime after it started";

  w.run_for(4.0);
  for (GameObject* o : {&car, &traffic}) {
    SCOPED_TRACE(o->name());
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.05f) << "landed";
    EXPECT_GT(std::abs(o->transform().position().x), 4.0f) << "thrown away from the blast";
  }
  EXPECT_NEAR(far.transform().position().x, 12.0f, 1e-3f);
  EXPECT_EQ(sign.transform().position(), Vector3(0, 1, 3));

  const std::vector<std::string> both{"Damage", "HasPlayerFiredGrenade"};
  for (MessageLog* log : {&car_log, &traffic_log, &sign_log, &holder_log}) {
    SCOPED_TRACE(log->game_object().name());
    // Exactly these two messages in this order: one object hearing the same blast twice would
    // fail. The assertion also guards the two indexed reads that follow.
    ASSERT_EQ(log->names(), both);
    // Casting by value throws unless the payload is exactly a float, so the type sent with the
    // message is checked along with the number.
    EXPECT_EQ(std::any_cast<float>(log->heard[0].second), 150.0f);
    EXPECT_TRUE(std::any_cast<bool>(log->heard[1].second));
  }
  EXPECT_TRUE(far_log.heard.empty());
}

// ---- breakable props and scenery swaps ----------------------------------------------------------

TEST(BreakableProp, FallsApartForWhateverDrivesIntoIt) {
  for (const char* tag : {"Player", "Untagged"}) {
    SCOPED_TRACE(tag);
    World w;
    ground(w);
    std::vector<GameObject*> pieces;
    built(w, "Sign", [&](GameObject& g) {
      auto& zone = g.add<BoxCollider>();  // from the ground to 1.5 m, below the pieces
      zone.is_trigger = true;
      zone.center = {0, 0.75f, 0};
      zone.size = {2, 1.5f, 2};
      const auto piece = [&](const char* name, const Vector3& at, const Vector3& size) {
        GameObject& p = w.create(name, &g);
        p.transform().set_local_position(at);
        p.add<BoxCollider>().size = size;
        // Kinematic bodies are not moved by gravity, which holds the pieces up until the prop
        // releases them.
        p.add<Rigidbody>().is_kinematic = true;
        pieces.push_back(&p);
      };
      // The board spans 2.0 to 2.5 m and the top 2.5 to 3.0 m, both clear of the zone's upper edge
      // at 1.5 m. The vehicle therefore sets the prop off by entering the zone, not by knocking
      // the pieces down.
      piece("Board", {0, 2.25f, 0}, {2, 0.5f, 0.5f});
      piece("Top", {0, 2.75f, 0}, {0.5f, 0.5f, 0.5f});
      g.add<game::Distructable>();
    });
    w.run_for(0.5);
    for (GameObject* p : pieces) EXPECT_GT(p->transform().position().y, 2.0f) << "held up until hit";

    vehicle(w, "Vehicle", tag, {-6, 0, 0}, {10, 0, 0});
    // The zone is reached after about half a second; the rest is for the pieces to fall and come
    // to rest.
    w.run_for(5.0);
    for (GameObject* p : pieces) {
      SCOPED_TRACE(p->name());
      EXPECT_FALSE(p->get<Rigidbody>()->is_kinematic);
      EXPECT_LT(p->transform().position().y, 1.0f) << "fallen onto the ground";
      EXPECT_LT(glm::length(p->get<Rigidbody>()->velocity), 0.5f) << "and come to rest";
    }
  }
}

TEST(SceneryTriggers, SwapScenesForThePlayerOnly) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject& off, GameObject& on)> place;
  };
  // `off` goes into the member whose object must disappear and `on` into the one that must appear.
  // The two classes differ here only in their member names.
  const std::vector<Case> cases = {
      {"EnvironmentSwitch",
       [](World& w, GameObject& off, GameObject& on) {
         trigger<game::EnvironmentSwitch>(w, "Switch", {0, 1, 0}, [&](auto& t) {
           t.city = &off;
           t.Airport = &on;
         });
       }},
      {"Demo_material",
       [](World& w, GameObject& off, GameObject& on) {
         trigger<game::Demo_material>(w, "Switch", {0, 1, 0}, [&](auto& t) {
           t.Ramp1 = &off;
           t.Ramp2 = &on;
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    ground(w);
    GameObject& before = w.create("Before");
    GameObject& after = hidden(w, "After");
    c.place(w, before, after);
    vehicle(w, "Traffic", "Untagged", {-4, 0, 0}, {5, 0, 0});
    // In 1.5 s at 5 m/s the vehicle covers 7.5 m, from x = -4 to 3.5, and so has crossed the whole
    // zone.
    w.run_for(1.5);
    EXPECT_TRUE(before.active_self());
    EXPECT_FALSE(after.active_self());
    vehicle(w, "Car", "Player", {-4, 0, 0}, {5, 0, 0});
    w.run_for(1.5);
    EXPECT_FALSE(before.active_self());
    EXPECT_TRUE(after.active_self());
  }
}

}  // namespace
