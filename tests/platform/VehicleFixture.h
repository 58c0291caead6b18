#pragma once
// Small scene pieces shared by the vehicle stand-in tests.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/ScriptedInput.h"

namespace vehicle_test {

// Counts trigger entries and notes the game time of the first.
struct EnterRecorder : engine::Behaviour<EnterRecorder> {
  int enters = 0;
  double first_enter = -1.0;
  void on_trigger_enter(engine::Collider&) override {
    if (enters++ == 0) first_enter = world().time().game_time();
  }
};

// A trigger volume with a recorder, centred at `at`.
inline EnterRecorder& make_trigger(engine::World& w, const engine::Vector3& at, const engine::Vector3& size) {
  engine::GameObject& o = w.create("Goal");
  o.transform().set_position(at);
  auto& box = o.add<engine::BoxCollider>();
  box.size = size;
  box.is_trigger = true;
  return o.add<EnterRecorder>();
}

// Flat ground at height 0: a mesh of two triangles, `size` metres across.
inline engine::GameObject& make_ground(engine::World& w, float size = 4000.0f) {
  engine::GameObject& o = w.create("Ground");
  o.add<engine::MeshCollider>().mesh = engine::MeshCollider::plane(size, size);
  return o;
}

// Heights at which the fixtures' vehicles are placed over the ground: a little above where
// they come to rest on their wheels.
constexpr float kCarSpawnHeight = 1.2f;    // a 2 x 1.5 x 4 box
constexpr float kPlaneSpawnHeight = 1.9f;  // a 10 x 3 x 12 box

// A vehicle object: body and a solid box, tagged "Player".
inline engine::GameObject& make_body(engine::World& w, const char* name, const engine::Vector3& at,
                                     const engine::Vector3& size = {2.0f, 1.5f, 4.0f}) {
  engine::GameObject& o = w.create(name);
  o.set_tag("Player");
  o.transform().set_position(at);
  o.add<engine::Rigidbody>();
  o.add<engine::BoxCollider>().size = size;
  return o;
}

// Remembers the hardest collision its object had with the object named `with`: the relative
// speed squared, as the game's crash checks compare it.
struct CrashRecorder : engine::Behaviour<CrashRecorder> {
  std::string with = "Ground";
  int hits = 0;
  float hardest = 0.0f;
  void on_collision_enter(const engine::Collision& c) override {
    if (c.game_object->name() != with) return;
    ++hits;
    hardest = std::max(hardest, glm::dot(c.relative_velocity, c.relative_velocity));
  }
};

inline std::shared_ptr<platform::ScriptedInput> scripted(engine::World& w) {
  auto s = std::make_shared<platform::ScriptedInput>();
  platform::DriverInput::of(w).set_source(s);
  return s;
}

}  // namespace vehicle_test
