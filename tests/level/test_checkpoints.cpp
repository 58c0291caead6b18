// Checkpoint rings and their count, collectable and passed markers, respawn points and the
// out-of-play volume with its revive, and the direction arrow: on the gameplay fixture, with the
// level's own vehicle entering the volumes through the physics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelOnFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "level/ArrowLookAt.h"
#include "level/CheckPoint.h"
#include "level/CheckPointDestroy.h"
#include "level/CheckPoint_Respawn.h"
#include "level/GetCheckPoint.h"
#include "level/RingCollisionEnabler.h"
#include "level/TotalCheckPoints.h"

namespace level_test {
namespace {

using gameplay_test::Way;

// Puts a volume over the player's vehicle and lets one physics step find the contact.
void move_over(GameObject& volume, GameObject& vehicle) { volume.transform().set_position(vehicle.transform().position()); }

// Pairs the mode, flag and level that playing starts with whether completing the rings there opens
// the final spot.
struct RingCase {
  Way way;
  bool opens;
};

class Rings : public OnFixture, public ::testing::WithParamInterface<RingCase> {};

// The rings count in every level and vanish when passed; only level 5 and challenge 3 open
// the final spot, on the pass that makes the count equal to the holder's children.
TEST_P(Rings, CountAndOpenTheFinalSpotOnTheLastRing) {
  // The log check below looks for the text "6", so a new count needs a new text there.
  constexpr int kRings = 6;
  Gameplay_Script_Handler& g = playing(GetParam().way);
  // Starts closed in both parts, the trigger box disabled and the child inactive; open below asks
  // for both.
  GameObject& spot = built(world, "parking", [this](GameObject& o) {
    o.transform().set_position({50.0f, 0.0f, 50.0f});
    auto& box = o.add<engine::BoxCollider>();
    box.is_trigger = true;
    box.set_enabled(false);
    world.create("Spot", &o).set_active(false);
  });
  // A Ref tests false once its object is destroyed, which is how the loop sees a passed ring go; a
  // plain pointer could not tell.
  std::vector<engine::Ref<GameObject>> rings;
  // The counter is added before its rings, which works because built holds its hooks back until
  // the six children exist.
  GameObject& holder = built(world, "Rings", [&](GameObject& h) {
    h.add<game::TotalCheckPoints>();
    for (int i = 0; i < kRings + 1; ++i) {
      // The seventh ring stands outside the holder: it counts but is not one of the total.
      GameObject& ring = world.create("Ring " + std::to_string(i), i < kRings ? &h : nullptr);
      ring.transform().set_position({-60.0f, 1.0f, 20.0f * static_cast<float>(i)});
      auto& box = ring.add<engine::BoxCollider>();
      box.size = Vector3(4.0f);
      box.is_trigger = true;
      ring.add<game::RingCollisionEnabler>().parking = &spot;
      rings.emplace_back(&ring);
    }
  });
  ASSERT_EQ(game::TotalCheckPoints::TCP.get(), holder.get<game::TotalCheckPoints>());
  EXPECT_EQ(game::TotalCheckPoints::TCP->totalchecks, kRings);
  EXPECT_EQ(world.log().count("6"), 1u) << "the count is logged";

  const auto open = [&] { return spot.get<engine::BoxCollider>()->enabled() && spot.child(0)->active_self(); };
  for (int i = 0; i < kRings; ++i) {
    move_over(*rings[static_cast<std::size_t>(i)], player());
    // The physics steps find the contact, and the full step gives the ring's removal a frame to
    // take effect before the Ref is tested.
    physics_steps(2);
    world.step();
    EXPECT_EQ(g.checkPointCounter, i + 1);
    EXPECT_FALSE(rings[static_cast<std::size_t>(i)]) << "ring " << i << " is removed when passed";
    if (i + 1 < kRings) EXPECT_FALSE(open()) << "ring " << i;
  }
  EXPECT_EQ(open(), GetParam().opens);

  // Closed again by hand, the spot stays closed on a pass beyond the total.
  spot.get<engine::BoxCollider>()->set_enabled(false);
  spot.child(0)->set_active(false);
  // This pass makes the count 7 against a total of 6. A check for at least 6 would open the spot
  // again; a check for exactly 6 leaves it closed.
  move_over(*rings.back(), player());
  physics_steps(2);
  world.step();
  EXPECT_EQ(g.checkPointCounter, kRings + 1);
  EXPECT_FALSE(open());
}

// The false rows are near misses of the true ones: level 4 beside 5, challenge 4 beside 3, and the
// same 3 in another mode.
INSTANTIATE_TEST_SUITE_P(Levels, Rings,
                         ::testing::Values(RingCase{{0, "no", 5}, true}, RingCase{{3, "yes", 3}, true},
                                           RingCase{{0, "no", 4}, false}, RingCase{{3, "yes", 4}, false},
                                           RingCase{{2, "no", 3}, false}));

class Checkpoints : public OnFixture {};

TEST_F(Checkpoints, AMarkerIgnoresOtherBodiesAndIsCollectedOnceByThePlayer) {
  playing({0, "no", 4});
  engine::AudioSource& pickup = world.create("PickUp").add<engine::AudioSource>();
  const Vector3 at = player().transform().position() + Vector3(0.0f, 0.0f, 30.0f);
  engine::Ref<game::CheckPoint> marker(&volume<game::CheckPoint>("Marker", at));
  // Starts 10 m before the marker at 10 m/s, so after the 2 s run it is about 10 m beyond and has
  // crossed the whole volume.
  GameObject& crate = vehicle(world, "Crate", "Untagged", at + Vector3(0.0f, 0.0f, -10.0f), {0.0f, 0.0f, 10.0f});
  world.run_for(2.0);
  ASSERT_GT(crate.transform().position().z, at.z) << "the crate slid through the marker";
  ASSERT_TRUE(marker) << "other bodies leave it in place";
  EXPECT_EQ(pickup.play_count(), 0);

  move_over(marker->game_object(), player());
  physics_steps(2);
  world.step();
  EXPECT_EQ(pickup.play_count(), 1);
  EXPECT_FALSE(marker) << "collected markers are removed";
  EXPECT_EQ(Gameplay_Script_Handler::gsh->checkPointCounter, 0) << "a marker changes no counter";
}

TEST_F(Checkpoints, AMarkerWithoutThePickUpObjectLogsOnceAndIsStillCollected) {
  playing({0, "no", 4});
  const std::string line = "No object named 'PickUp' with a sound source: pickup sounds are skipped";
  std::vector<engine::Ref<game::CheckPoint>> markers;
  // Two markers and one line: the missing sound is reported once for the world, not once for each
  // pickup.
  for (int i = 0; i < 2; ++i) {
    markers.emplace_back(&over_player<game::CheckPoint>("Marker " + std::to_string(i)));
    physics_steps(2);
    world.step();
  }
  EXPECT_FALSE(markers[0]);
  EXPECT_FALSE(markers[1]);
  EXPECT_EQ(world.log().count(line), 1u);
}

TEST_F(Checkpoints, APassedMarkerDingsAndGoes) {
  playing({0, "no", 4});
  engine::AudioSource& ding = world.create("ding").add<engine::AudioSource>();
  engine::Ref<game::CheckPointDestroy> marker(
      &over_player<game::CheckPointDestroy>("Passed", [&](auto& m) { m.ding = &ding; }));
  physics_steps(2);
  world.step();
  EXPECT_EQ(ding.play_count(), 1);
  EXPECT_FALSE(marker);
}

class Respawn : public OnFixture {
 protected:
  // The start point stands under a shifted, turned parent, so its local pose is not its world pose.
  GameObject& start_point() {
    // The local position (5, 2, -20) turned a quarter about Y is (-20, 2, -5), and with the
    // parent's 100 along x the start stands at (80, 2, -5) in the world. The two poses are far
    // enough apart for a test to tell which one was used.
    GameObject& parent = world.create("StartHolder");
    parent.transform().set_position({100.0f, 0.0f, 0.0f});
    parent.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    GameObject& start = world.create("Start", &parent);
    // The volumes find the start by this tag; the tests make it before them so that the lookup
    // succeeds.
    start.set_tag("StartPoint");
    start.transform().set_local_position({5.0f, 2.0f, -20.0f});
    start.transform().set_local_euler_angles({0.0f, 30.0f, 0.0f});
    return start;
  }
  game::CheckPoint_Respawn& out_of_play_ahead() {
    // With 8 m sides the near face is 21 m ahead of the vehicle's position, so the vehicle begins
    // outside and has to be driven in.
    return volume<game::CheckPoint_Respawn>("Water", player().transform().position() + Vector3(0.0f, 0.0f, 25.0f), nullptr,
                                            Vector3(8.0f));
  }
};

TEST_F(Respawn, TheVehicleIsTakenOutOfPlayAndRevivedAtTheStartPointsLocalPose) {
  playing({0, "no", 4});
  GameObject& start = start_point();
  game::CheckPoint_Respawn& water = out_of_play_ahead();
  world.step();
  ASSERT_EQ(water.Respawn_Pos.get(), &start);
  EXPECT_EQ(game::CheckPoint_Respawn::gcp.get(), &water);

  GameObject& car = player();
  drive(15.0f);
  ASSERT_TRUE(world.run_until([&] { return !car.active_self(); }, 5.0)) << "driven into the volume";
  EXPECT_EQ(water.vehicle.get(), &car);
  // Kinematic keeps the body from falling or drifting while it is out of play.
  EXPECT_TRUE(body(car).is_kinematic);

  // Skipping leaves it out of play.
  water.SkipReward();
  world.run_for(1.0);
  EXPECT_FALSE(car.active_self());
  EXPECT_TRUE(body(car).is_kinematic);

  water.revive();
  EXPECT_TRUE(car.active_self());
  // The start's local pose is used as the vehicle's world pose: the car goes to (5, 2, -20), not
  // to (80, 2, -5).
  EXPECT_EQ(car.transform().position(), start.transform().local_position());
  // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
  // without going through Euler angles.
  EXPECT_NEAR(glm::dot(car.transform().rotation(), start.transform().local_rotation()), 1.0f, 1e-5f);
  EXPECT_NE(car.transform().position(), start.transform().position());
  EXPECT_EQ(world.log().count("Water"), 1u);
  EXPECT_EQ(world.log().count(car.name()), 1u);
  EXPECT_EQ(world.log().count("Start"), 1u);
  EXPECT_TRUE(body(car).is_kinematic) << "released only after 0.1 s of game time";
  // 0.12 s is just past the 0.1 s hold, so the release is checked soon after it falls due.
  run_game(0.12);
  EXPECT_FALSE(body(car).is_kinematic);
  world.run_for(1.0);
  EXPECT_LT(car.transform().position().y, start.transform().local_position().y) << "it drops in place";
}

TEST_F(Respawn, ARespawnPointEnteredMovesEveryVolumesRevivePoint) {
  playing({0, "no", 4});
  start_point();
  game::CheckPoint_Respawn& water = out_of_play_ahead();
  // Far from the vehicle, so no contact reaches it: its revive point changes through the respawn
  // point entered elsewhere.
  game::CheckPoint_Respawn& cliff = volume<game::CheckPoint_Respawn>("Cliff", {-150.0f, 0.0f, 0.0f});
  world.step();
  engine::AudioSource* chime = nullptr;
  game::GetCheckPoint& point = over_player<game::GetCheckPoint>("Respawn 1", [&](auto& p) {
    // p has a deduced type, so add must be marked as a template or the angle bracket would be read
    // as less-than.
    chime = &p.game_object().template add<engine::AudioSource>();
  });
  physics_steps(2);
  EXPECT_EQ(chime->play_count(), 1);
  EXPECT_EQ(water.Respawn_Pos.get(), &point.game_object());
  EXPECT_EQ(cliff.Respawn_Pos.get(), &point.game_object());
  EXPECT_TRUE(point.game_object().alive()) << "the point stays";

  GameObject& car = player();
  drive(15.0f);
  ASSERT_TRUE(world.run_until([&] { return !car.active_self(); }, 5.0));
  water.revive();
  EXPECT_EQ(car.transform().position(), point.transform().local_position());
}

TEST_F(Respawn, ReviveBeforeAnyVehicleWasTakenLogsAndDoesNothing) {
  playing({0, "no", 4});
  start_point();
  game::CheckPoint_Respawn& water = out_of_play_ahead();
  world.step();
  const Vector3 before = player().transform().position();
  water.revive();
  EXPECT_EQ(world.log().count("revive on 'Water': no vehicle is out of play"), 1u);
  EXPECT_EQ(player().transform().position(), before);
}

TEST_F(Respawn, AVolumeInASceneWithoutAStartPointLogsOnce) {
  playing({0, "no", 4});
  game::CheckPoint_Respawn& one = out_of_play_ahead();
  // A second volume shows that the missing start point is logged once for the world and not once
  // for each volume.
  volume<game::CheckPoint_Respawn>("Second", {-150.0f, 0.0f, 0.0f});
  world.step();
  EXPECT_FALSE(one.Respawn_Pos);
  EXPECT_EQ(world.log().count("No object tagged 'StartPoint': out-of-play volumes revive at the last respawn point only"),
            1u);
}

class Arrow : public OnFixture {
 protected:
  game::ArrowLookAt& arrow(const Vector3& at) {
    game::ArrowLookAt* a = nullptr;
    built(world, "Arrow", [&](GameObject& o) {
      o.transform().set_position(at);
      // Switched off at first, so the test can see the arrow switch it on.
      o.add<engine::Animator>().set_enabled(false);
      a = &o.add<game::ArrowLookAt>();
    });
    return *a;
  }
};

TEST_F(Arrow, InLevelModeItPointsAtTheDestination) {
  playing({0, "no", 4});
  GameObject& goal = world.create("Goal");
  goal.set_tag("Destination");
  goal.transform().set_position({30.0f, 0.0f, 0.0f});
  // The goal has its tag and place before the arrow is built, so the arrow can find it as it
  // starts. From the origin to (30, 0, 0) the direction is +x, hence a forward x of 1.
  game::ArrowLookAt& a = arrow({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(game::ArrowLookAt::instance.get(), &a);
  EXPECT_TRUE(a.game_object().get<engine::Animator>()->enabled());
  world.step();
  EXPECT_TRUE(a.game_object().active_self());
  EXPECT_NEAR(a.transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(Arrow, EveryOtherModeHidesItInItsFirstFrame) {
  playing({0, "no", 4});
  for (const Way way : {Way{1, "no", 0}, Way{2, "no", 3}, Way{3, "no", 1}, Way{4, "no", 2}, Way{3, "yes", 2}}) {
    // Written before the arrow is built, so its hooks already see the new mode; playing has set
    // the world up for mode 0.
    prefs().set_int("Mode", way.mode);
    game::ArrowLookAt& a = arrow({0.0f, 0.0f, 0.0f});
    world.step();
    EXPECT_FALSE(a.game_object().active_self()) << "Mode " << way.mode << " " << way.flag;
    EXPECT_FALSE(a.destination) << "no destination in this scene";
  }
}

}  // namespace
}  // namespace level_test
