/*
 * Poses a vehicle's drawn model from its physics and controllers. The first activation builds the
 * parts and clears old pairings; the late update then pairs drawn wheels with physics wheels,
 * keeping the pairs in drawn_, and applies lean, propeller speed and wheel turn. Wheel rotations
 * are rebuilt from the stored rest pose, so nothing accumulates between frames.
 */
#include "content/WheelLook.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/physics/WheelSet.h"
#include "engine/registry/Registry.h"
#include "frontend/Rotate.h"
#include "platform/vehicles/AeroplaneController.h"
#include "platform/vehicles/MotorbikeController.h"

namespace content {

namespace {
const engine::Registration<WheelLook> registration("WheelLook", [](auto&) {});
}  // namespace

void WheelLook::on_enable() {
  if (!parts) return;
  if (engine::GameObject* model = game_object().find_child("Model")) parts(world(), *model);
  // Cleared even when no "Model" was found, so the builder gets one chance; later activations
  // return at the top and keep the pairs already made.
  parts = nullptr;
  matched_ = false;
  drawn_.clear();
}

// The controller makes its wheel set at its first physics step, which may come after the first
// frame the vehicle is shown: until there is one, the drawn wheels are matched again each frame.
void WheelLook::match() {
  auto* set = game_object().get<engine::WheelSet>();
  engine::GameObject* model = game_object().find_child("Model");
  // Stored before the early return, so lean and propeller work while the wheel set is still
  // absent.
  model_ = model;
  if (!set || !model || set->wheels.empty()) return;
  matched_ = true;
  for (engine::GameObject* part : model->children()) {
    if (part->name() != "Wheel") continue;
    const engine::Vector3 at = part->transform().local_position();
    std::size_t best = 0;
    float best_distance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < set->wheels.size(); ++i) {
      const engine::Vector3 d = set->wheels[i].position - at;
      // Squared distance, ignoring height: a part at x 0.7, z 1.3 is 0.02 from a wheel at 0.8, 1.2
      // but 2.26 from one at -0.8, 1.2. On a tie the lower index stays.
      const float distance = d.x * d.x + d.z * d.z;
      if (distance < best_distance) {
        best_distance = distance;
        best = i;
      }
    }
    drawn_.push_back({part, part->transform().local_rotation(), best});
  }
}

void WheelLook::on_late_update() {
  if (!matched_) match();
  if (auto* bike = game_object().get<platform::MotorbikeController>())
    if (engine::GameObject* m = model_.get())
      m->transform().set_local_rotation(glm::angleAxis(glm::radians(-bike->lean()), engine::Vector3{0, 0, 1}));
  if (auto* plane = game_object().get<platform::AeroplaneController>()) {
    if (!propeller_)
      if (engine::GameObject* m = model_.get())
        if (engine::GameObject* p = m->find_child("Propeller")) propeller_ = p->get<game::Rotate>();
    if (game::Rotate* spin = propeller_.get()) spin->speed = plane->throttle_level();
  }
  auto* set = game_object().get<engine::WheelSet>();
  if (!set) return;
  for (const Drawn& d : drawn_) {
    engine::GameObject* w = d.wheel.get();
    if (!w || d.physics >= set->wheels.size()) continue;
    const float steer = glm::radians(set->steer(d.physics));
    const float roll = set->state(d.physics).rotation;
    // Applied right to left: rest pose, roll about the axle, then steering about the vertical.
    // Swapping the last two would roll a steered wheel about the unsteered axle.
    w->transform().set_local_rotation(glm::angleAxis(steer, engine::Vector3{0, 1, 0}) *
                                      glm::angleAxis(roll, engine::Vector3{1, 0, 0}) * d.rest);
  }
}

}  // namespace content
