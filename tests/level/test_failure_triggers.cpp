// Hazards and traffic that fail the level, the delayed and water fails, the dropped box, the
// aeroplane's wreck swap and crash check, and the pedestrian: on the gameplay fixture, the
// level's vehicles entering the triggers through the physics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/LevelOnFixture.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "level/AirplaneCollisionForce_Detector.h"
#include "level/AirportLevelFail.h"
#include "level/BoxFallTrigger.h"
#include "level/CharacterAnimScript.h"
#include "level/LevelFailCrash.h"
#include "level/LevelFailTrigger.h"
#include "level/WaterHitTriger.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/AeroplaneFollowCamera.h"
#include "platform/vehicles/ConstantRotation.h"
#include "platform/vehicles/VirtualAxes.h"
#include "platform/vehicles/WaypointMover.h"

namespace level_test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Hazards : public OnFixture {};

TEST_F(Hazards, AnyBodySwitchesTheCarCameraOffOnlyThePlayerFails) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  ASSERT_TRUE(shown(g.RCamera));
  const Vector3 at = player().transform().position() + Vector3(0.0f, 0.0f, 30.0f);
  volume<game::LevelFailTrigger>("Hazard", at);
  // Starts 6 m short of the hazard, between it and the player, and gets there in under a second.
  // The player stays put, so the first contact is the crate's alone.
  vehicle(world, "Crate", "Untagged", at + Vector3(0.0f, 0.0f, -6.0f), {0.0f, 0.0f, 8.0f});
  ASSERT_TRUE(world.run_until([&] { return world.log().count("collided") == 1; }, 3.0));
  EXPECT_FALSE(shown(g.RCamera));
  EXPECT_FALSE(g.level_complete_or_fail_event) << "only the player fails the level";

  // Taken after the crate's contact, so the difference checked below belongs to the player's hit
  // only.
  const int vibrations = world.device().vibrations();
  drive(20.0f);
  // Stops in the very step that logs the second contact, so the failure checked next cannot have
  // come from a later, delayed step.
  ASSERT_TRUE(world.run_until([&] { return world.log().count("collided") == 2; }, 3.0));
  EXPECT_TRUE(failed()) << "in the step of the contact";
  EXPECT_EQ(world.device().vibrations(), vibrations + 2) << "the trigger's and the fail dialog's";
}

TEST_F(Hazards, WithoutACarCameraTheErrorIsHandledAndThePlayerStillFails) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  // Leaves the handler with a camera reference that leads nowhere, which the trigger runs into
  // when it tries to switch the camera off. The error must be logged once and must not keep the
  // fail from following.
  world.destroy_immediate(*g.RCamera);
  over_player<game::LevelFailTrigger>("Hazard");
  physics_steps(2);
  EXPECT_EQ(world.log().count("ERROR Handled"), 1u);
  EXPECT_TRUE(failed());
}

