// The checkpoints, pickups, hazards, goals, timer and traffic by their registered names, their
// published statics, and buttons bound to their operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "level/AddCoins.h"
#include "level/AddHealth.h"
#include "level/AirplaneCollisionForce_Detector.h"
#include "level/AirportLevelFail.h"
#include "level/ArrowLookAt.h"
#include "level/BarrierControl.h"
#include "level/BoxFallTrigger.h"
#include "level/BoxPickUpTriger.h"
#include "level/CharacterAnimScript.h"
#include "level/CheckPoint.h"
#include "level/CheckPointDestroy.h"
#include "level/CheckPoint_Respawn.h"
#include "level/FinishPointHandler.h"
#include "level/ForkLiftOperator.h"
#include "level/ForkLifterParkingTriger.h"
#include "level/ForklifterTrigger.h"
#include "level/GetCheckPoint.h"
#include "level/LevelCompleteHandler.h"
#include "level/LevelFailCrash.h"
#include "level/LevelFailTrigger.h"
#include "level/NosPickup.h"
#include "level/Opponent_Ring_Counter.h"
#include "level/RingCollisionEnabler.h"
#include "level/Rings_Calculator_AQ.h"
#include "level/TimeScript.h"
#include "level/TotalCheckPoints.h"
#include "level/Total_Rings_Count.h"
#include "level/TrafficAI.h"
#include "level/TrafficControlScript.h"
#include "level/TyreOpenTriger.h"
#include "level/VehicleParking_Handler.h"
#include "level/WaterHitTriger.h"
#include "level/dummyPlaneActive.h"
#include "level/truckAnimScript.h"
#include "platform/vehicles/WaypointMover.h"
#include "tests/level/RegistryCasesFixture.h"

using namespace engine;

