// The volumes that react to the player alone leave any other body, and the level, as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/level/LevelOnFixture.h"
#include "engine/audio/AudioSource.h"
#include "level/AddCoins.h"
#include "level/AddHealth.h"
#include "level/BarrierControl.h"
#include "level/CheckPoint.h"
#include "level/CheckPointDestroy.h"
#include "level/CheckPoint_Respawn.h"
#include "level/ForklifterTrigger.h"
#include "level/GetCheckPoint.h"
#include "level/NosPickup.h"
#include "level/Opponent_Ring_Counter.h"
#include "level/RingCollisionEnabler.h"
#include "level/VehicleParking_Handler.h"
#include "level/WaterHitTriger.h"
#include "level/truckAnimScript.h"

namespace level_test {
namespace {

class PlayerOnly : public OnFixture {
 protected:
  // Returns a factory, not a volume: nothing is built until the test calls it with a position. The
  // factory keeps `this` and the bare name pointer, so it must not outlive the fixture, and the
  // name has to be a literal or live just as long.
  template <class T>
  std::function<GameObject&(const Vector3&)> make(const char* name, std::function<void(T&)> fill = nullptr) {
    return [this, name, fill](const Vector3& at) -> GameObject& { return volume<T>(name, at, fill).game_object(); };
  }
};

TEST_F(PlayerOnly, OtherBodiesPassThroughUnnoticed) {
  Gameplay_Script_Handler& g = playing({0, "no", 5});
  world.create("PickUp").add<engine::AudioSource>();
  // One inactive object is the target of three volumes (boostScreen, Box and Ramp), so a single
  // check in the loop catches whichever of them switches it on.
  GameObject& shown_later = world.create("Shown later");
  shown_later.set_active(false);
  const std::vector<std::function<GameObject&(const Vector3&)>> volumes = {
      make<game::CheckPoint>("CheckPoint"),
      make<game::CheckPointDestroy>("CheckPointDestroy"),
      make<game::RingCollisionEnabler>("RingCollisionEnabler"),
      make<game::GetCheckPoint>("GetCheckPoint"),
      make<game::CheckPoint_Respawn>("CheckPoint_Respawn"),
      make<game::AddCoins>("AddCoins"),
      make<game::AddHealth>("AddHealth"),
      make<game::NosPickup>("NosPickup", [&](game::NosPickup& n) { n.boostScreen = &shown_later; }),
      make<game::Opponent_Ring_Counter>("Opponent_Ring_Counter"),
      make<game::WaterHitTriger>("WaterHitTriger"),
      make<game::VehicleParking_Handler>("VehicleParking_Handler",
                                         [](game::VehicleParking_Handler& p) { p.isFinal = true; }),
      make<game::ForklifterTrigger>("ForklifterTrigger", [&](game::ForklifterTrigger& f) { f.Box = &shown_later; }),
      make<game::truckAnimScript>("truckAnimScript", [&](game::truckAnimScript& t) { t.Ramp = &shown_later; }),
      make<game::BarrierControl>("BarrierControl"),
  };
  GameObject& crate = vehicle(world, "Crate", "Untagged", {-100.0f, 0.0f, 0.0f});
  world.run_for(0.5);
  // Read after the half second of running, so that points the scene may score by itself are not
  // charged to the volumes.
  const int score_before = score();
  for (const auto& make_volume : volumes) {
    // The volume is built right on the crate, so the two overlap from the start. Volumes are tried
    // one at a time, which ties a failure in the loop to the name printed with it.
    GameObject& v = make_volume(crate.transform().position());
    const std::string name = v.name();
    // Tells whether the volume removed itself. It is asserted before `v` is used again, because
    // `v` would dangle in that case; the name is copied beforehand for the same reason.
    engine::Ref<GameObject> ref(&v);
    physics_steps(3);
    world.step();
    ASSERT_TRUE(ref) << name;
    EXPECT_TRUE(v.active_self()) << name;
    EXPECT_TRUE(crate.active_self()) << name;
    EXPECT_FALSE(body(crate).is_kinematic) << name;
    EXPECT_FALSE(shown_later.active_self()) << name;
    world.destroy(v);
    world.step();
  }
  // Checked once after the loop, so a failure here does not say which volume counted the crate.
  EXPECT_EQ(g.checkPointCounter, 0);
  EXPECT_EQ(g.CoinCount, 0);
  EXPECT_EQ(g.RingCount, 0);
  EXPECT_EQ(score(), score_before);
  EXPECT_FALSE(g.level_complete_or_fail_event);
  EXPECT_EQ(world.log().count("crossing"), 0u);
}

}  // namespace
}  // namespace level_test
