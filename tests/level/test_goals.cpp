// Goals on the gameplay fixture: the stunt finish, intermediate and final parking spots, the
// spot highlight, the aeroplane landing spot, the forklift delivery, the truck ramp and the
// landing gear, each reached by the level's own vehicle through the physics.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/level/LevelOnFixture.h"
#include "engine/anim/Animation.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "gameplay/LevelViewModel_Handler.h"
#include "level/BoxPickUpTriger.h"
#include "level/FinishPointHandler.h"
#include "level/ForkLiftOperator.h"
#include "level/ForkLifterParkingTriger.h"
#include "level/ForklifterTrigger.h"
#include "level/LevelCompleteHandler.h"
#include "level/TyreOpenTriger.h"
#include "level/VehicleParking_Handler.h"
#include "level/dummyPlaneActive.h"
#include "level/truckAnimScript.h"

namespace level_test {
namespace {

// Puts a goal volume on or ahead of the level's own vehicle, lets physics report the touch, and
// checks what the goal did to the level. Goals adds a tagged trigger box and a reading of the
// parking bar, while FinalSpot and Forklift extend it with the scenery their goals need. A test
// calls playing() first, because the vehicle, the panels and the published Gameplay_Script_Handler
// are read after it. Delays are checked from both sides, with one look just before the moment and
// one just after, counted in real or game seconds as the goal itself counts them.
class Goals : public OnFixture {
 protected:
  // A plain trigger volume with a tag, as the scenes mark finishes, water and drop zones.
  GameObject& tagged(const std::string& name, const std::string& tag, const Vector3& at, const Vector3& size = Vector3(6.0f)) {
    return built(world, name, [&](GameObject& o) {
      o.set_tag(tag);
      o.transform().set_position(at);
      auto& box = o.add<engine::BoxCollider>();
      box.size = size;
      box.is_trigger = true;
    });
  }
  // Reads the fill through the published handler, so a level must already be playing.
  float bar() { return Gameplay_Script_Handler::gsh->parkingFiller->get<engine::Image>()->fill_amount(); }
};

// Runs the same car into two marks that differ only in their tag. Both set
// level_complete_or_fail_event, so failed() and the score are what tell a win from a loss.
TEST_F(Goals, TheStuntFinishCompletesThroughADeferredCallAndWaterFailsAtOnce) {
  for (const bool water : {false, true}) {
    // The score is checked as a total, not a difference, and the first pass pays 1000, so each
    // pass has to start from 0.
    prefs().set_int("Score", 0);
    Gameplay_Script_Handler& g = playing({2, "no", 3});
    run_game(4.0);  // past the start count-down, which hands the car panel over
    GameObject& car = player();
    car.add<game::FinishPointHandler>();
    ASSERT_TRUE(shown(g.carControls));
    // The mark is built around the car, so the touch comes with the next physics steps and no
    // driving is needed.
    tagged("Mark", water ? "water" : "Levelcomplete", car.transform().position());
    physics_steps(2);
    // One whole world step after the physics gives the deferred completion its turn. Without it
    // only effects made inside the trigger call could be relied on.
    world.step();
    EXPECT_FALSE(shown(g.carControls));
    EXPECT_TRUE(g.level_complete_or_fail_event);
    EXPECT_EQ(failed(), water);
    EXPECT_EQ(world.log().count("WATER >>>>>>>>>>"), water ? 1u : 0u);
    EXPECT_EQ(score(), water ? 0 : 1000) << "the stunt completion pays";
    // Undoes whatever time scale the ending left behind, then leaves for the menu, so that the
    // second pass counts its start delay at normal speed in a fresh level.
    world.time().set_time_scale(1.0f);
    world.scenes().load(gameplay_test::kMenuScene);
    world.step();
  }
}

// isFinal is left at its default here, so touching the spot moves the counter on to 2 and switches
// the spot off without ending the level. The spot is deactivated rather than destroyed, which is
// why its reference can still be read.
TEST_F(Goals, AnIntermediateSpotHandsOnToTheNextParkingAndGoes) {
  playing({0, "no", 2});
  game::VehicleParking_Handler& spot = over_player<game::VehicleParking_Handler>("Parking 1");
  physics_steps(2);
  EXPECT_EQ(game::LevelViewModel_Handler::Instance()->parking_counter, 2);
  EXPECT_FALSE(spot.game_object().active_self());
  EXPECT_FALSE(Gameplay_Script_Handler::gsh->level_complete_or_fail_event);
}

// Builds the last parking spot of a level, with the two children whose visibility the spot changes
// on arrival.
class FinalSpot : public Goals {
 protected:
  game::VehicleParking_Handler& final_spot(const Vector3& at) {
    return volume<game::VehicleParking_Handler>(
        "Final", at,
        [&](game::VehicleParking_Handler& s) {
          s.isFinal = true;
          // The quarter turn gives the pull some rotation to do. With the spot facing the car's
          // way, the rotation check would pass even if the car were only moved.
          s.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
          // The order of creation matters, because the test finds these by index: child 0, the
          // mark, is expected to show after arrival and child 1, the sign, to be hidden.
          world.create("Mark", &s.game_object());
          world.create("Sign", &s.game_object());
        },
        Vector3(6.0f, 4.0f, 6.0f));
  }
  // No test assigns this object to the spot, yet spot.arrows is expected to refer to it, so the
  // tag is what links the two.
  GameObject& arrows() {
    GameObject& a = world.create("Route arrows");
    a.set_tag("Arrows");
    return a;
  }
};

// A parking level completes: driven into the final spot, the car is pulled into place while
// the bar fills, and the completion sequence follows 2 real seconds after arrival.
TEST_F(FinalSpot, AParkingLevelCompletesInTheFinalSpot) {
  prefs().set_int("Score", 0);
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  GameObject& route = arrows();
  GameObject& car = player();
  // The spot's box is 6 deep, so its near face lies 17 units ahead of the car's origin and the car
  // has to drive in.
  const Vector3 at = car.transform().position() + Vector3(0.0f, 0.0f, 20.0f);
  game::VehicleParking_Handler& spot = final_spot(at);
  engine::Ref<GameObject> spot_object(&spot.game_object());
  drive(15.0f);
  // Parking makes the body kinematic, which serves as the sign of arrival. The clock is read right
  // after it, since the later checks count from that moment.
  ASSERT_TRUE(world.run_until([&] { return body(car).is_kinematic; }, 5.0)) << "driven in";
  const double arrived = world.time().real_time();
  EXPECT_FALSE(route.active_self());
  EXPECT_EQ(spot.arrows.get(), &route);
  EXPECT_TRUE(spot.game_object().child(0)->active_self());
  EXPECT_FALSE(spot.game_object().child(1)->active_self());
  // The looks at 1.95 and 2.05 seconds enclose the 2 second mark: car and camera are still on at
  // the first and off at the second.
  world.run_until([&] { return world.time().real_time() >= arrived + 1.95; }, 5.0);
  EXPECT_TRUE(car.active_self());
  EXPECT_TRUE(shown(g.RCamera));
  world.run_until([&] { return world.time().real_time() >= arrived + 2.05; }, 5.0);
  EXPECT_FLOAT_EQ(bar(), 1.0f);
  EXPECT_NEAR(glm::length(car.transform().position() - at), 0.0f, 1e-3f) << "pulled onto the spot";
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared; 1 means the same orientation.
  EXPECT_NEAR(std::abs(glm::dot(car.transform().rotation(), spot.transform().rotation())), 1.0f, 1e-4f);
  EXPECT_FALSE(car.active_self());
  EXPECT_FALSE(spot_object->active_self());
  EXPECT_FALSE(shown(g.RCamera));
  EXPECT_FALSE(g.level_complete_or_fail_event) << "the completion sequence runs on";
  ASSERT_TRUE(world.run_until([&] { return complete_dialog(); }, 15.0));
  EXPECT_EQ(score(), 1000);
  EXPECT_EQ(prefs().get_int("Levels Unlocked", 1), 1) << "level 4 was not the highest open level";
}

// Each entry starts its own 2 second wait and its own completion, and a second entry does not
// cancel the first. The win sound is counted to show both.
TEST_F(FinalSpot, ASecondEntryWithinTwoSecondsParksTwice) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  GameObject& car = player();
  game::VehicleParking_Handler& spot = final_spot(car.transform().position());
  physics_steps(2);
  ASSERT_TRUE(body(car).is_kinematic);
  const double first = world.time().real_time();
  // Half a second keeps the second entry well inside the first one's 2 second wait.
  world.run_for(0.5);
  // The spot leaves the car and comes back: a second entry.
  const Vector3 at = spot.transform().position();
  spot.transform().set_position(at + Vector3(0.0f, 0.0f, 30.0f));
  // The spot has moved 30 units with a box only 6 deep, so it is clear of the car. These steps let
  // physics register the exit; without it the return would not count as a new entry.
  physics_steps(2);
  spot.transform().set_position(at);
  physics_steps(2);
  world.run_until([&] { return world.time().real_time() >= first + 2.05; }, 5.0);
  EXPECT_FALSE(car.active_self());
  // Each VehicleParked(true) runs its own completion sequence, whose win sound follows its
  // level-end animation.
  run_game(3.2);
  // The two sequences run about as far apart as the entries, a little over half a second, so 3.2
  // seconds reach the first sound only and 0.7 more reach the second.
  EXPECT_EQ(g.WinSound1->play_count(), 1);
  run_game(0.7);
  EXPECT_EQ(g.WinSound1->play_count(), 2) << "VehicleParked(true) twice";
}

// The wait counts real time and the pull counts game time. At half scale 2 real seconds hold only
// 1 game second, so the car is hidden with the bar unfilled and the pull unfinished.
TEST_F(FinalSpot, AtHalfTimeScaleTheRealTwoSecondsEndBeforeTheTweens) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  GameObject& car = player();
  // At 3 units aside the car's origin sits on the face of the 6 unit wide box, so the car touches
  // it at once and still has a distance left to be pulled.
  const Vector3 at = car.transform().position() + Vector3(3.0f, 0.0f, 0.0f);
  final_spot(at);
  world.time().set_time_scale(0.5f);
  ASSERT_TRUE(world.run_until([&] { return body(car).is_kinematic; }, 1.0));
  const double arrived = world.time().real_time();
  world.run_until([&] { return world.time().real_time() >= arrived + 1.98; }, 5.0);
  EXPECT_TRUE(car.active_self());
  world.run_until([&] { return world.time().real_time() >= arrived + 2.02; }, 5.0);
  EXPECT_FALSE(car.active_self()) << "parked after 2 real seconds";
  EXPECT_FALSE(shown(g.RCamera));
  EXPECT_LT(bar(), 0.95f);
  EXPECT_GT(glm::length(car.transform().position() - at), 0.1f) << "still moving";
}

