/*
 * Reads keys and controller into one car input and hands it to the world's driver through a
 * scripted source kept for the object's life. Camera and reset requests press the scene's button
 * if one is found, and otherwise act on the touch panel or the cars directly. The free functions
 * keep no state, so the session-driven window loop uses them too.
 */
#include "app/window/WindowControls.h"

#include <algorithm>
#include <vector>

#include "display/Display.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/CarTouchPanel.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/ScriptedInput.h"

namespace app {

using display::Key;

platform::CarInput car_input(const display::Display& d) {
  const auto held = [&](Key a, Key b) { return d.key_held(a) || d.key_held(b); };
  const auto& pad = d.pad();
  platform::CarInput in;
  // The larger value wins, not the sum: a held key with the trigger at 0.4 gives 1.0, not 1.4.
  in.throttle = std::max(held(Key::Up, Key::W) ? 1.0f : 0.0f, pad.throttle);
  in.brake = std::max(held(Key::Down, Key::S) ? 1.0f : 0.0f, pad.brake);
  // Opposite keys cancel and leave the stick alone; Right with the stick at 0.5 sums to 1.5 and is
  // clamped to 1.
  in.steer = std::clamp((held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f) + pad.steer,
                        -1.0f, 1.0f);
  in.handbrake = d.key_held(Key::Space) || pad.handbrake;
  return in;
}

engine::Button* shown_button(engine::World& world, std::string_view name) {
  engine::GameObject* o = world.find(name);
  return o ? o->get<engine::Button>() : nullptr;
}

bool camera_asked(const display::Display& d) { return d.key_pressed(Key::C) || d.pad().camera; }
bool reset_asked(const display::Display& d) { return d.key_pressed(Key::R) || d.pad().reset; }

WindowControls::WindowControls(engine::World& world)
    : world_(world), input_(std::make_shared<platform::ScriptedInput>()) {}

void WindowControls::apply(display::Display& d) {
  auto& driver = platform::DriverInput::of(world_);
  if (driver.source() != input_) driver.set_source(input_);  // a scene load may have replaced it
  input_->set_car(car_input(d));

  if (camera_asked(d)) change_camera();
  if (reset_asked(d)) reset();
}

void WindowControls::change_camera() {
  // With neither a button nor a panel in the scene, the request is dropped.
  if (engine::Button* b = shown_button(world_, kCameraButton))
    b->press();
  else if (auto* panel = world_.find_component<platform::CarTouchPanel>())
    panel->change_camera();
}

void WindowControls::reset() {
  if (engine::Button* b = shown_button(world_, kResetButton))
    b->press();
  else
    for (auto* car : world_.find_components<platform::CarController>()) car->reset_vehicle();
}

}  // namespace app
