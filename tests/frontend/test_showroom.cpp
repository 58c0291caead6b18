/*
 * Drives a car showroom through its buttons: moving along the row, buying a car, picking its
 * colour and returning to the menu. The fixture builds a handler with its panels, a store with
 * prices and a sound manager, and binds each button by operation name, so a press takes the same
 * route as in a scene. Results are read from panel visibility, stored prefs, the camera and the
 * click count. Many tests step the world once before pressing, which lets the handler set up its
 * first view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/registry/ButtonBinding.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/MyStoreHandler.h"
#include "frontend/SoundManagerBuilder.h"
#include "frontend/SoundManager_Script.h"
#include "frontend/VehicleSelection_Handler.h"

using namespace engine;
using game::MyStoreHandler;
using game::VehicleSelection_Handler;

namespace {

// The showroom as the menu scene holds it: a row of cars (camera z 0, 10, 20, ...), the
// arrow, select and unlock buttons bound by name, the locked panel with its price label, the
// panels and environments, the store that prices the cars and the sound manager.
class Showroom : public ::testing::Test {
 protected:
  void SetUp() override { build(3); }

  // Separate from SetUp() so that a derived fixture can ask for a longer row while the store keeps
  // its three prices.
  void build(std::size_t cars) {
    // The order gives the scene indices: MainMenu is third, so it has index 2, which the reload
    // test expects.
    for (const char* name : {"Bootstrap", "Splash", "MainMenu", "Gameplay"})
      world.scenes().add(name, [name](World& w) { w.create(std::string(name) + " marker"); });
    world.build([&](World& w) {
      sounds = &game::build_sound_manager(w);
      store = &w.create("MyStore").add<MyStoreHandler>();
      // Prices are indexed by car: the first is free and car 1 costs 300. Their number does not
      // follow the cars argument.
      store->costOfProduct = {0, 300, 800};

      root = &w.create("vehicleSelectionObject");
      h = &root->add<VehicleSelection_Handler>();
      h->vehicleSelectionObject = root;
      camera = &w.create("vehicleSelection_Cam");
      camera->transform().set_position({1.0f, 2.0f, 0.0f});
      h->vehicleSelection_Cam = camera;
      for (std::size_t i = 0; i < cars; ++i) {
        h->cameraLookAt_ZAxis.push_back(10.0f * static_cast<float>(i));
        h->vehicleStats.emplace_back(&w.create("stats" + std::to_string(i), root));
        GameObject& picker = w.create("colorPicker" + std::to_string(i), root);
        picker.set_active(false);
        h->colorPicker.emplace_back(&picker);
        GameObject& rev = w.create("rev" + std::to_string(i), root);
        // Only the first car's engine object starts active, matching the car in view.
        rev.set_active(i == 0);
        h->vehicleRev.emplace_back(&rev);
      }
      left = button("leftButton", "SelectionButtonEvent Left");
      right = button("rightButton", "SelectionButtonEvent Right");
      select = button("selectButton", "selectCurrentCar");
      unlock = button("unlockButton", "unlockCar");
      h->leftButton = &left->game_object();
      h->rightButton = &right->game_object();
      h->selectButton = &select->game_object();
      h->unlockButton = &unlock->game_object();
      h->carLocked = &w.create("carLocked", root);
      // No handler field is set to this label; it is made a child of the locked panel, and that is
      // how the handler gets to it.
      price = &w.create("price", h->carLocked.get()).add<Text>();
      h->insufficientCoins = &w.create("insufficientCoins", root);
      h->insufficientCoins->set_active(false);
      // These objects need nothing but a name and a place under the root, so one loop fills the
      // fields through member pointers.
      for (auto [field, name] : {std::pair{&VehicleSelection_Handler::videoCoins, "videoCoins"},
                                 {&VehicleSelection_Handler::unlockCarsOnly, "unlockCarsOnly"},
                                 {&VehicleSelection_Handler::coinBar, "coinBar"},
                                 {&VehicleSelection_Handler::City, "City"},
                                 {&VehicleSelection_Handler::mountains, "mountains"}})
        (h->*field) = &w.create(name, root);
      h->citySkybox = std::make_shared<Material>("Skybox/6 Sided", "citySkybox");
      h->MountainSkybox = std::make_shared<Material>("Skybox/6 Sided", "MountainSkybox");
    });
  }

  // The call string holds the operation and, after a space, its argument. A wrong name fails here,
  // at setup, instead of leaving a dead button.
  Button* button(const std::string& name, const std::string& call) {
    Button& b = world.create(name, root).add<Button>();
    EXPECT_TRUE(engine::bind(b, *root, "VehicleSelection_Handler." + call)) << call;
    return &b;
  }
  bool shown(const Ref<GameObject>& o) const { return o->active_self(); }
  // The click source is found by position, as the sound manager's third child.
  int clicks() const { return sounds->game_object().child(2)->get<AudioSource>()->play_count(); }
  std::vector<bool> revs() const {
    std::vector<bool> out;
    for (const auto& r : h->vehicleRev) out.push_back(r->active_self());
    return out;
  }

  World world;
  game::SoundManager_Script* sounds = nullptr;
  MyStoreHandler* store = nullptr;
  GameObject* root = nullptr;
  GameObject* camera = nullptr;
  VehicleSelection_Handler* h = nullptr;
  Button *left = nullptr, *right = nullptr, *select = nullptr, *unlock = nullptr;
  Text* price = nullptr;
};

// Arrow visibility follows the index: no left arrow at car 0 and no right arrow at car 2. Hiding
// alone does not protect direct calls, so the refusal past the end is checked separately.
TEST_F(Showroom, TheFirstCarIsFreeAndTheRowEndsHaveNoArrowBeyondThem) {
  world.step();
  EXPECT_FALSE(shown(h->leftButton));
  EXPECT_TRUE(shown(h->rightButton));
  EXPECT_FALSE(shown(h->carLocked));
  EXPECT_FALSE(shown(h->unlockButton));
  EXPECT_TRUE(shown(h->selectButton));

  right->press();
  right->press();
  EXPECT_EQ(h->shownId, 2);
  EXPECT_TRUE(shown(h->leftButton));
  EXPECT_FALSE(shown(h->rightButton));
  EXPECT_FALSE(right->press()) << "the hidden arrow cannot be pressed";

  // A move past the end asked for by other means is refused and leaves the car in view.
  h->SelectionButtonEvent("Right");
  EXPECT_EQ(h->shownId, 2);
  // The engine sound must still be that of car 2; handing it over before the range check would
  // leave the row silent.
  EXPECT_EQ(revs(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(world.log().contains("VehicleSelection_Handler: no car 3 to move to"));
}

TEST_F(Showroom, MovingSlidesTheCameraToTheCarAndHandsTheEngineSoundOver) {
  world.step();
  const int before = clicks();
  right->press();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(revs(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(shown(h->carLocked));
  EXPECT_TRUE(shown(h->unlockButton));
  EXPECT_FALSE(shown(h->selectButton));
  EXPECT_EQ(price->text, "300");

  // Halfway through the slide the camera is well away from both ends, so it glides instead of
  // jumping. After 2.1 s in total it stands at z = 10, with x and y untouched.
  world.run_for(1.0);
  EXPECT_GT(camera->transform().position().z, 0.5f);
  EXPECT_LT(camera->transform().position().z, 9.5f);
  world.run_for(1.1);
  EXPECT_NEAR(camera->transform().position().z, 10.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 2.0f);

  // Another direction only brings the engine sound of the car in view back.
  h->SelectionButtonEvent("Up");
  EXPECT_EQ(h->shownId, 1);
  EXPECT_EQ(revs(), (std::vector<bool>{false, true, false}));
}

TEST_F(Showroom, ATotalEqualToThePriceUnlocksTheCar) {
  struct Case {
    int total;
    bool unlocked;
    int left;
  };
  // The comparison includes equality: 300 buys the car and leaves 0, 301 leaves 1, and 299 is
  // refused and stays whole.
  for (const Case& c : {Case{300, true, 0}, Case{301, true, 1}, Case{299, false, 299}}) {
    SCOPED_TRACE(c.total);
    // Wipes the Car1 flag of the case before, which would otherwise show the car as owned and
    // leave nothing to unlock.
    world.prefs().delete_all();
    store->setTotalCoins(c.total);
    // Goes back to the first car, so that the press on the right arrow lands on car 1 again.
    h->shownId = 0;
    world.step();
    right->press();
    // Hidden by hand before the press, so that the notice seen afterwards is the result of this
    // purchase.
    h->insufficientCoins->set_active(false);
    ASSERT_TRUE(unlock->press());

    EXPECT_EQ(store->getTotalCoins(), c.left);
    EXPECT_EQ(world.prefs().get_int("Car1", 0), c.unlocked ? 1 : 0);
    EXPECT_EQ(shown(h->insufficientCoins), !c.unlocked);
    EXPECT_EQ(shown(h->carLocked), !c.unlocked);
    EXPECT_EQ(shown(h->unlockButton), !c.unlocked);
    EXPECT_EQ(shown(h->selectButton), c.unlocked);
    EXPECT_EQ(world.prefs().get_int("Score", 0), 0) << "the main wallet is not the showroom's";
  }
  h->openStore();
  EXPECT_FALSE(shown(h->insufficientCoins));
}

TEST_F(Showroom, TheFirstSelectOfACarOpensItsColourPickerAndTheNextReloadsTheMenu) {
  // Marks car 1 as owned without a purchase, which is what makes its select button appear.
  world.prefs().set_int("Car1", 1);
  world.step();
  right->press();
  ASSERT_TRUE(shown(h->selectButton));
  const int before = clicks();

  // Select works in two stages told apart by inColorPicker. The first press opens the picker of
  // the car in view, hides the arrows and coin displays and stores a colour; selectedCar is not
  // written until the second press.
  select->press();
  EXPECT_EQ(clicks(), before) << "no click on the first press";
  EXPECT_TRUE(h->inColorPicker);
  EXPECT_TRUE(h->colorPicker[1]->active_self());
  EXPECT_FALSE(h->colorPicker[0]->active_self());
  for (const auto& o : {h->leftButton, h->rightButton, h->videoCoins, h->unlockCarsOnly, h->coinBar})
    EXPECT_FALSE(shown(o)) << o->name();
  EXPECT_TRUE(shown(h->selectButton));
  EXPECT_EQ(world.prefs().get_int("Car1 Color", 0), 1);
  EXPECT_FALSE(world.prefs().has_key("selectedCar"));

  world.time().set_time_scale(0.5f);
  select->press();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(world.prefs().get_int("selectedCar", -1), 1);
  EXPECT_FALSE(shown(h->selectButton));
  // The reload waits 2 s in scaled time. At half speed 3.9 real seconds are 1.95 scaled ones, and
  // 4.1 are 2.05.
  world.run_for(3.9);
  EXPECT_EQ(world.scenes().active_index(), -1) << "two scaled seconds at half speed";
  world.run_for(0.2);
  EXPECT_EQ(world.scenes().active_index(), 2);
  // This world has no menu, so the handler finds no loading screen to show; it logs that and still
  // loads the scene.
  EXPECT_TRUE(world.log().contains("No live Menus_Script_Handler for loadingScreenObject"));
}

TEST_F(Showroom, TheCityShowsForLevelsSixSevenNineAndTen) {
  // Covers the neighbours of each city level, including 8, which lies between two of them and
  // shows the mountains. The 0 entry stands for a pref that was never stored, which reads as level
  // 1.
  for (int level : {0, 1, 5, 6, 7, 8, 9, 10, 11}) {
    SCOPED_TRACE(level);
    if (level == 0)
      world.prefs().delete_key("Selected Level");
    else
      world.prefs().set_int("Selected Level", level);
    h->initializeData();
    const bool city = level == 6 || level == 7 || level == 9 || level == 10;
    EXPECT_EQ(h->selectedLevel_Prefs, level == 0 ? 1 : level);
    EXPECT_EQ(shown(h->City), city);
    EXPECT_EQ(shown(h->mountains), !city);
    // The skybox has to change together with the environment object, so both are checked for each
    // level.
    EXPECT_EQ(RenderSettings::of(world).skybox, city ? h->citySkybox : h->MountainSkybox);
  }
}

TEST_F(Showroom, StatsShowOnlyForTheCarInViewWhenAsked) {
  // Set before the first step, so the handler's first view already takes it into account.
  h->showStats = true;
  world.step();
  right->press();
  EXPECT_FALSE(h->vehicleStats[0]->active_self());
  EXPECT_TRUE(h->vehicleStats[1]->active_self());
  EXPECT_FALSE(h->vehicleStats[2]->active_self());
}

// More cars in the row than the store prices: the extra car shows no price and cannot be
// unlocked, and per-car lists shorter than the row are never read past.
class ShowroomPastTheStore : public Showroom {
 protected:
  void SetUp() override {
    build(4);
    // Leaves three pickers for four cars, so that index 3 is past the end of this list as well as
    // of the prices.
    h->colorPicker.pop_back();
  }
};

TEST_F(ShowroomPastTheStore, ACarWithoutAPriceIsNeverUnlocked) {
  store->setTotalCoins(100000);
  world.step();
  // Three presses go from car 0 to car 3, the one without a price.
  for (int i = 0; i < 3; ++i) right->press();
  ASSERT_EQ(h->shownId, 3);
  EXPECT_EQ(price->text, "");
  EXPECT_TRUE(world.log().contains("MyStoreHandler: no price for product 3"));

  unlock->press();
  // A large total shows that the refusal comes from the missing price and not from a lack of
  // coins.
  EXPECT_EQ(store->getTotalCoins(), 100000);
  EXPECT_FALSE(world.prefs().has_key("Car3"));
  EXPECT_TRUE(shown(h->carLocked));

  // Ownership is written by hand because buying is refused. checkCarUnlock() reads it again and
  // brings the select button back, and the press then meets the missing picker, which must be
  // logged and not read.
  world.prefs().set_int("Car3", 1);
  h->checkCarUnlock();
  select->press();
  EXPECT_TRUE(world.log().contains("VehicleSelection_Handler: colorPicker has no entry for car 3"));
}

}  // namespace