namespace {

// Pins the text names that tie level components to scene data and buttons, so that renaming a
// class, field or operation shows up as a failure. The first test sets one component of each
// listed type on a single object against a table of names. The second presses buttons bound by
// operation name and reads the component's state afterwards. The third follows the published
// statics through the life of their instances, from a new world through publication to
// destruction.
TEST(LevelObjectsRegistry, EveryComponentFieldAndOperationGoesByItsName) {
  // Each row holds a registered name, its fields with a sample value as text, and its operations.
  // "Target" and "Holder" are the names of the two objects created below, and nullptr marks a
  // field listed without a text value. A component added to the level needs a row here and an add
  // on the holder.
  const std::vector<level_test::RegistryCase> cases = {
      {"TotalCheckPoints", {{"totalchecks", "6"}}, {}},
      {"CheckPoint", {{"once", "True"}}, {}},
      {"CheckPointDestroy", {{"ding", "Holder"}}, {}},
      {"RingCollisionEnabler", {{"parking", "Target"}}, {}},
      {"GetCheckPoint", {}, {}},
      {"CheckPoint_Respawn", {{"Respawn_Pos", "Target"}, {"vehicle", "Target"}}, {"assignRespawnPoint", "revive", "SkipReward"}},
      {"ArrowLookAt", {{"destination", "Target"}}, {}},
      {"AddCoins",
       {{"isCoin", "False"}, {"addAmount", "50"}, {"coins", nullptr}, {"coinAnimStartingPosition", "Target"},
        {"coinAnimEndingPosition", "Target"}, {"minAnimDuration", "0.25"}, {"maxAnimDuration", "1.5"}, {"spread", "12.5"},
        {"once", "True"}},
       {}},
      {"AddHealth", {{"pickupSound", "Holder"}, {"once", "True"}}, {}},
      {"NosPickup", {{"pickup", "Holder"}, {"boostScreen", "Target"}, {"boostEffect", "Target"}}, {}},
      {"Total_Rings_Count", {{"ring_count", "3"}}, {"change_count"}},
      {"Opponent_Ring_Counter", {{"once", "True"}, {"total_Rings_Count", "Holder"}}, {}},
      {"Rings_Calculator_AQ", {{"ring_count", "4"}, {"total_Rings_TOget", "7"}, {"parking_spot", "Target"}}, {}},
      {"LevelFailTrigger",
       {{"traffic", "True"}, {"wheel1", "Target"}, {"wheel2", "Target"}, {"wheel3", "Target"}, {"wheel4", "Target"}},
       {}},
      {"LevelFailCrash", {}, {}},
      {"WaterHitTriger", {{"camPlane", "Target"}}, {}},
      {"BoxFallTrigger", {}, {}},
      {"AirportLevelFail", {{"dummyPlane", "Target"}, {"realPlane", "Target"}}, {"CrashPlaneActive"}},
      {"AirplaneCollisionForce_Detector",
       {{"collisionForceLimit", "1200"}, {"currentForceLimit", "1400"}, {"speedparticles", "Target"}},
       {}},
      {"CharacterAnimScript", {}, {}},
      {"FinishPointHandler", {}, {}},
      {"VehicleParking_Handler", {{"isFinal", "True"}, {"arrows", "Target"}}, {}},
      {"LevelCompleteHandler", {{"greenPark", "Target"}}, {}},
      {"dummyPlaneActive", {{"realPlane", "Target"}}, {}},
      {"ForkLiftOperator",
       {{"liftedUp", "True"}, {"liftedDown", "True"}, {"PlayerTriger", "Target"}, {"speed", "1.5"},
        {"upperLimit", "2.2"}, {"lowerLimit", "0.5"}, {"UpDownButtons", "Target"}, {"slider", "Target"}},
       {"lifterUpPressed", "lifterUpReleased", "lifterDownPressed", "lifterDownReleased", "LifterClicked"}},
      {"ForklifterTrigger", {{"ForkLifter", "Target"}, {"Box", "Target"}, {"DummyBox", "Target"}}, {}},
      {"ForkLifterParkingTriger", {{"parking", "Target"}}, {}},
      {"BoxPickUpTriger", {}, {}},
      {"truckAnimScript", {{"Ramp", "Target"}, {"SliderPlane", "Target"}}, {}},
      {"TyreOpenTriger", {{"Tyre", "Holder"}}, {}},
      {"TimeScript",
       {{"TimerText", "Holder"}, {"TimerVal", "90"}, {"mm_ss", "True"}, {"Stop", "True"}, {"minutes", "1"},
        {"seconds", "29"}},
       {}},
      {"TrafficAI", {{"wheels", nullptr}, {"splineMove", "Holder"}}, {}},
      {"TrafficControlScript", {{"sp", "Holder"}}, {}},
      {"BarrierControl", {{"anim", "Holder"}}, {}},
  };
  World w;
  // References are written as object names, so an object called Target has to exist before the
  // table is checked.
  w.create("Target");
  GameObject& holder = w.create("Holder");
  holder.set_active(false);  // fields only: no hooks
  // Fields given "Holder" refer to a component on this same object. Tyre, for one, needs an
  // Animation, so the engine and platform components go on beside the game ones.
  holder.add<AudioSource>();
  holder.add<Animation>();
  holder.add<Animator>();
  holder.add<Text>();
  holder.add<platform::WaypointMover>();
  // One of each type in the table, in the same order as its rows, which makes a forgotten one easy
  // to spot.
  holder.add<game::TotalCheckPoints>();
  holder.add<game::CheckPoint>();
  holder.add<game::CheckPointDestroy>();
  holder.add<game::RingCollisionEnabler>();
  holder.add<game::GetCheckPoint>();
  holder.add<game::CheckPoint_Respawn>();
  holder.add<game::ArrowLookAt>();
  holder.add<game::AddCoins>();
  holder.add<game::AddHealth>();
  holder.add<game::NosPickup>();
  // Also serves as the referent of Opponent_Ring_Counter's total_Rings_Count field, which the
  // table sets to "Holder".
  holder.add<game::Total_Rings_Count>();
  holder.add<game::Opponent_Ring_Counter>();
  holder.add<game::Rings_Calculator_AQ>();
  holder.add<game::LevelFailTrigger>();
  holder.add<game::LevelFailCrash>();
  holder.add<game::WaterHitTriger>();
  holder.add<game::BoxFallTrigger>();
  holder.add<game::AirportLevelFail>();
  holder.add<game::AirplaneCollisionForce_Detector>();
  holder.add<game::CharacterAnimScript>();
  holder.add<game::FinishPointHandler>();
  holder.add<game::VehicleParking_Handler>();
  holder.add<game::LevelCompleteHandler>();
  holder.add<game::dummyPlaneActive>();
  holder.add<game::ForkLiftOperator>();
  holder.add<game::ForklifterTrigger>();
  holder.add<game::ForkLifterParkingTriger>();
  holder.add<game::BoxPickUpTriger>();
  holder.add<game::truckAnimScript>();
  holder.add<game::TyreOpenTriger>();
  holder.add<game::TimeScript>();
  holder.add<game::TrafficAI>();
  holder.add<game::TrafficControlScript>();
  holder.add<game::BarrierControl>();
  // Nothing is checked until here: the holder must carry its components and Target must exist
  // before the rows are compared.
  level_test::expect_registered(holder, cases);
}

// Buttons and scene events reach the operations by name, with their arguments.
TEST(LevelObjectsRegistry, ButtonsRunTheOperationsTheyAreBoundTo) {
  // The world is not stepped in this test, so each result has to come from the press itself and
  // not from a later update.
  World w;
  // The name contains a space on purpose: in the call "assignRespawnPoint Respawn 3" the operation
  // ends at the first space and everything after it is the argument, which names this object.
  GameObject& point = w.create("Respawn 3");
  GameObject& o = w.create("Volume");
  auto& respawn = o.add<game::CheckPoint_Respawn>();
  auto& rings = o.add<game::Total_Rings_Count>();
  auto& fork = o.add<game::ForkLiftOperator>();
  // Takes the base Component, so one helper serves three different types. A failed bind leaves
  // only the lambda, and the checks after the press still run.
  const auto press = [&](Component& target, const std::string& call) {
    auto& b = w.create("Button " + call).add<Button>();
    ASSERT_TRUE(engine::bind(b, target, call)) << call;
    EXPECT_TRUE(b.press()) << call;
  };
  press(respawn, "assignRespawnPoint Respawn 3");
  // Compares addresses, so the text argument must have been resolved to the very object created
  // above and not merely kept as a name.
  EXPECT_EQ(respawn.Respawn_Pos.get(), &point);
  press(rings, "change_count");
  EXPECT_EQ(rings.ring_count, 1);
  // Only the flags are checked. This operator has no slider assigned, and without a world step no
  // fork movement is expected.
  press(fork, "lifterUpPressed");
  EXPECT_TRUE(fork.liftedUp);
  press(fork, "lifterUpReleased");
  EXPECT_FALSE(fork.liftedUp);
  // The up flag was cleared just before, so the down flag is seen to be set by its own operation.
  press(fork, "lifterDownPressed");
  EXPECT_TRUE(fork.liftedDown);
}

// A later scene never reaches a component of an earlier one: each static reads null once its
// instance is destroyed, and in every new world.
TEST(LevelObjectsRegistry, PublishedStaticsReadNullOnceTheirInstanceIsGone) {
  // The first round destroys the object by hand and checks for null. The second starts in another
  // world, where the statics must read null again and then accept new instances.
  for (int round = 0; round < 2; ++round) {
    // Declared inside the loop so that each round ends its world before the next begins. The
    // statics outlive both worlds, which is why stale values would be possible at all.
    World w;
    EXPECT_EQ(game::TotalCheckPoints::TCP.get(), nullptr) << "a new world starts without one";
    EXPECT_EQ(game::CheckPoint_Respawn::gcp.get(), nullptr);
    EXPECT_EQ(game::AirportLevelFail::alf.get(), nullptr);
    EXPECT_EQ(game::ArrowLookAt::instance.get(), nullptr);
    GameObject& o = w.create("Statics");
    o.add<game::TotalCheckPoints>();
    o.add<game::CheckPoint_Respawn>();
    o.add<game::AirportLevelFail>();
    o.add<game::ArrowLookAt>();
    // A full step before reading lets the new components go through their start-up, where a static
    // may be published.
    w.step();
    EXPECT_NE(game::TotalCheckPoints::TCP.get(), nullptr);
    EXPECT_NE(game::CheckPoint_Respawn::gcp.get(), nullptr);
    EXPECT_NE(game::AirportLevelFail::alf.get(), nullptr);
    EXPECT_NE(game::ArrowLookAt::instance.get(), nullptr);
    if (round == 0) {
      // Destroyed at once and not at the end of a step, because the next lines read the statics
      // without stepping the world.
      w.destroy_immediate(o);
      EXPECT_EQ(game::TotalCheckPoints::TCP.get(), nullptr);
      EXPECT_EQ(game::CheckPoint_Respawn::gcp.get(), nullptr);
      EXPECT_EQ(game::AirportLevelFail::alf.get(), nullptr);
      EXPECT_EQ(game::ArrowLookAt::instance.get(), nullptr);
    }
  }
}

}  // namespace