TEST_F(Goals, TheHighlightShowsForAnyEntryAndHidesWhenThePlayerLeaves) {
  playing({0, "no", 4});
  GameObject& green = world.create("greenPark");
  green.set_active(false);
  // Far from the player, so the crate is the only thing that can set off the highlight at first.
  const Vector3 far{-100.0f, 1.0f, 0.0f};
  game::LevelCompleteHandler& spot = volume<game::LevelCompleteHandler>("Spot", far, [&](auto& h) { h.greenPark = &green; });
  GameObject& crate = vehicle(world, "Crate", "Untagged", far + Vector3(0.0f, 0.0f, -5.0f), {0.0f, 0.0f, 12.0f});
  ASSERT_TRUE(world.run_until([&] { return green.active_self(); }, 3.0)) << "any collider";
  EXPECT_EQ(world.log().count("i am running"), 1u);
  ASSERT_TRUE(world.run_until([&] { return crate.transform().position().z > far.z + 4.0f; }, 3.0));
  EXPECT_TRUE(green.active_self()) << "only the player's leaving hides it";
  // With the crate gone, the next change can only come from the player. The spot is then carried
  // to the player and away again, which gives an entry followed by an exit.
  world.destroy(crate);
  spot.transform().set_position(player().transform().position());
  physics_steps(2);
  spot.transform().set_position(far);
  physics_steps(2);
  EXPECT_FALSE(green.active_self());
}

