#pragma once
// Small scenes for the level objects: a ground, bodies that slide on it into trigger volumes,
// and clocks read in real and game seconds. Contacts come from the physics, as in a level.
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/frontend/BuiltObjectFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace level_test {

// An object whose components are filled in before their hooks run, as a scene builder does.
using ui_test::built;

// Flat ground, its top at height 0. Frictionless unless asked: a body given a speed slides on
// at that speed.
inline engine::GameObject& ground(engine::World& w, float friction = 0.0f) {
  engine::GameObject& g = w.create("Ground");
  g.transform().set_position({0.0f, -0.5f, 0.0f});
  auto& box = g.add<engine::BoxCollider>();
  box.size = {400.0f, 1.0f, 400.0f};
  box.material = {.friction = friction};
  return g;
}

// A 1 m box body resting on the ground at (x, z), moving at `velocity`.
inline engine::GameObject& vehicle(engine::World& w, const std::string& name, const std::string& tag,
                                   const engine::Vector3& at, const engine::Vector3& velocity = engine::Vector3(0.0f),
                                   float friction = 0.0f) {
  engine::GameObject& v = w.create(name);
  v.set_tag(tag);
  v.transform().set_position({at.x, 0.5f, at.z});
  auto& box = v.add<engine::BoxCollider>();
  box.material = {.friction = friction};
  auto& body = v.add<engine::Rigidbody>();
  body.velocity = velocity;
  return v;
}

// A trigger box at `at` carrying component T, its fields filled by `fill` before its hooks run.
template <class T>
T& trigger(engine::World& w, const std::string& name, const engine::Vector3& at,
           const std::function<void(T&)>& fill = nullptr, const engine::Vector3& size = engine::Vector3(2.0f)) {
  T* component = nullptr;
  built(w, name, [&](engine::GameObject& g) {
    g.transform().set_position(at);
    auto& box = g.add<engine::BoxCollider>();
    box.size = size;
    box.is_trigger = true;
    component = &g.add<T>();
    if (fill) fill(*component);
  });
  return *component;
}

// Steps until `pred` holds; the real time at which it first did, or -1.
inline double real_time_when(engine::World& w, const std::function<bool()>& pred, double limit = 30.0) {
  return w.run_until(pred, limit) ? w.time().real_time() : -1.0;
}

// Runs until the real clock reaches `t` (seconds since the world began).
inline void run_to_real(engine::World& w, double t) {
  while (w.time().real_time() < t - 1e-9) w.step();
}

// Notes every message its object hears: name and value.
struct MessageLog : engine::Behaviour<MessageLog> {
  std::vector<std::pair<std::string, std::any>> heard;
  bool on_message(std::string_view name, const std::any& value) override {
    heard.emplace_back(std::string(name), value);
    return true;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [n, v] : heard) out.push_back(n);
    return out;
  }
};

}  // namespace level_test
