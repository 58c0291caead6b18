#include "app/window/WindowControls.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "display/Display.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/ScriptedInput.h"

namespace app {

namespace {

using display::Key;

// The scene's button of that name, if one is shown.
engine::Button* shown_button(engine::World& world, std::string_view name) {
  engine::GameObject* o = world.find(name);
  return o ? o->get<engine::Button>() : nullptr;
}

}  // namespace

WindowControls::WindowControls(engine::World& world)
    : world_(world), input_(std::make_shared<platform::ScriptedInput>()) {}

void WindowControls::apply(display::Display& d) {
  auto& driver = platform::DriverInput::of(world_);
  if (driver.source() != input_) driver.set_source(input_);  // a scene load may have replaced it
  const auto held = [&](Key a, Key b) { return d.key_held(a) || d.key_held(b); };
  const auto& pad = d.pad();
  platform::CarInput in;
  in.throttle = std::max(held(Key::Up, Key::W) ? 1.0f : 0.0f, pad.throttle);
  in.brake = std::max(held(Key::Down, Key::S) ? 1.0f : 0.0f, pad.brake);
  in.steer = std::clamp((held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f) + pad.steer,
                        -1.0f, 1.0f);
  in.handbrake = d.key_held(Key::Space) || pad.handbrake;
  input_->set_car(in);

  if (d.key_pressed(Key::C) || pad.camera) {
    if (engine::Button* b = shown_button(world_, "Camera"))
      b->press();
    else if (auto* panel = world_.find_component<platform::CarTouchPanel>())
      panel->change_camera();
  }
  if (d.key_pressed(Key::R) || pad.reset) {
    if (engine::Button* b = shown_button(world_, "Reset"))
      b->press();
    else
      for (auto* car : world_.find_components<platform::CarController>()) car->reset_vehicle();
  }
}

}  // namespace app