// A landing: the plane staying on its spot fills the bar a hundredth per physics step, full on
// the 101st; the completion sequence starts in each later step, ends the level one game second
// later and pays once.
TEST_F(Goals, ALandingCompletesOnceTheBarIsFull) {
  prefs().set_int("Score", 0);
  Gameplay_Script_Handler& g = playing({0, "no", 7});
  // Switched on first so that finding it hidden at the end shows a real change.
  g.planeMap->set_active(true);
  GameObject& plane = player();
  // A probe on the landing spot's own object that notes the bar at each physics step the player
  // stays. It is added after dummyPlaneActive, and the expected values count on it reading the bar
  // after that step's increase: entry 99 already holds 100 increases.
  struct Stays : engine::Behaviour<Stays> {
    std::vector<float> fills;
    void on_trigger_stay(engine::Collider& other) override {
      if (other.game_object().compare_tag("Player"))
        fills.push_back(Gameplay_Script_Handler::gsh->parkingFiller->get<engine::Image>()->fill_amount());
    }
  };
  Stays* stays = nullptr;
  volume<game::dummyPlaneActive>(
      "Landing", plane.transform().position(),
      [&](game::dummyPlaneActive& d) {
        d.realPlane = &plane;
        stays = &d.game_object().template add<Stays>();
      },
      Vector3(20.0f, 8.0f, 20.0f));
  ASSERT_TRUE(world.run_until([&] { return stays->fills.size() == 101; }, 5.0));
  float expected = 0.0f;
  // Added up one step at a time because the comparison is exact. Repeated float rounding leaves
  // the sum just under 1, which a single multiplication need not reproduce, and so a 101st step is
  // needed to fill the bar.
  for (int i = 0; i < 100; ++i) expected += 0.01f;
  EXPECT_EQ(stays->fills[99], expected) << "100 steps from empty";
  EXPECT_LT(stays->fills[99], 1.0f);
  EXPECT_EQ(stays->fills[100], 1.0f) << "the 101st lands on 1 through the clamp";
  const double full = world.time().game_time();
  // 0.9 and then 0.2 more enclose the one game second between the full bar and the end of the
  // level.
  run_game(0.9);
  EXPECT_TRUE(shown(g.parkingFiller));
  EXPECT_TRUE(plane.active_self());
  run_game(0.2);
  EXPECT_FALSE(shown(g.parkingFiller));
  EXPECT_FALSE(plane.active_self());
  EXPECT_FALSE(shown(g.planeMap));
  EXPECT_TRUE(complete_dialog());
  const std::size_t steps_staying = stays->fills.size();
  EXPECT_GE(steps_staying, 101u + 50u) << "the plane stayed about 50 steps more, each starting a sequence";
  // Sequences keep starting until the plane is hidden about 1 second after the bar fills, and each
  // takes 1 second, so the last ends near 2 seconds. Waiting for 2.5 lets them all finish before
  // the score is read.
  world.run_until([&] { return world.time().game_time() >= full + 2.5; }, 10.0);
  EXPECT_EQ(stays->fills.size(), steps_staying) << "a hidden plane stays no more";
  EXPECT_EQ(score(), 1000) << "every completion call after the first pays nothing";
}

