#pragma once
// The gameplay fixture started in one mode, with what the mode-controller tests look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/ScriptedInput.h"
#include "state/GameConstant.h"

namespace mode_test {

using engine::GameObject;
using engine::Vector3;

// Seconds a loading screen stays up, with a frame to spare.
constexpr double kPastLoading = 1.1;

struct ModeScene {
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  game::Gameplay_Script_Handler* g = nullptr;

  engine::World& w() { return *world; }

  // Writes the keys, then builds the fixture, whose start-up activates the level.
  void start(const std::vector<std::pair<std::string_view, int>>& ints, std::string_view challenge = "no") {
    for (const auto& [key, value] : ints) world->prefs().set_int(key, value);
    world->prefs().set_string(game::GameConstant::challengeModePref, challenge);
    g = &game::build_gameplay_fixture(*world);
  }
  void start_level(int mode, std::string_view selected_key, int level) {
    start({{game::GameConstant::ModePref, mode}, {selected_key, level}});
  }

  // The loading second, then the objectives OK.
  void play() {
    world->run_for(kPastLoading);
    g->Ok_dailoug_pressed();
  }

  std::shared_ptr<platform::ScriptedInput> driver() {
    auto s = std::make_shared<platform::ScriptedInput>();
    platform::DriverInput::of(*world).set_source(s);
    return s;
  }

  bool log_has(std::string_view fragment) const { return world->log().contains(fragment); }
};

inline bool shown(const game::ObjectRef& o) { return o && o->active_in_hierarchy(); }
inline bool shown(const GameObject* o) { return o && o->active_in_hierarchy(); }

inline platform::CarCamera& car_camera(const game::ObjectRef& rig) { return *rig->get<platform::CarCamera>(); }

// Standing at `at` on its wheels or feet: close to the point across the ground, upright, still.
inline void expect_standing_at(const GameObject& v, const GameObject& at, const char* what) {
  const Vector3 p = v.transform().position();
  const Vector3 s = at.transform().position();
  EXPECT_NEAR(p.x, s.x, 0.05f) << what;
  EXPECT_NEAR(p.z, s.z, 0.05f) << what;
  // Vehicles spawn a little above where they rest; a robot's origin is at its feet.
  EXPECT_NEAR(p.y, s.y, 1.25f) << what;
  EXPECT_GT(v.transform().up().y, 0.99f) << what;
  if (const auto* body = v.get<engine::Rigidbody>()) {
    EXPECT_LT(glm::length(body->velocity), 0.2f) << what;
  }
}

// Tips a vehicle over on its side, as a crash leaves it.
inline void tip_over(GameObject& v) { v.transform().set_euler_angles({0.0f, 30.0f, 80.0f}); }

}  // namespace mode_test
