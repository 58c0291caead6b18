#include "platform/vehicles/CarCamera.h"

#include "platform/vehicles/CameraPose.h"
#include "platform/vehicles/GroundDrive.h"

namespace platform {

void CarCamera::next_view() { set_view(static_cast<CarCameraView>((static_cast<int>(view_) + 1) % kCarCameraViews)); }

void CarCamera::set_view(CarCameraView view) {
  view_ = view;
  fixed_placed_ = false;
}

void CarCamera::on_late_update() {
  engine::GameObject* t = target.get();
  if (!isusable || !t) return;
  const engine::Transform& tt = t->transform();
  engine::Transform& self = transform();
  const engine::Vector3 at = tt.position();
  switch (view_) {
    case CarCameraView::ThirdPerson: {
      engine::Vector3 back = flat_forward(tt);
      if (glm::length(back) == 0.0f) back = engine::Vector3(0, 0, 1);
      look_from(self, at - back * distance + engine::Vector3(0, height, 0), at);
      break;
    }
    case CarCameraView::Top:
      self.set_position(at + engine::Vector3(0, top_height, 0));
      self.set_rotation(glm::angleAxis(90.0f * engine::kDeg2Rad, engine::Vector3(1, 0, 0)));
      break;
    case CarCameraView::Hood:
      self.set_position(tt.transform_point(hood_offset));
      self.set_rotation(tt.rotation());
      break;
    case CarCameraView::Fixed:
      if (!fixed_placed_) {
        fixed_point_ = at + fixed_offset;
        fixed_placed_ = true;
      }
      look_from(self, fixed_point_, at);
      break;
  }
}

}  // namespace platform