// Shares one forklift rig among its tests. build_forklift must follow playing() and come before
// pick_up, press and fork_height, which use the pointers and buttons it fills in.
class Forklift : public Goals {
 protected:
  // The level's car made a forklift: the fork carriage on an operator object riding on it,
  // the carried box on the fork (inactive), the standing box beside it.
  void build_forklift(float upper_limit) {
    GameObject& car = player();
    GameObject& lifter = world.create("Lifter", &car);
    op = &lifter.add<game::ForkLiftOperator>();
    // At speed 1 the fork moves one unit a second, so run times in these tests can be read as
    // heights.
    op->speed = 1.0f;
    op->upperLimit = upper_limit;
    op->lowerLimit = 0.0f;
    GameObject& fork = world.create("Fork", &lifter);
    fork.transform().set_local_position({0.0f, 0.0f, 3.0f});
    op->slider = &fork;
    op->PlayerTriger = &world.create("PlayerTriger", &car);
    op->PlayerTriger->set_active(false);
    op->UpDownButtons = &world.create("UpDownButtons");
    box = &world.create("Box", &fork);
    auto& shell = box->add<engine::BoxCollider>();
    // A trigger reports what the carried box touches without pushing the car or the zone.
    shell.is_trigger = true;
    box->add<game::BoxPickUpTriger>();
    box->set_active(false);
    dummy = &world.create("DummyBox");
    button("Up down", "lifterUpPressed");
    button("Up up", "lifterUpReleased");
    button("Down down", "lifterDownPressed");
    button("Down up", "lifterDownReleased");
    button("Lifter", "LifterClicked");
  }
  void button(const std::string& name, const std::string& call) {
    auto& b = world.create(name).add<engine::Button>();
    // A failed assertion leaves only this helper, so the call is not stored and a later press of
    // it throws from at().
    ASSERT_TRUE(engine::bind(b, *op, call)) << call;
    buttons[call] = &b;
  }
  void press(const std::string& call) { EXPECT_TRUE(buttons.at(call)->press()) << call; }
  // The pick-up place entered: the forklift frozen with the box on its fork.
  void pick_up() {
    GameObject& car = player();
    volume<game::ForklifterTrigger>("PickUpPlace", car.transform().position(), [&](auto& t) {
      t.ForkLifter = &car;
      t.Box = box;
      t.DummyBox = dummy;
    });
    physics_steps(2);
  }
  // Local to the lifter, so moving the car leaves it unchanged and it can be compared directly
  // with the operator's limits.
  float fork_height() { return op->slider->transform().local_position().y; }

