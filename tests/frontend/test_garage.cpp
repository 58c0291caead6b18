/*
 * Runs the vehicle garage and the gun screen through the same checks, since both are shelves of
 * models that can be browsed, bought and selected. A builder assembles either screen inside a
 * world build and returns pointers to its parts. A test then seeds the stored preferences, steps
 * the world once so the screen starts up, presses the bound buttons, and reads the outcome from
 * labels, active flags, preferences, the log and the active scene. Seeding comes after the build
 * and before that first step. The last tests cover the turntable component that spins the models.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/registry/Target.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/GunSelection.h"
#include "frontend/Rotate.h"
#include "frontend/VehicleSelection.h"

using namespace engine;
using game::GunSelection;
using game::Rotate;
using game::ShelfScreen;
using game::VehicleSelection;

namespace {

// The garage and the gun screen as their menu objects hold them: models on turntables (hidden
// but the first), a lock, buy and select buttons bound by name, labels and the two messages.
enum class Kind { Garage, Guns };

// Plain pointers to objects created in the World given to build_shelf, so a Shelf is usable only
// while that World exists and its objects have not been replaced. Each test declares its World
// first for that reason.
struct Shelf {
  Kind kind = Kind::Garage;
  // Points at the component that kind stands for. build_shelf sets the two together, and current()
  // depends on them agreeing.
  ShelfScreen* screen = nullptr;
  GameObject* object = nullptr;
  GameObject* modelsGO = nullptr;
  std::vector<GameObject*> models;
  GameObject* lock = nullptr;
  Button* next = nullptr;
  Button* previous = nullptr;
  Button* buy = nullptr;
  Button* select = nullptr;
  Text* price = nullptr;
  Text* coins = nullptr;
  GameObject* success = nullptr;
  GameObject* fail = nullptr;
  GameObject* loading = nullptr;
  // Garage only.
  Image* bars[3] = {nullptr, nullptr, nullptr};
  // These two stay null for the gun screen, as do the rating bars; only tests on the garage may
  // read them.
  GameObject* gunScreen = nullptr;
  GameObject* gunCamera = nullptr;

  // The index field has a different name in each screen class and is not read through ShelfScreen,
  // so the kind decides which downcast is valid.
  int current() const {
    return kind == Kind::Garage ? static_cast<VehicleSelection*>(screen)->currentVehicle
                                : static_cast<GunSelection*>(screen)->currentGun;
  }
  // The stored key that marks item `i` owned, written out as the store holds it.
  std::string owned_key(int i) const { return (kind == Kind::Garage ? "Vehicle" : "Gun") + std::to_string(i); }
  // Lists the indices of the models switched on, in ascending order. It reads each model's own
  // flag, so a hidden parent does not empty the list. Comparing with a one-element list proves
  // both that the right model is on and that the others are off.
  std::vector<int> shown() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < models.size(); ++i)
      if (models[i]->active_self()) out.push_back(static_cast<int>(i));
    return out;
  }
};

const char* name_of(Kind k) { return k == Kind::Garage ? "garage" : "guns"; }

// The defaults give three models and three prices, so the lists agree unless a test makes them
// differ on purpose.
struct ShelfData {
  std::size_t models = 3;
  std::vector<int> prices = {0, 750, 1200};
  // Garage ratings (acceleration, health, speed); empty lists take one per model.
  std::vector<float> acceleration, health, speed;
};

// The number of models and the number of prices are independent, which lets a test build lists of
// unequal length. Ratings stay empty and are made up per model by build_shelf.
ShelfData items(std::size_t models, std::vector<int> prices) {
  ShelfData d;
  d.models = models;
  d.prices = std::move(prices);
  return d;
}

// Binds through a text call such as "VehicleSelection.NextPressed", so a press goes through the
// registry instead of calling the method directly. A failed binding is reported with the call's
// text, but the test carries on.
Button* bound_button(World& w, GameObject& parent, const std::string& name, GameObject& target,
                     const std::string& call) {
  Button& b = w.create(name, &parent).add<Button>();
  EXPECT_TRUE(engine::bind(b, target, call)) << call;
  return &b;
}

// A null parent puts the object at the root, where switching the screen's object off does not
// affect it.
GameObject* hidden(World& w, const std::string& name, GameObject* parent) {
  GameObject& o = w.create(name, parent);
  o.set_active(false);
  return &o;
}

// Everything is created and wired within one world.build, so the screen's hooks find their fields
// filled. Preferences set after this returns but before the first step count as what an earlier
// run had stored.
Shelf build_shelf(World& world, Kind kind, ShelfData data = {}) {
  Shelf s;
  s.kind = kind;
  world.build([&](World& w) {
    const bool garage = kind == Kind::Garage;
    s.object = &w.create(garage ? "SelectionMenu" : "GunSelectionScreen");
    s.modelsGO = &w.create(garage ? "vehiclesGO" : "gunsGO", s.object);
    std::vector<Ref<GameObject>> models;
    for (std::size_t i = 0; i < data.models; ++i) {
      // All the models start hidden, the first included, so a model seen later was switched on by
      // the screen itself.
      GameObject* m = hidden(w, "model" + std::to_string(i), s.modelsGO);
      Rotate& r = m->add<Rotate>();
      r.rot_y = 30.0f;
      // The turntable starts disabled, so finding it enabled after browsing shows that the screen
      // did it.
      r.set_enabled(false);
      s.models.push_back(m);
      models.emplace_back(m);
    }
    s.lock = &w.create(garage ? "vehicleLock" : "gunLock", s.object);
    s.price = &w.create("PriceText", s.object).add<Text>();
    s.coins = &w.create("TotalCoins", s.object).add<Text>();
    s.success = hidden(w, "BuySuccessMsg", s.object);
    s.fail = hidden(w, "BuyFailMsg", s.object);
    // Kept outside the screen's object, because the garage switches that object off when it hands
    // over to the guns while the overlay stays up.
    s.loading = hidden(w, "loadingScreenObject", nullptr);

    ShelfScreen* screen = nullptr;
    const std::string type = garage ? "VehicleSelection" : "GunSelection";
    if (garage) {
      auto& v = s.object->add<VehicleSelection>();
      v.vehiclesGO = s.modelsGO;
      v.vehicles = models;
      v.vehicleLock = s.lock;
      const char* bar_names[3] = {"acceleration", "Health", "Speed"};
      for (int b = 0; b < 3; ++b) s.bars[b] = &w.create(bar_names[b], s.object).add<Image>();
      v.acceleration = s.bars[0];
      v.Health = s.bars[1];
      v.Speed = s.bars[2];
      // Returns the given list unchanged, even when its length differs from the model count. An
      // empty list becomes base plus 0.1 per index: a base of 0.2 with three models gives 0.2,
      // 0.3, 0.4. The different bases keep the three bars distinguishable, so swapped bars would
      // show up.
      auto ratings = [&](const std::vector<float>& given, float base) {
        if (!given.empty()) return given;
        std::vector<float> r;
        for (std::size_t i = 0; i < data.models; ++i) r.push_back(base + 0.1f * static_cast<float>(i));
        return r;
      };
      v.accelerationValue = ratings(data.acceleration, 0.2f);
      v.HealthValue = ratings(data.health, 0.4f);
      v.SpeedValue = ratings(data.speed, 0.6f);
      s.gunScreen = hidden(w, "GunSelectionScreen", nullptr);
      s.gunCamera = hidden(w, "gunSelectionCamera", nullptr);
      v.gunSelection = s.gunScreen;
      v.gunSelectionCamera = s.gunCamera;
      screen = &v;
    } else {
      auto& g = s.object->add<GunSelection>();
      g.gunsGO = s.modelsGO;
      g.guns = models;
      g.gunLock = s.lock;
      screen = &g;
    }
    // From here on the fields belong to the shared ShelfScreen base, so one block serves both
    // kinds.
    screen->Prices = data.prices;
    screen->PriceText = s.price;
    screen->TotalCoins = s.coins;
    screen->BuySuccessMsg = s.success;
    screen->BuyFailMsg = s.fail;
    screen->loadingScreenObject = s.loading;
    s.screen = screen;

    s.next = bound_button(w, *s.object, "Next", *s.object, type + ".NextPressed");
    s.previous = bound_button(w, *s.object, "Previous", *s.object, type + ".PreviousPressed");
    s.buy = bound_button(w, *s.object, "BuyBtn", *s.object, type + ".BuyPressed");
    s.select = bound_button(w, *s.object, "SelectBtn", *s.object, type + ".SelectPressed");
    screen->BuyBtn = s.buy;
    screen->SelectBtn = s.select;
  });
  return s;
}

// The four scenes by build index, so a select that loads the gameplay scene can be seen.
void add_scenes(World& w) {
  // The order of the names fixes the build indices, which puts Gameplay at 3. The lambda copies
  // the name pointer because it runs later, when the loop variable is gone.
  for (const char* name : {"Bootstrap", "Splash", "MainMenu", "Gameplay"})
    w.scenes().add(name, [name](World& ww) { ww.create(std::string(name) + " marker"); });
}

constexpr Kind kKinds[] = {Kind::Garage, Kind::Guns};

TEST(GarageAndGuns, AFreshInstallationOwnsTheFirstItemOnly) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(name_of(kind));
    World world;
    Shelf s = build_shelf(world, kind);
    world.step();

    // Nobody seeded a key, so the screen itself granted item 0 during its first step. The next
    // line asks for the key's absence, which is stricter than a stored 0.
    EXPECT_EQ(world.prefs().get_int(s.owned_key(0), 0), 1);
    EXPECT_FALSE(world.prefs().has_key(s.owned_key(1)));
    EXPECT_EQ(s.shown(), std::vector<int>{0});
    EXPECT_EQ(s.price->text, "Purchased");
    EXPECT_FALSE(s.lock->active_self());
    EXPECT_FALSE(s.buy->interactable);
    EXPECT_TRUE(s.select->interactable);
    EXPECT_EQ(s.coins->text, "0");

    // Item 1 is not owned, so the label changes from "Purchased" to its price and the lock, buy
    // and select states all flip.
    s.next->press();
    EXPECT_EQ(s.price->text, "750");
    EXPECT_TRUE(s.lock->active_self());
    EXPECT_TRUE(s.buy->interactable);
    EXPECT_FALSE(s.select->interactable);
  }
}

TEST(GarageAndGuns, AnItemBoughtInAnEarlierRunShowsAsPurchased) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(name_of(kind));
    World world;
    Shelf s = build_shelf(world, kind);
    world.prefs().set_int(s.owned_key(2), 1);
    world.step();
    // Going back from item 0 wraps to item 2, the one marked as owned, in a single press.
    s.previous->press();
    ASSERT_EQ(s.current(), 2);
    EXPECT_EQ(s.price->text, "Purchased");
    EXPECT_FALSE(s.lock->active_self());
    EXPECT_TRUE(s.select->interactable);
  }
}

TEST(GarageAndGuns, BrowsingWrapsAroundAtBothEndsAndSwitchesTheTurntableOn) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(name_of(kind));
    World world;
    Shelf s = build_shelf(world, kind);
    world.step();

    s.previous->press();
    EXPECT_EQ(s.current(), 2) << "previous on the first shows the last";
    EXPECT_EQ(s.shown(), std::vector<int>{2});
    EXPECT_TRUE(s.models[2]->get<Rotate>()->enabled());
    if (kind == Kind::Garage) {
      // Item 2 takes its generated ratings: 0.2 + 0.2, 0.4 + 0.2 and 0.6 + 0.2.
      EXPECT_FLOAT_EQ(s.bars[0]->fill_amount(), 0.4f);
      EXPECT_FLOAT_EQ(s.bars[1]->fill_amount(), 0.6f);
      EXPECT_FLOAT_EQ(s.bars[2]->fill_amount(), 0.8f);
    }

    s.next->press();
    EXPECT_EQ(s.current(), 0) << "next on the last shows the first";
    EXPECT_EQ(s.shown(), std::vector<int>{0});
    s.next->press();
    EXPECT_EQ(s.current(), 1);
    EXPECT_EQ(s.shown(), std::vector<int>{1});
    EXPECT_TRUE(s.models[1]->get<Rotate>()->enabled());
    if (kind == Kind::Garage) {
      // Speed for item 1 is 0.6 + 0.1.
      EXPECT_FLOAT_EQ(s.bars[2]->fill_amount(), 0.7f);
    }
  }
}

// Item 0 is free and already owned, so each case is played on item 1. The balance is stored under
// "Score".
TEST(GarageAndGuns, APurchaseNeedsThePriceStrictlyBelowTheBalance) {
  struct Case {
    std::optional<int> balance;  // none: "Score" absent
    int price;
    bool bought;
    int balance_after;
  };
  // The cases sit on both sides of the limit: 500 against a price of 500 is refused, while 501
  // buys and leaves 1. The same rule makes a free item cost nothing but still require a balance of
  // at least 1.
  const std::vector<Case> cases = {
      {500, 500, false, 500},  // equal is refused
      {501, 500, true, 1},
      {499, 500, false, 499},
      {std::nullopt, 0, false, 0},  // an absent wallet is 0, and 0 is not below 0
      {1, 0, true, 1},
  };
  for (Kind kind : kKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name_of(kind)) + " balance " + (c.balance ? std::to_string(*c.balance) : "absent") +
                   " price " + std::to_string(c.price));
      World world;
      Shelf s = build_shelf(world, kind, items(2, {0, c.price}));
      // An absent balance is left unwritten instead of being stored as 0, so the default reading
      // is what gets tested.
      if (c.balance) world.prefs().set_int("Score", *c.balance);
      world.step();
      s.next->press();
      // The press must be accepted even when the purchase will be refused: the buy button depends
      // on ownership, not on whether the balance is enough.
      ASSERT_TRUE(s.buy->press());

      EXPECT_EQ(world.prefs().get_int("Score", 0), c.balance_after);
      EXPECT_EQ(world.prefs().get_int(s.owned_key(1), 0), c.bought ? 1 : 0);
      EXPECT_EQ(s.success->active_self(), c.bought);
      EXPECT_EQ(s.fail->active_self(), !c.bought);
      // A refusal must leave the label, lock and buttons exactly as they were for an unowned item;
      // a purchase changes all of them without browsing away and back.
      EXPECT_EQ(s.price->text, c.bought ? "Purchased" : std::to_string(c.price));
      EXPECT_EQ(s.lock->active_self(), !c.bought);
      EXPECT_EQ(s.buy->interactable, !c.bought);
      EXPECT_EQ(s.select->interactable, c.bought);
      EXPECT_EQ(s.coins->text, std::to_string(c.balance.value_or(0) - (c.bought ? c.price : 0)));
    }
  }
}

TEST(GarageAndGuns, PurchaseMessagesShowForThreeRealSecondsEvenWhileTimeStands) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(name_of(kind));
    World world;
    Shelf s = build_shelf(world, kind, items(3, {0, 100, 5000}));
    world.prefs().set_int("Score", 1000);
    world.step();
    // With scaled time at a standstill, a message timed by it would never go away.
    world.time().set_time_scale(0.0f);

    s.next->press();
    s.buy->press();
    EXPECT_TRUE(s.success->active_self());
    // Checks at 2.9 and 3.1 seconds bracket the three-second limit without depending on the exact
    // frame.
    world.run_for(2.9);
    EXPECT_TRUE(s.success->active_self());
    world.run_for(0.2);
    EXPECT_FALSE(s.success->active_self());

    // A second refusal within the three seconds keeps the message up for three seconds from
    // the later press.
    s.next->press();
    s.buy->press();
    world.run_for(2.0);
    s.buy->press();
    // This is 4 seconds after the first refusal but only 2 after the second, so a timer left over
    // from the first press would already have hidden the message. The last 1.1 seconds bring it to
    // 3.1 after the second.
    world.run_for(2.0);
    EXPECT_TRUE(s.fail->active_self());
    world.run_for(1.1);
    EXPECT_FALSE(s.fail->active_self());
    // Only the item priced 100 was paid for; the two refused attempts at 5000 took nothing.
    EXPECT_EQ(world.prefs().get_int("Score", 0), 900);
  }
}

TEST(GarageAndGuns, GarageSelectGoesToTheGameplaySceneOrInShootModeToTheGunScreen) {
  struct Case {
    std::optional<int> mode;
    bool to_guns;
  };
  // Mode 3 alone leads to the gun screen. An absent mode behaves like 1 and 2 and goes to
  // gameplay.
  const std::vector<Case> cases = {{2, false}, {std::nullopt, false}, {1, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Mode " + (c.mode ? std::to_string(*c.mode) : std::string("absent")));
    World world;
    add_scenes(world);
    Shelf s = build_shelf(world, Kind::Garage);
    if (c.mode) world.prefs().set_int("Mode", *c.mode);
    // Owning item 2 is what makes select usable there, and choosing an index other than 0 shows
    // that the current index is stored and not a default.
    world.prefs().set_int("Vehicle2", 1);
    world.step();
    s.previous->press();
    ASSERT_TRUE(s.select->press());

    EXPECT_EQ(world.prefs().get_int("CurrentVehicle", -1), 2);
    EXPECT_FALSE(s.modelsGO->active_self());
    EXPECT_TRUE(s.loading->active_self());
    EXPECT_EQ(s.gunScreen->active_self(), c.to_guns);
    EXPECT_EQ(s.gunCamera->active_self(), c.to_guns);
    // The garage closes itself only when the gun screen takes over; on the way to gameplay it
    // stays up until the scene changes.
    EXPECT_EQ(s.object->active_self(), !c.to_guns);
    // The scene switch happens in a step, not within the press. An active index of -1 means that
    // no scene was loaded.
    world.step();
    EXPECT_EQ(world.scenes().active_index(), c.to_guns ? -1 : 3);
  }
}

// Shoot mode: select hands over to the gun screen, leaving the models hidden and the overlay up;
// back in the menu and into the garage again, the vehicle is on its stand and nothing covers it.
TEST(GarageAndGuns, AScreenOpenedAgainShowsItsModelsWithoutTheOverlay) {
  for (const Kind kind : {Kind::Garage, Kind::Guns}) {
    World world;
    add_scenes(world);
    // Far longer than the test runs, so the load begun by the gun screen's select cannot finish
    // and replace the objects under test.
    world.scenes().set_background_load_seconds(1000.0);
    Shelf s = build_shelf(world, kind);
    world.prefs().set_int("Mode", 3);
    world.step();
    // Item 0 is owned from the first step, so select works without browsing.
    ASSERT_TRUE(s.select->press());
    ASSERT_FALSE(s.modelsGO->active_self());
    ASSERT_TRUE(s.loading->active_self());
    // The garage has already switched itself off here, while the gun screen is still on. No step
    // follows the reactivation, so the screen has to restore itself as it is enabled.
    s.object->set_active(false);
    s.object->set_active(true);
    EXPECT_TRUE(s.modelsGO->active_self());
    EXPECT_TRUE(s.models[0]->active_in_hierarchy());
    EXPECT_FALSE(s.loading->active_self());
  }
}

TEST(GarageAndGuns, GunSelectStoresTheGunAndLoadsTheGameplaySceneInTheBackground) {
  World world;
  add_scenes(world);
  world.scenes().set_background_load_seconds(0.5);
  Shelf s = build_shelf(world, Kind::Guns);
  world.prefs().set_int("Gun1", 1);
  world.step();
  s.next->press();
  ASSERT_TRUE(s.select->press());

  // The gun's key starts with a lower-case letter, unlike "CurrentVehicle"; stored choices depend
  // on that spelling.
  EXPECT_EQ(world.prefs().get_int("currentGun", -1), 1);
  EXPECT_FALSE(s.modelsGO->active_self());
  EXPECT_TRUE(s.loading->active_self());
  // One step is shorter than the half-second load, so the old state must still hold; the full
  // second after it is more than enough.
  world.step();
  EXPECT_EQ(world.scenes().active_index(), -1) << "not at once";
  world.run_for(1.0);
  EXPECT_EQ(world.scenes().active_index(), 3);
}

// The garage has 4 models, 3 prices and 2 speed ratings, so it offers 2 items. The gun screen has
// 2 models and 3 prices, and offers 2 as well.
TEST(GarageAndGuns, ListsOfDifferentLengthsOfferTheShortestAndAreNeverReadPastTheirEnd) {
  World world;
  ShelfData uneven = items(4, {0, 10, 20});
  uneven.speed = {0.5f, 0.9f};
  Shelf garage = build_shelf(world, Kind::Garage, uneven);
  Shelf guns = build_shelf(world, Kind::Guns, items(2, {0, 10, 20}));
  // Enough for every listed price, so a purchase that does not happen was not stopped by the
  // balance.
  world.prefs().set_int("Score", 1000);
  world.step();

  EXPECT_TRUE(world.log().contains("SelectionMenu: the item lists differ in length (vehicles 4, Prices 3, "
                                   "accelerationValue 4, HealthValue 4, SpeedValue 2); offering the first 2"));
  EXPECT_TRUE(world.log().contains("GunSelectionScreen: the item lists differ in length (guns 2, Prices 3)"));

  garage.previous->press();
  EXPECT_EQ(garage.current(), 1) << "the last item offered is the second";
  // The second speed rating, the last one there is.
  EXPECT_FLOAT_EQ(garage.bars[2]->fill_amount(), 0.9f);
  garage.next->press();
  EXPECT_EQ(garage.current(), 0);
  guns.previous->press();
  EXPECT_EQ(guns.current(), 1);

  // An index put past the lists from outside is refused, not read.
  ASSERT_TRUE(Target::of(*garage.screen)->set("currentVehicle", "3"));
  // The current item was the owned first one, for which buy is disabled, so the button is enabled
  // by hand to let the press reach the screen's own index check. Index 3 has a model but neither a
  // price nor a speed rating.
  garage.buy->interactable = true;
  garage.buy->press();
  EXPECT_EQ(world.prefs().get_int("Score", 0), 1000);
  EXPECT_FALSE(world.prefs().has_key("Vehicle3"));
  EXPECT_TRUE(world.log().contains("SelectionMenu: no item 3 to buy"));
}

TEST(GarageAndGuns, AScreenWithoutItemsDoesNothingButSayIt) {
  World world;
  Shelf s = build_shelf(world, Kind::Guns, items(0, {}));
  world.step();
  s.next->press();
  // Enabled by hand so that the press arrives whatever state the empty screen left the button in.
  s.buy->interactable = true;
  s.buy->press();
  EXPECT_TRUE(world.log().contains("GunSelectionScreen: no items to show"));
  EXPECT_EQ(world.prefs().get_int("Score", 0), 0);
}

TEST(GarageAndGuns, PricesAndRatingsAreRegisteredFieldsReadAndWrittenAsNumberLists) {
  World world;
  Shelf s = build_shelf(world, Kind::Garage);
  std::optional<Target> t = Target::of(*s.screen);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->get("Prices"), "0 750 1200");
  // References read back as full hierarchy paths, joined by a comma and a space, whereas numbers
  // are separated by spaces alone.
  EXPECT_EQ(t->get("vehicles"), "SelectionMenu/vehiclesGO/model0, SelectionMenu/vehiclesGO/model1, "
                                "SelectionMenu/vehiclesGO/model2");
  EXPECT_TRUE(t->set("SpeedValue", "0.25 1 0.5"));
  EXPECT_EQ(static_cast<VehicleSelection*>(s.screen)->SpeedValue, (std::vector<float>{0.25f, 1.0f, 0.5f}));
  // A text that is not a list of numbers leaves the list as it was.
  t->set("Prices", "10 ten 30");
  // The refusal covers the whole text: the valid 10 and 30 are not taken over either.
  EXPECT_EQ(s.screen->Prices, (std::vector<int>{0, 750, 1200}));
  EXPECT_TRUE(world.log().contains("Field 'Prices' of SelectionMenu refused '10 ten 30'"));
}

// ---- The turntable -------------------------------------------------------------------------

float yaw_of(const GameObject& o) { return to_euler(o.transform().local_rotation()).y; }

// The angle is rate times speed times real seconds: 20 degrees at speed 2 for one second gives 40.
// The half-degree tolerance leaves room for the run being cut into frames.
TEST(Turntable, TurnsInUnscaledTimeSoItKeepsTurningWhileTimeStands) {
  World world;
  GameObject& o = world.create("model");
  Rotate& r = o.add<Rotate>();
  r.rot_y = 20.0f;
  r.speed = 2.0f;
  world.time().set_time_scale(0.0f);
  world.run_for(1.0);
  EXPECT_NEAR(yaw_of(o), 40.0f, 0.5f);

  r.StopRotation();
  EXPECT_TRUE(r.stopped);
  world.run_for(1.0);
  // Another second would have brought it to about 80, so an unchanged 40 shows that the stop took
  // effect.
  EXPECT_NEAR(yaw_of(o), 40.0f, 0.5f);
}

// The vector and the single rates must be two views of the same values: writing "rot" changes
// rot_y and rot_z, and writing rot_x afterwards shows up as the first number of "rot".
TEST(Turntable, ItsRatesAreRegisteredBothOneByOneAndAsOneVector) {
  World world;
  GameObject& o = world.create("spinner");
  Rotate& r = o.add<Rotate>();
  std::optional<Target> t = Target::of(r);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->set("rot", "0 45 -10"));
  EXPECT_EQ(r.rot_y, 45.0f);
  EXPECT_EQ(r.rot_z, -10.0f);
  ASSERT_TRUE(t->set("rot_x", "5"));
  EXPECT_EQ(t->get("rot"), "5 45 -10");
  EXPECT_TRUE(t->call("StopRotation"));
  EXPECT_EQ(t->get("stopped"), "True");
}

}  // namespace