TEST_F(Hazards, TrafficThatHitThePlayerStandsAndMovesFourRealSecondsAfterALeave) {
  // Transformation mode keeps the vehicle in play after a failure.
  playing({4, "no", 3});
  GameObject& car = player();
  const Vector3 p = car.transform().position();
  platform::WaypointMover* mover = nullptr;
  std::vector<platform::ConstantRotation*> spins;
  game::LevelFailTrigger& hit = volume<game::LevelFailTrigger>("Traffic", p + Vector3(0.0f, 0.0f, 20.0f), [&](auto& t) {
    t.traffic = true;
    GameObject& o = t.game_object();
    // The type of `t` is deduced, so the compiler needs the word `template` here to read the angle
    // bracket as the start of a type argument.
    mover = &o.template add<platform::WaypointMover>();
    // The path runs from 20 m ahead of the player to 20 m behind, straight through the place where
    // it stands.
    mover->points = {p + Vector3(0.0f, 0.0f, 20.0f), p + Vector3(0.0f, 0.0f, -20.0f)};
    mover->speed = 10.0f;
    mover->start_on_enable = true;
    // The wheels are four separate members, so an array of pointers to them lets the loop make and
    // assign each in turn.
    engine::Ref<GameObject>* wheels[] = {&t.wheel1, &t.wheel2, &t.wheel3, &t.wheel4};
    for (int i = 0; i < 4; ++i) {
      GameObject& w = world.create("Wheel " + std::to_string(i), &o);
      spins.push_back(&w.add<platform::ConstantRotation>());
      *wheels[i] = &w;
    }
  });
  ASSERT_TRUE(world.run_until([&] { return failed(); }, 5.0)) << "the traffic vehicle drives into the player";
  // The hit pauses the vehicle rather than ending its route, so it can go on along the same path
  // later.
  EXPECT_EQ(mover->state(), platform::WaypointMover::State::Paused);
  for (auto* s : spins) EXPECT_FALSE(s->enabled());

  // Moving the car 30 m aside takes it out of the trigger; the contact ends, and that is what
  // starts the four-second wait.
  car.transform().set_position(p + Vector3(30.0f, 0.0f, 0.0f));
  const double left = world.time().real_time();
  // Real time is read directly, because the wait must not depend on the game's time scale. The
  // checks at 3.9 and 4.2 s bracket the 4 s and leave room for the steps in which the leave is
  // noticed.
  world.run_until([&] { return world.time().real_time() >= left + 3.9; }, 10.0);
  EXPECT_EQ(mover->state(), platform::WaypointMover::State::Paused);
  world.run_until([&] { return world.time().real_time() >= left + 4.2; }, 10.0);
  EXPECT_EQ(mover->state(), platform::WaypointMover::State::Moving) << "4 s of real time after the player left";
  for (auto* s : spins) EXPECT_TRUE(s->enabled());
  EXPECT_TRUE(hit.traffic);
}

TEST_F(Hazards, DelayedCrashAndWaterFailThreeGameSecondsLater) {
  for (const bool water : {false, true}) {
    Gameplay_Script_Handler& g = playing({0, "no", 4});
    platform::AeroplaneFollowCamera& cam = *g.planecam;
    // Gives the camera something to follow, so that following nothing after the water hit is a
    // real change.
    cam.target = &player();
    if (water)
      over_player<game::WaterHitTriger>("Water", [&](auto& w) { w.camPlane = &cam.game_object(); });
    else
      built(world, "Crash", [](GameObject& o) { o.add<game::LevelFailCrash>(); });
    physics_steps(2);
    if (water) {
      EXPECT_EQ(cam.followed(), nullptr) << "the camera lets go at once";
    }
    // At half speed 5.6 s of running is 2.8 s of game time, just short of the three seconds; 0.8 s
    // more makes 3.2. A delay in real time would have failed the level before the first check.
    world.time().set_time_scale(0.5f);
    world.run_for(5.6);
    EXPECT_FALSE(failed()) << "game time: 2.8 s so far";
    world.run_for(0.8);
    EXPECT_TRUE(failed()) << (water ? "water" : "crash");
    // Leaves the failed level for the menu, so that the second pass opens its level afresh instead
    // of inheriting the first one's failure.
    world.scenes().load(gameplay_test::kMenuScene);
    world.step();
  }
}