  // These pointers do not own what they point to, and each build_forklift replaces them, as a test
  // that reloads the level requires.
  game::ForkLiftOperator* op = nullptr;
  GameObject* box = nullptr;
  GameObject* dummy = nullptr;
  std::map<std::string, engine::Button*> buttons;
};

// A forklift delivery: the box picked up and lifted, the drop zone opened by driving into its
// opener, then the box set on the zone completes the level.
TEST_F(Forklift, ALiftedBoxOnTheDropZoneCompletesTheLevel) {
  prefs().set_int("Score", 0);
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  build_forklift(3.0f);
  pick_up();
  GameObject& car = player();
  EXPECT_TRUE(body(car).is_kinematic);
  EXPECT_TRUE(box->active_self());
  EXPECT_FALSE(dummy->active_self());

  GameObject& zone = tagged("DropZone", "parking", {-100.0f, 1.0f, 0.0f});
  // The zone starts shut, with its collider off, so a touch cannot complete the level until the
  // opener turns it on.
  zone.get<engine::BoxCollider>()->set_enabled(false);
  volume<game::ForkLifterParkingTriger>("Opener", {-60.0f, 1.0f, 0.0f}, [&](auto& t) { t.parking = &zone; });

  // Into the opener before the box is lifted: the zone stays shut.
  car.transform().set_position({-60.0f, 1.1f, 0.0f});
  physics_steps(2);
  EXPECT_FALSE(zone.get<engine::BoxCollider>()->enabled());
  // Takes the car out of the opener again, so that its arrival after the lift counts as a new
  // entry.
  car.transform().set_position({0.0f, 1.1f, -60.0f});
  physics_steps(2);

  press("lifterUpPressed");
  EXPECT_TRUE(op->PlayerTriger->active_self());
  ASSERT_TRUE(world.run_until([&] { return fork_height() >= 3.0f; }, 5.0));
  // A fork that did not stop would climb another 0.5 in this time, far beyond the 0.05 allowed.
  world.run_for(0.5);
  EXPECT_LT(fork_height(), 3.0f + 0.05f) << "it stops at the limit, past it by a step at most";
  EXPECT_TRUE(g.isBoxPicked);
  press("lifterUpReleased");
  press("LifterClicked");
  EXPECT_FALSE(op->UpDownButtons->active_self());

  car.transform().set_position({-60.0f, 1.1f, 0.0f});
  physics_steps(2);
  EXPECT_TRUE(zone.get<engine::BoxCollider>()->enabled()) << "opened by the forklift's arrival";
  // The box on the fork reaches over the zone.
  car.transform().set_position(zone.transform().position() - (box->transform().position() - car.transform().position()));
  // The car was shifted by the box's own offset, so the box's centre lies on the zone's while the
  // car's origin stays behind and below it. It is the box that has to make the touch.
  physics_steps(2);
  EXPECT_TRUE(g.level_complete_or_fail_event);
  EXPECT_TRUE(complete_dialog());
  EXPECT_EQ(score(), 1000);
}

// Picking depends on the upper limit being above 2.2 and not on the height reached: the fork gets
// to 2.2 here without a pick, while a fork limited to 3 counts as picked after a tenth of a
// second.
TEST_F(Forklift, AForkLimitedTo2Point2NeverPicksTheBox) {
  for (const float limit : {2.2f, 2.3f}) {
    Gameplay_Script_Handler& g = playing({0, "no", 4});
    build_forklift(limit);
    pick_up();
    press("lifterUpPressed");
    // Three seconds at one unit a second pass either limit, so a missing pick is not a matter of
    // too little time.
    world.run_for(3.0);
    EXPECT_GE(fork_height(), limit);
    EXPECT_EQ(g.isBoxPicked, limit > 2.2f) << limit;
    world.scenes().load(gameplay_test::kMenuScene);
    world.step();
  }
}

