// Coin and ring pickups with their icon burst, the health and nitro pickups and the ring chain,
// collected by the level's vehicle on the gameplay fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/level/LevelOnFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "level/AddCoins.h"
#include "level/AddHealth.h"
#include "level/NosPickup.h"
#include "level/Opponent_Ring_Counter.h"
#include "level/Rings_Calculator_AQ.h"
#include "level/Total_Rings_Count.h"

namespace level_test {
namespace {

// Beside a pickup, after it: notes where the icons stand the moment the pickup was entered.
struct IconStarts : engine::Behaviour<IconStarts> {
  std::vector<float> xs;
  void on_trigger_enter(engine::Collider&) override {
    // Read during the trigger event because the icons start moving afterwards. In the spread test
    // they fly towards x = 10, so a later reading would understate the offsets.
    for (const auto& icon : Gameplay_Script_Handler::gsh->coins) xs.push_back(icon->transform().position().x);
  }
};

class Pickups : public OnFixture {
 protected:
  // A pickup with four children (the particles first), placed well ahead of the vehicle.
  game::AddCoins& coin_pickup(bool is_coin, const Vector3& at) {
    return volume<game::AddCoins>("Pickup", at, [&](game::AddCoins& p) {
      p.isCoin = is_coin;
      p.addAmount = 50;  // whatever the scene holds, a pickup pays 10
      GameObject& o = p.game_object();
      // Not played on awake, so a play count of 1 can only come from the collection.
      world.create("Effect", &o).add<engine::ParticleSystem>().play_on_awake = false;
      for (int i = 1; i <= 3; ++i) world.create("Look " + std::to_string(i), &o);
    });
  }
  // The offset runs along world +Z, so it lies ahead only while the vehicle faces that way.
  Vector3 ahead(float metres) { return player().transform().position() + Vector3(0.0f, 0.0f, metres); }
};

TEST_F(Pickups, CoinsAndRingsPayTenAndRaiseTheirOwnCounter) {
  struct Case {
    bool is_coin;
    int coins, rings;
    std::vector<bool> children_shown;  // children 1 to 3 after collection
  };
  for (const Case& c : {Case{true, 1, 0, {false, false, false}}, Case{false, 0, 1, {false, false, true}}}) {
    // Set anew for each case, so both end at 100 + 10 = 110 whatever the case before left behind.
    prefs().set_int("Score", 100);
    Gameplay_Script_Handler& g = playing({0, "no", 4});
    // Nothing here hands this source to the pickup, which has to find it in the scene. It is
    // therefore created first.
    engine::AudioSource& sound = world.create("PickUp").add<engine::AudioSource>();
    game::AddCoins& p = coin_pickup(c.is_coin, ahead(20.0f));
    EXPECT_EQ(p.addAmount, 10);
    // `p` is dangling once the pickup is destroyed; this reference turns empty instead and can be
    // tested afterwards.
    engine::Ref<GameObject> pickup(&p.game_object());
    drive(15.0f);
    ASSERT_TRUE(world.run_until([&] { return p.once; }, 5.0)) << "driven through it";
    EXPECT_EQ(sound.play_count(), 1);
    EXPECT_EQ(score(), 110);
    EXPECT_EQ(g.CoinCount, c.coins);
    EXPECT_EQ(g.RingCount, c.rings);
    EXPECT_EQ(pickup->child(0)->get<engine::ParticleSystem>()->play_count(), 1);
    // Child 0 is the effect, so the looks start at 1. A coin hides all three, while a ring leaves
    // the third showing.
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(pickup->child(i)->active_self(), c.children_shown[i - 1]) << i;
    world.run_for(0.9);
    EXPECT_TRUE(pickup) << "it lives a second after collection";
    world.run_for(0.2);
    EXPECT_FALSE(pickup);
    EXPECT_EQ(score(), 110) << "collected once";
    world.scenes().load(gameplay_test::kMenuScene);
    world.step();
  }
}

TEST_F(Pickups, TheIconsFlyFromTheirSpreadStartToTheCounter) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  // Start and end share x = 10, so a sideways offset can come from the spread alone, while y has
  // to travel from 5 to 50.
  g.coinAnimStartingPosition->transform().set_position({10.0f, 5.0f, 0.0f});
  g.coinAnimEndingPosition->transform().set_position({10.0f, 50.0f, 0.0f});
  for (const float spread : {0.0f, 4.0f}) {
    g.spread = spread;
    g.minAnimDuration = 0.5f;
    g.maxAnimDuration = 0.8f;
    // The second pass uses the same icons, so they are hidden and moved away first. Otherwise they
    // would still be showing at the counter from the pass before.
    for (const auto& icon : g.coins) {
      icon->set_active(false);
      icon->transform().set_position({});
    }
    IconStarts* starts = nullptr;
    // Placed on the vehicle itself, so two physics steps are enough to enter it without driving.
    game::AddCoins& p = volume<game::AddCoins>("Pickup", player().transform().position(), [&](game::AddCoins& c) {
      starts = &c.game_object().template add<IconStarts>();
    });
    ASSERT_EQ(p.coins.size(), 5u);
    physics_steps(2);
    ASSERT_TRUE(p.once);
    for (const auto& icon : g.coins) EXPECT_TRUE(icon->active_self());
    const std::vector<float> xs = starts->xs;
    ASSERT_EQ(xs.size(), 5u);
    // A spread of 4 allows x from 6 to 14, and a spread of 0 allows exactly 10.
    for (float x : xs) EXPECT_LE(std::abs(x - 10.0f), spread) << "spread " << spread;
    if (spread == 0.0f) {
      for (float x : xs) EXPECT_EQ(x, 10.0f) << "no spread starts every icon at the start position";
    } else {
      EXPECT_NE(xs[0], xs[1]) << "each icon draws its own offset";
    }
    // Just past the longest flight of 0.8 s, yet within the second that a collected pickup lives,
    // so `p` can still be used below.
    run_game(0.81);
    for (const auto& icon : g.coins) {
      EXPECT_NEAR(icon->transform().position().y, 50.0f, 1e-3f);
      EXPECT_TRUE(icon->active_self()) << "the icons stay where they land";
    }
    world.destroy(p.game_object());
    world.step();
  }
}

TEST_F(Pickups, AControllerWithFewerIconsAnimatesThoseThereAre) {
  Gameplay_Script_Handler& g = playing({0, "no", 4});
  // Shortened before the pickup is made, since the pickup takes its icons from the controller when
  // it is built.
  g.coins.resize(3);
  const int before = score();
  game::AddCoins& p = coin_pickup(true, player().transform().position());
  EXPECT_EQ(p.coins.size(), 3u);
  physics_steps(2);
  EXPECT_TRUE(p.once);
  EXPECT_EQ(score(), before + 10);
  for (const auto& icon : g.coins) EXPECT_TRUE(icon->active_self());
  EXPECT_EQ(world.log().count("The gameplay controller holds 3 coin icons of 5: the pickups animate those there are"), 1u);
}

TEST_F(Pickups, HealthHidesItsChildrenAndGoesThreeRealSecondsLater) {
  playing({0, "no", 4});
  game::AddHealth& h = over_player<game::AddHealth>("Health", [&](game::AddHealth& p) {
    p.game_object().add<engine::AudioSource>();
    world.create("Cross", &p.game_object());
    world.create("Glow", &p.game_object());
  });
  engine::Ref<GameObject> pickup(&h.game_object());
  const int before = score();
  physics_steps(2);
  EXPECT_TRUE(h.once);
  EXPECT_EQ(h.pickupSound->play_count(), 1);
  for (GameObject* child : pickup->children()) EXPECT_FALSE(child->active_self());
  EXPECT_EQ(score(), before) << "health pays nothing";
  // At a quarter of normal speed, 3.1 real seconds are less than one game second. A removal timed
  // in game time would still be pending at the last check.
  world.time().set_time_scale(0.25f);
  world.run_for(2.8);
  EXPECT_TRUE(pickup);
  world.run_for(0.3);
  EXPECT_FALSE(pickup) << "three seconds of real time";
}

TEST_F(Pickups, ANitroEnteredAgainEndsAtTheFirstEnd) {
  playing({0, "no", 4});
  GameObject& screen = world.create("boostScreen");
  GameObject& effect = world.create("boostEffect");
  screen.set_active(false);
  effect.set_active(false);
  game::NosPickup& nos = volume<game::NosPickup>("Nitro", {-100.0f, 1.0f, 0.0f}, [&](game::NosPickup& n) {
    n.game_object().add<engine::AudioSource>();
    n.boostScreen = &screen;
    n.boostEffect = &effect;
    for (int i = 0; i < 3; ++i) world.create("Look " + std::to_string(i), &n.game_object());
  });
  // Brings the pickup to the vehicle and takes it away again. The two steps after moving it away
  // let the contact end, so the next call counts as a fresh entry.
  const auto enter = [&] {
    nos.transform().set_position(player().transform().position());
    physics_steps(2);
    nos.transform().set_position({-100.0f, 1.0f, 0.0f});
    physics_steps(2);
  };
  // Taken before the first entry. Later waits subtract the time already passed, so the physics
  // steps inside enter() do not shift the schedule.
  const double t0 = world.time().game_time();
  enter();
  EXPECT_TRUE(screen.active_self());
  EXPECT_TRUE(effect.active_self());
  EXPECT_TRUE(nos.game_object().child(0)->active_self());
  EXPECT_FALSE(nos.game_object().child(1)->active_self());
  EXPECT_FALSE(nos.game_object().child(2)->active_self());
  run_game(3.0 - (world.time().game_time() - t0));
  // Entered at 3 s, so its own end falls at 3 + 5 = 8 s. It does not postpone the end at 5 s set
  // by the first entry.
  enter();
  EXPECT_EQ(nos.pickup->play_count(), 2);
  run_game(4.9 - (world.time().game_time() - t0));
  EXPECT_TRUE(screen.active_self());
  run_game(0.2);
  EXPECT_FALSE(screen.active_self()) << "off at 5 s, the first end";
  EXPECT_FALSE(effect.active_self());
  // Shown again by hand at about 5.1 s, because with the screen already hidden the second end
  // would leave nothing to observe.
  screen.set_active(true);
  run_game(3.0);
  EXPECT_FALSE(screen.active_self()) << "the second end at 8 s hides it again";
  EXPECT_TRUE(nos.game_object().alive()) << "a nitro pickup stays";
}

class RingChain : public OnFixture {
 protected:
  struct Chain {
    game::Total_Rings_Count* count;
    game::Rings_Calculator_AQ* target;
    GameObject* spot;
  };
  // The spot starts inactive so that its opening can be seen. Counter and target sit on one
  // object, and the target is given no reference to the counter.
  Chain chain(int to_get) {
    Chain c{};
    c.spot = &world.create("parking_spot");
    c.spot->set_active(false);
    built(world, "Chain", [&](GameObject& o) {
      c.count = &o.add<game::Total_Rings_Count>();
      c.target = &o.add<game::Rings_Calculator_AQ>();
      c.target->total_Rings_TOget = to_get;
      c.target->parking_spot = c.spot;
    });
    return c;
  }
  // Each ring is placed over the vehicle and linked to the chain's counter, so the next physics
  // steps collect it.
  game::Opponent_Ring_Counter& ring(Chain& c, const std::string& name) {
    return over_player<game::Opponent_Ring_Counter>(name, [&](game::Opponent_Ring_Counter& r) {
      r.total_Rings_Count = c.count;
      world.create("Face", &r.game_object()).add<engine::SpriteRenderer>();
    });
  }
};

TEST_F(RingChain, TheSpotOpensWhenTheCountReachesTheTargetAndStaysOpen) {
  playing({0, "no", 4});
  Chain c = chain(2);
  world.step();
  // ring_count() on the target is the number needed, while the ring_count field of the counter is
  // the number collected so far.
  EXPECT_EQ(c.target->ring_count(), 2);
  game::Opponent_Ring_Counter& first = ring(c, "Ring 1");
  physics_steps(2);
  EXPECT_EQ(c.count->ring_count, 1);
  EXPECT_FALSE(first.game_object().active_self());
  EXPECT_FALSE(first.game_object().child(0)->get<engine::SpriteRenderer>()->enabled());
  // The ring is counted during physics, so a full frame follows before the spot is checked. One
  // ring of two must leave it closed.
  world.step();
  EXPECT_FALSE(c.spot->active_self());
  ring(c, "Ring 2");
  physics_steps(2);
  world.step();
  EXPECT_EQ(c.count->ring_count, 2);
  EXPECT_TRUE(c.spot->active_self());
  ring(c, "Ring 3");
  physics_steps(2);
  world.step();
  EXPECT_EQ(c.count->ring_count, 3);
  EXPECT_TRUE(c.spot->active_self()) << "more rings never close it";
}

TEST_F(RingChain, ATargetOfNoneOpensInTheFirstFrame) {
  playing({0, "no", 4});
  // With a target of 0 the starting count of 0 already meets it, so no ring is needed.
  Chain c = chain(0);
  world.step();
  EXPECT_TRUE(c.spot->active_self());
  EXPECT_EQ(c.count->ring_count, 0);
}

}  // namespace
}  // namespace level_test
