/*
 * Shared vehicle handling for the mode controllers. A controller settles on a list index with
 * checked_index and can place the vehicle with place_at_rest; a later reset goes through
 * reset_entry, which looks the entry up again and passes it to reset_vehicle. Nothing is kept here
 * between calls, so the caller owns the index and the list.
 */
#include "gameplay/ModeVehicles.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/text/ExactText.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/MotorbikeController.h"

namespace game {

int checked_index(const engine::Component& owner, const ObjectList& list, int index, std::string_view what) {
  // The sign is tested before the cast, because a negative index cast to size_t would turn into a
  // huge number.
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return index;
  owner.world().log().warning(std::string(what) + " " + engine::text::of(index) + " has no entry among the " +
                                  engine::text::of(static_cast<int>(list.size())) + " vehicles of " +
                                  owner.game_object().name() + ": entry 0 is used",
                              owner.log_context());
  // An empty list also yields 0, which then names no entry, so callers still have to cope with a
  // null vehicle.
  return 0;
}

void place_at_rest(engine::GameObject& vehicle, const engine::GameObject* spawn) {
  if (spawn) vehicle.transform().set_position_and_rotation(spawn->transform().position(), spawn->transform().rotation());
  if (auto* body = vehicle.get<engine::Rigidbody>()) {
    body->velocity = engine::Vector3(0.0f);
    body->angular_velocity = engine::Vector3(0.0f);
  }
}

bool reset_vehicle(engine::GameObject& vehicle) {
  // The car controller is tried first, so an object carrying both controllers gets only the car's
  // reset.
  if (auto* car = vehicle.get<platform::CarController>()) {
    car->reset_vehicle();
    return true;
  }
  if (auto* bike = vehicle.get<platform::MotorbikeController>()) {
    bike->reset_vehicle();
    return true;
  }
  return false;
}

void reset_entry(const engine::Component& owner, const ObjectList& list, int index) {
  engine::GameObject* vehicle = entry(list, index);
  if (!vehicle) {
    owner.world().log().warning("ResetCar: " + owner.game_object().name() + " has no vehicle " +
                                    engine::text::of(index) + " to reset",
                                owner.log_context());
    return;
  }
  if (!reset_vehicle(*vehicle))
    owner.world().log().warning("ResetCar: " + vehicle->name() + " is neither a car nor a motorbike", owner.log_context());
}

float far_clip_for_memory(engine::World& world, int memory_limit_mb) {
  // The limit itself counts as low memory: with a limit of 2048, a device reporting 2048 gets 60
  // and one reporting 2049 gets 200.
  return world.device().system_memory_mb <= memory_limit_mb ? kNearFarClip : kFullFarClip;
}

void set_car_camera_far_clip(engine::GameObject* rig, int memory_limit_mb) {
  if (!rig) return;
  auto* cam = rig->get<platform::CarCamera>();
  if (!cam || !cam->camera) return;
  cam->camera->far_clip_plane = far_clip_for_memory(rig->world(), memory_limit_mb);
}

}  // namespace game
