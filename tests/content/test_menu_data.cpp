// The garage's and the gun screen's items as the menu data describes them, and the caption
// that names the item on show.
#include <gtest/gtest.h>

#include <string>

#include "content/MenuData.h"
#include "content/ShelfCaption.h"
#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "engine/ui/Graphic.h"
#include "frontend/GunSelection.h"

namespace {

using engine::World;

// The JSON is stored as the world's text resource "MainMenu" before read_menu_data(w) runs, since
// the reader takes its data from the world it is given.
TEST(MenuData, ItemsCarryTheirNamesAndKindsAndAGunMayBeItsPriceAlone) {
  World w;
  engine::TextResources::of(w).add_text("MainMenu", R"({
    "garage": [ { "name": "Hauler", "kind": "truck", "price": 1200, "acceleration": 0.5 },
                { "price": 10 } ],
    "guns": [ 0, { "name": "Longshot", "kind": "rifle", "price": 3000 }, { "name": 5 } ]
  })");
  const content::MenuData d = content::read_menu_data(w);
  // Asserted, not just expected, because the lines below index the list and a shorter one would be
  // read out of range.
  ASSERT_EQ(d.garage.size(), 2u);
  EXPECT_EQ(d.garage[0].name, "Hauler");
  EXPECT_EQ(d.garage[0].kind, "truck");
  EXPECT_EQ(d.garage[0].price, 1200);
  EXPECT_EQ(d.garage[1].name, "");
  EXPECT_EQ(d.garage[1].kind, "car") << "a vehicle of no kind is drawn as a car";
  ASSERT_EQ(d.guns.size(), 3u);
  // The bare 0 in "guns" makes a whole item: price 0, with the kind falling back to "pistol".
  EXPECT_EQ(d.guns[0].price, 0);
  EXPECT_EQ(d.guns[0].kind, "pistol");
  EXPECT_EQ(d.guns[1].name, "Longshot");
  EXPECT_EQ(d.guns[1].price, 3000);
  EXPECT_EQ(d.guns[2].name, "") << "a name that is not a text is left out";
  // The complaint comes from the third gun's "name": 5. Only the name is dropped; the entry still
  // counts towards the three, so list positions hold.
  EXPECT_TRUE(w.log().contains("content: the menu data's \"name\" is not what the menu needs; it is left out"));
}

TEST(ShelfCaption, NamesTheItemOnShowAndNothingPastTheNames) {
  World w;
  engine::GameObject& screen = w.create("GunSelectionScreen");
  auto& guns = screen.add<game::GunSelection>();
  auto& caption = screen.add<content::ShelfCaption>();
  caption.names = {"Sidearm", "Buzz SMG"};
  auto& text = w.create("nameText", &screen).add<engine::Text>();
  caption.nameText = &text;
  // currentGun is not set before this step, so the first caption also shows that the selection
  // starts at 0.
  w.step();
  EXPECT_EQ(text.text, "Sidearm");
  guns.currentGun = 1;
  w.step();
  EXPECT_EQ(text.text, "Buzz SMG");
  // With two names the valid indices are 0 and 1, so 2 must clear the text, not leave "Buzz SMG"
  // standing.
  guns.currentGun = 2;
  w.step();
  EXPECT_EQ(text.text, "");
}

}  // namespace