// A box with a trigger shell a little larger than itself, dropped onto a road: every touch of
// the road starts its own fail.
TEST_F(Hazards, ABoxBouncingOnTheRoadFailsOnceForEveryTouch) {
  playing({0, "no", 4});
  built(world, "OutcomeReset", [](GameObject& o) { o.add<OutcomeReset>(); });
  GameObject& road = world.create("Road");
  road.set_tag("Road");
  // A hundred metres to the side, so that the box and its road do not mix with the level's own
  // objects.
  road.transform().set_position({-100.0f, 0.0f, 0.0f});
  road.add<engine::BoxCollider>().size = {20.0f, 1.0f, 20.0f};
  std::vector<double> touches;
  // Notes the game time of each touch independently of the component under test, so the expected
  // fail times come from what the physics really did.
  struct Touches : engine::Behaviour<Touches> {
    std::vector<double>* at = nullptr;
    void on_trigger_enter(engine::Collider& other) override {
      if (other.game_object().compare_tag("Road")) at->push_back(world().time().game_time());
    }
  };
  built(world, "Box", [&](GameObject& box) {
    box.transform().set_position({-100.0f, 4.0f, 0.0f});
    auto& solid = box.add<engine::BoxCollider>();
    solid.material = {.bounciness = 0.6f};
    // Without rotation the box lands flat and bounces straight up, which keeps the number of
    // touches predictable.
    box.add<engine::Rigidbody>().freeze_rotation = true;
    // The trigger is a child and moves with the box. A new touch needs a bounce that lifts this
    // larger shell clear of the road; smaller hops leave it overlapping and start nothing.
    GameObject& shell = world.create("Shell", &box);
    auto& trigger = shell.add<engine::BoxCollider>();
    trigger.is_trigger = true;
    trigger.size = Vector3(1.6f);
    shell.add<game::BoxFallTrigger>();
    shell.add<Touches>().at = &touches;
  });
  ASSERT_TRUE(world.run_until([&] { return touches.size() == 3; }, 5.0)) << "it lands and bounces twice";
  // All three touches fall within 3 s of the first, so no fail is due yet and three delays are
  // running side by side.
  EXPECT_EQ(event_count(failed_event(4)), 0u) << "3 s after the first touch";
  world.run_until([&] { return world.time().game_time() >= touches[0] + 3.05; }, 10.0);
  EXPECT_EQ(event_count(failed_event(4)), 1u);
  // Counted from the last touch, whose delay is the last to finish, so all three fails must be in
  // by now.
  world.run_until([&] { return world.time().game_time() >= touches.back() + 3.05; }, 10.0);
  EXPECT_EQ(touches.size(), 3u) << "then it rests";
  EXPECT_EQ(event_count(failed_event(4)), 3u) << "three delays, three fail calls";
}

TEST_F(Hazards, APedestrianHitTwiceFailsOnceWhenItGoes) {
  playing({0, "no", 4});
  built(world, "OutcomeReset", [](GameObject& o) { o.add<OutcomeReset>(); });
  game::CharacterAnimScript& walker = volume<game::CharacterAnimScript>("Walker", {-100.0f, 1.0f, 0.0f}, [](auto& c) {
    GameObject& o = c.game_object();
    o.set_tag("Passenger");
    o.template add<engine::Animation>().add_clip(engine::make_animation_clip("death", 1.0f));
  });
  engine::Ref<GameObject> pedestrian(&walker.game_object());
  const int cues = effects().play_count();
  // One complete hit: the walker is put on the player, given two steps for the contact, then taken
  // away again for two more, so that the next call counts as a new entry.
  const auto hit = [&] {
    walker.transform().set_position(player().transform().position());
    physics_steps(2);
    walker.transform().set_position({-100.0f, 1.0f, 0.0f});
    physics_steps(2);
  };
  const double t0 = world.time().game_time();
  hit();
  // Puts the second hit about a second after the first, while the first hit's delay is still
  // running.
  run_game(1.0);
  hit();
  EXPECT_EQ(pedestrian->get<engine::Animation>()->play_log(), (std::vector<std::string>{"death", "death"}));
  EXPECT_EQ(effects().play_count(), cues + 2);
  EXPECT_EQ(last_cue(), "deathsound");
  // Runs up to 2.6 s after the first hit, whatever the hits themselves took. The first fail has
  // come by then; the second would be due about a second later.
  run_game(2.6 - (world.time().game_time() - t0));
  EXPECT_EQ(event_count(failed_event(4)), 1u);
  world.step();
  EXPECT_FALSE(pedestrian) << "removed with its first fail";
  // Goes well past the time of the second fail, so that one still pending would show up as a
  // second event.
  run_game(1.5);
  EXPECT_EQ(event_count(failed_event(4)), 1u) << "the second delay went with it";
}

