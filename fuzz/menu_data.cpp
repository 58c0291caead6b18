// The menu data reader on any "MainMenu" resource: never throws, and whatever it reads stays
// within what the menu can build (button counts a screen can hold, prices and rewards that
// are whole and not negative).
#include "content/MenuData.h"
#include "engine/core/World.h"
#include "engine/resources/TextResources.h"
#include "fuzz/FuzzInput.h"

namespace {

engine::World& world() {
  static engine::World* w = new engine::World();
  return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World& w = world();
  engine::TextResources::of(w).add_text("MainMenu", std::string(fuzz::text_of(data, size)));
  const content::MenuData menu = content::read_menu_data(w);
  for (const std::size_t n : {menu.levels, menu.transformation_levels, menu.challenges, menu.stunt_levels, menu.shoot_levels})
    fuzz::require(n <= 200, "a level list longer than a screen holds");
  for (const auto& v : menu.garage) fuzz::require(v.price >= 0, "a vehicle with a negative price");
  for (const auto& g : menu.guns) fuzz::require(g.price >= 0, "a gun with a negative price");
  for (const int c : menu.costOfProduct) fuzz::require(c >= 0, "a product with a negative cost");
  for (const int r : menu.totalRewardsPerLevel) fuzz::require(r >= 0, "a negative level reward");
  fuzz::require(menu.videoReward >= 0 && menu.timed_unlock_minutes >= 0, "a negative reward or unlock time");
  w.log().clear();
  return 0;
}