TEST_F(Forklift, BothButtonsRaiseAndDownLowersToItsLimit) {
  playing({0, "no", 4});
  build_forklift(3.0f);
  press("lifterUpPressed");
  press("lifterDownPressed");
  world.run_for(1.0);
  const float raised = fork_height();
  EXPECT_NEAR(raised, 1.0f, 0.05f) << "up wins";
  // The down button is still held, so letting go of up starts the lowering at once: 0.5 seconds
  // take about 0.5 off, and the next second covers the rest and meets the lower limit.
  press("lifterUpReleased");
  world.run_for(0.5);
  EXPECT_NEAR(fork_height(), raised - 0.5f, 0.05f);
  world.run_for(1.0);
  EXPECT_LE(fork_height(), 0.0f);
  EXPECT_GT(fork_height(), -0.05f) << "down stops at the lower limit";
  press("lifterDownReleased");
  EXPECT_FALSE(op->liftedDown);
}

TEST_F(Forklift, TheBoxOnTheRoadFailsOnlyOnceLifted) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  build_forklift(3.0f);
  pick_up();
  // Puts a small road trigger on the box wherever the fork now holds it, then removes it, so each
  // call makes a separate touch.
  const auto touch_road = [&] {
    GameObject& road = tagged("Road", "Road", box->transform().position(), Vector3(1.0f));
    physics_steps(2);
    world.destroy(road);
    physics_steps(2);
  };
  touch_road();
  // Longer than the 2 second delay of a failure, so one wrongly started by the first touch would
  // have shown by now.
  run_game(2.5);
  EXPECT_FALSE(g.level_complete_or_fail_event) << "inert before the fork was raised";
  press("lifterUpPressed");
  world.run_for(0.1);
  press("lifterUpReleased");
  ASSERT_TRUE(g.isBoxPicked);
  const int cues = effects().play_count();
  touch_road();
  EXPECT_EQ(effects().play_count(), cues + 1);
  EXPECT_EQ(last_cue(), "boxDrop");
  // 1.8 and then 0.3 more enclose the 2 seconds between the touch and the failure.
  run_game(1.8);
  EXPECT_FALSE(failed());
  run_game(0.3);
  EXPECT_TRUE(failed()) << "2 s of game time after the touch";
}

TEST_F(Goals, TheTruckRampShowsOnceAndTheGearFollowsThePlayer) {
  playing({0, "no", 4});
  GameObject& ramp = world.create("Ramp");
  GameObject& slider = world.create("SliderPlane");
  ramp.set_active(false);
  slider.set_active(false);
  // Held through a Ref because the component is expected to be gone after firing. The Ref then
  // tests false, where a plain reference would dangle.
  engine::Ref<game::truckAnimScript> truck(&over_player<game::truckAnimScript>("Truck", [&](auto& t) {
    t.Ramp = &ramp;
    t.SliderPlane = &slider;
  }));
  engine::Animation& tyre = world.create("Tyre").add<engine::Animation>();
  // The clip names must match the ones the gear asks for, since the play log is compared by name
  // and order: open on the player's entry, close on the exit.
  tyre.add_clip(engine::make_animation_clip("PlaneTyreOpenAnim", 1.0f));
  tyre.add_clip(engine::make_animation_clip("PlaneTyreCloseAnim", 1.0f));
  game::TyreOpenTriger& gear = over_player<game::TyreOpenTriger>("Gear", [&](auto& t) { t.Tyre = &tyre; });
  physics_steps(2);
  world.step();
  EXPECT_TRUE(ramp.active_self());
  EXPECT_TRUE(slider.active_self());
  EXPECT_FALSE(truck) << "it fires once";
  gear.transform().set_position({-100.0f, 0.0f, 0.0f});
  physics_steps(2);
  EXPECT_EQ(tyre.play_log(), (std::vector<std::string>{"PlaneTyreOpenAnim", "PlaneTyreCloseAnim"}));
}

}  // namespace
}  // namespace level_test