// Shared ground for the crash tests. `detector` has to be called first: it frees the plane's body
// to move and makes the `particles` object that the tests look at.
class Aeroplane : public OnFixture {
 protected:
  // Level 7's aeroplane, released from the ground, with a crash detector.
  game::AirplaneCollisionForce_Detector& detector(float limit) {
    GameObject& plane = player();
    body(plane).is_kinematic = false;
    particles = &world.create("speedparticles");
    auto& d = plane.add<game::AirplaneCollisionForce_Detector>();
    d.collisionForceLimit = limit;
    d.speedparticles = particles;
    return d;
  }
  // Holds the plane at a speed along z, every physics step, until it meets something.
  struct Hold : engine::Behaviour<Hold> {
    float speed = 0.0f;
    bool met = false;
    void on_physics_step() override {
      // Written again before each physics step, so nothing can slow the plane on its way and it
      // arrives at the speed asked for. After the wall it lets go and leaves the plane to the
      // physics.
      if (!met) game_object().get<engine::Rigidbody>()->velocity = Vector3(0.0f, 0.0f, speed);
    }
    void on_collision_enter(const engine::Collision& c) override {
      // Compared by name, so that touching the ground or anything else does not pass for the wall.
      if (c.game_object && c.game_object->name() == "Wall") met = true;
    }
  };
  // A solid wall ahead of the plane, which it reaches at `speed`.
  bool fly_into_wall(float speed) {
    GameObject& plane = player();
    GameObject& wall = world.create("Wall");
    wall.transform().set_position(plane.transform().position() + Vector3(0.0f, 0.0f, 40.0f));
    wall.add<engine::BoxCollider>().size = {40.0f, 20.0f, 2.0f};
    Hold& hold = plane.add<Hold>();
    hold.speed = speed;
    // Either sign will do: a crash switches the plane off, so the wait must not depend on `met`
    // alone.
    return world.run_until([&] { return hold.met || !plane.active_self(); }, 5.0);
  }
  GameObject* particles = nullptr;
};

// The speed is given squared, as the detector measures it; the test takes the root to get the
// flying speed, about 37.4 for 1400.
struct CrashCase {
  float limit;
  float squared_speed;
  bool crashes;
  bool speed_effect;
};

class Crash : public Aeroplane, public ::testing::WithParamInterface<CrashCase> {};

// The contact's squared speed, capped at 1500, against the limit: 1400 crashes a limit of 1200,
// 1100 does not, and nothing crashes a limit of 1500; the speed effect shows above 1500 only.
TEST_P(Crash, TheContactsSquaredSpeedCappedAt1500AgainstTheLimit) {
  const CrashCase c = GetParam();
  Gameplay_Script_Handler& g = playing({0, "no", 7});
  // The wreck starts hidden, so finding it shown later proves the swap.
  g.dummyPlane->set_active(false);
  built(world, "AirportLevelFail", [](GameObject& o) { o.add<game::AirportLevelFail>(); });
  GameObject& plane = player();
  game::AirplaneCollisionForce_Detector& d = detector(c.limit);
  ASSERT_TRUE(fly_into_wall(std::sqrt(c.squared_speed))) << "the plane meets the wall";
  EXPECT_EQ(particles->active_self(), c.speed_effect);
  EXPECT_LE(d.currentForceLimit, 1500.0f);
  // The failure and the swap are read one step after the contact, the speed effect before it.
  world.step();
  EXPECT_EQ(failed(), c.crashes);
  EXPECT_EQ(plane.active_self(), !c.crashes) << "the detector's object goes with the crash";
  EXPECT_EQ(shown(g.dummyPlane), c.crashes) << "the wreck swap";
  auto& axes = platform::VirtualAxes::of(world);
  // A crash takes away the four steering axes but leaves the throttle registered, so the two
  // groups are checked separately.
  for (const char* axis : {"Vertical", "Horizontal", "Mouse Y", "Mouse X"})
    EXPECT_EQ(axes.is_registered(axis), !c.crashes) << axis;
  EXPECT_TRUE(axes.is_registered("Throttle"));
  EXPECT_EQ(plane.get<platform::AeroplaneController>()->immobilized(), c.crashes);
}

// The last two cases sit on the edge: 2500 is capped to 1500, which does not exceed a limit of
// 1500 but does exceed 1499. The speed effect goes by the speed before the cap, so it shows in
// both.
INSTANTIATE_TEST_SUITE_P(Limits, Crash,
                         ::testing::Values(CrashCase{1200.0f, 1400.0f, true, false},
                                           CrashCase{1200.0f, 1100.0f, false, false},
                                           CrashCase{1500.0f, 2500.0f, false, true},
                                           CrashCase{1499.0f, 2500.0f, true, true}));

