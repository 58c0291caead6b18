#pragma once
// Small scene pieces shared by the vehicle stand-in tests.
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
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

inline std::shared_ptr<platform::ScriptedInput> scripted(engine::World& w) {
  auto s = std::make_shared<platform::ScriptedInput>();
  platform::DriverInput::of(w).set_source(s);
  return s;
}

}  // namespace vehicle_test
