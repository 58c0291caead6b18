/*
 * Keeps a camera rig posed on a car in one of four views, recomputed in the late update before the
 * inner camera is carried to the rig. The views work from the target's current transform, except
 * that the fixed view also remembers a point between frames. Changing the view goes through
 * set_view, which forgets that point.
 */
#include "platform/vehicles/CarCamera.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "platform/vehicles/CameraPose.h"
#include "platform/vehicles/GroundDrive.h"
#include "platform/vehicles/InnerCamera.h"

namespace platform {

// Reached by name from scenes, scripts and the inspector.
namespace {
using C = CarCamera;
const engine::Registration<C> registration("CarCamera", [](auto& t) {
  t.field("target", &C::target)
      .field("isusable", &C::isusable)
      .field("distance", &C::distance)
      .field("height", &C::height)
      .field("top_height", &C::top_height)
      .field("hood_offset", &C::hood_offset)
      .field("fixed_offset", &C::fixed_offset)
      .field("camera", &C::camera)
      .field("view", &C::view, &C::set_view)
      .op("next_view", &C::next_view)
      .op("third_person_view", &C::third_person_view)
      .op("set_view", &C::set_view);
});
}  // namespace

CarCamera& CarCamera::make(engine::World& world, std::string name, engine::GameObject* parent) {
  engine::GameObject& rig = world.create(std::move(name), parent);
  engine::Camera& inner = add_inner_camera(rig);
  CarCamera& self = rig.add<CarCamera>();
  self.camera = &inner;
  return self;
}

void CarCamera::on_create() {
  if (!camera) camera = find_inner_camera(game_object());
}

void CarCamera::on_late_update() {
  place();
  carry_inner_camera(camera.get(), transform());
}

// The cycle relies on the views being numbered from 0 without gaps and on kCarCameraViews matching
// their count: Fixed is 3, and (3 + 1) % 4 gives 0, ThirdPerson.
void CarCamera::next_view() { set_view(static_cast<CarCameraView>((static_cast<int>(view_) + 1) % kCarCameraViews)); }

void CarCamera::set_view(CarCameraView view) {
  view_ = view;
  // Choosing Fixed again, even while it is the current view, makes the camera take a new standing
  // point from where the target is then.
  fixed_placed_ = false;
}

void CarCamera::place() {
  engine::GameObject* t = target.get();
  if (!isusable || !t) return;
  const engine::Transform& tt = t->transform();
  engine::Transform& self = transform();
  const engine::Vector3 at = tt.position();
  switch (view_) {
    case CarCameraView::ThirdPerson: {
      engine::Vector3 back = flat_forward(tt);
      // A car pointing straight up or down has no flat heading. World +Z takes its place; with a
      // zero vector the camera would sit right above the car, looking down.
      if (glm::length(back) == 0.0f) back = engine::Vector3(0, 0, 1);
      look_from(self, at - back * distance + engine::Vector3(0, height, 0), at);
      break;
    }
    case CarCameraView::Top:
      self.set_position(at + engine::Vector3(0, top_height, 0));
      // A quarter turn about X points forward (+Z) straight down and leaves world +Z at the top of
      // the picture, whichever way the car faces.
      self.set_rotation(glm::angleAxis(90.0f * engine::kDeg2Rad, engine::Vector3(1, 0, 0)));
      break;
    case CarCameraView::Hood:
      self.set_position(tt.transform_point(hood_offset));
      // Takes the car's whole rotation, so this view pitches and rolls with it.
      self.set_rotation(tt.rotation());
      break;
    case CarCameraView::Fixed:
      // The point is taken once, with the offset along world axes: a target at (10, 0, 0) and the
      // default offset give (16, 3, 6). After that just the look direction follows the car, and a
      // changed fixed_offset waits for the next set_view.
      if (!fixed_placed_) {
        fixed_point_ = at + fixed_offset;
        fixed_placed_ = true;
      }
      look_from(self, fixed_point_, at);
      break;
  }
}

}  // namespace platform