TEST_F(Aeroplane, SpeedIsMeasuredEveryStepAndCappedAt1500) {
  playing({0, "no", 7});
  game::AirplaneCollisionForce_Detector& d = detector(1200.0f);
  // The squares are 400, 2025 and 900. The middle one is capped at 1500 and turns the effect on;
  // the slower speed after it shows that both the measure and the effect come back down.
  for (const float v : {20.0f, 45.0f, 30.0f}) {
    body(player()).velocity = Vector3(0.0f, 0.0f, v);
    physics_steps(1);
    // Five per cent of the square allows for the little speed the plane may lose within the step.
    EXPECT_NEAR(d.currentForceLimit, std::min(v * v, 1500.0f), 0.05f * v * v) << v;
    EXPECT_EQ(particles->active_self(), v * v > 1500.0f) << v;
  }
}

TEST_F(Aeroplane, ACrashWithoutAWreckSwapIsLoggedAndStillFails) {
  playing({0, "no", 7});
  GameObject& plane = player();
  detector(1200.0f);
  // 40 squared is 1600, capped to 1500 and still over the limit of 1200, so this is a crash.
  ASSERT_TRUE(fly_into_wall(40.0f));
  EXPECT_EQ(world.log().count("Aeroplane 'VehicleNo[0]' crashed in a level without a wreck swap (AirportLevelFail): "
                              "failing without it"),
            1u);
  EXPECT_TRUE(failed());
  EXPECT_FALSE(plane.active_self());
}

TEST_F(Aeroplane, ThePropellerSwapsInTheWreckAndFailsFiveGameSecondsLater) {
  Gameplay_Script_Handler& g = playing({0, "no", 7});
  g.dummyPlane->set_active(false);
  g.realPlane->set_active(true);
  // A position and heading unlike the defaults, so that the wreck can only match by copying them.
  g.realPlane->transform().set_position({3.0f, 10.0f, 7.0f});
  g.realPlane->transform().set_euler_angles({0.0f, 45.0f, 0.0f});
  // The object's name matters: under another name, as in the test after this one, the same
  // component ignores contacts.
  game::AirportLevelFail& propeller = over_player<game::AirportLevelFail>("AircraftPropeller");
  const int cues = effects().play_count();
  physics_steps(2);
  EXPECT_EQ(game::AirportLevelFail::alf.get(), &propeller);
  EXPECT_EQ(world.log().count("AircraftPropeller"), 1u);
  EXPECT_EQ(effects().play_count(), cues + 1);
  EXPECT_EQ(last_cue(), "blastsound");
  EXPECT_TRUE(g.dummyPlane->active_self());
  EXPECT_FALSE(g.realPlane->active_self());
  // The wreck appears at the plane's place but 3 m higher: 10 becomes 13.
  EXPECT_EQ(g.dummyPlane->transform().position(), Vector3(3.0f, 13.0f, 7.0f));
  // For unit quaternions a dot product of 1 means the same rotation, so the wreck keeps the 45
  // degree heading.
  EXPECT_NEAR(glm::dot(g.dummyPlane->transform().rotation(), g.realPlane->transform().rotation()), 1.0f, 1e-5f);
  run_game(4.9);
  EXPECT_FALSE(failed());
  run_game(0.2);
  EXPECT_TRUE(failed());
}

TEST_F(Aeroplane, OnAnyOtherObjectTheWreckSwapDoesNotReactToContacts) {
  Gameplay_Script_Handler& g = playing({0, "no", 7});
  g.dummyPlane->set_active(false);
  over_player<game::AirportLevelFail>("Hangar");
  physics_steps(2);
  // Longer than the five seconds the propeller's fail takes, so a delay started by mistake would
  // have run out.
  run_game(5.5);
  EXPECT_FALSE(shown(g.dummyPlane));
  EXPECT_FALSE(failed());
}

}  // namespace
}  // namespace level_test
