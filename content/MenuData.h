#pragma once
// What the main-menu scene is built from: counts, prices, ratings and texts shipped in the
// "MainMenu" content file.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace content {

struct MenuData {
  std::string aboutUs_text;
  bool showSocialMediaButtons = false;
  // Level buttons of each list, by the menu controller's field name.
  std::size_t levels = 0, transformation_levels = 0, challenges = 0, stunt_levels = 0, shoot_levels = 0;
  float level_list_x = 0.0f;  // where the level-mode list is laid out
  struct Vehicle {
    int price = 0;
    float acceleration = 0, health = 0, speed = 0;
    std::string name;
    std::string kind;  // the model on the stand: "car", "sports", "truck", "atv", "motorbike"
  };
  std::vector<Vehicle> garage;  // in the order of the gameplay modes' vehicle lists
  struct Gun {
    int price = 0;
    std::string name;
    std::string kind;  // the model on the stand: "pistol", "smg", "shotgun", "rifle"
  };
  std::vector<Gun> guns;
  int videoReward = 0;
  std::vector<int> costOfProduct;
  std::vector<int> totalRewardsPerLevel;
  std::vector<float> showroom_z;  // one car per entry
  bool showroom_stats = false;
  int timed_unlock_minutes = 10;
};

// The "MainMenu" resource read into menu data. A resource that is missing or not a JSON object,
// and members of the wrong kind, are logged; what cannot be read stays empty (no buttons, no
// vehicles), so the scene still builds.
MenuData read_menu_data(engine::World& world);

}  // namespace content
