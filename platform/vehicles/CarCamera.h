#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/registry/EnumNames.h"
#include "engine/render/Camera.h"

namespace platform {

// The views the car camera steps through, in order.
enum class CarCameraView { ThirdPerson, Top, Hood, Fixed };
inline constexpr std::array<std::string_view, 4> kCarCameraViewNames = {"ThirdPerson", "Top", "Hood", "Fixed"};
inline constexpr int kCarCameraViews = 4;

// The chase camera of the car package. While usable and given a target it places its own
// object after every frame for the current view; while not usable it stays where it is. It
// looks through `camera`, the engine camera on its child object, which moves with it.
class CarCamera : public engine::Behaviour<CarCamera> {
 public:
  engine::Ref<engine::GameObject> target;
  bool isusable = true;
  float distance = 8.0f;   // behind the target, third-person view
  float height = 3.5f;     // above the target, third-person view
  float top_height = 25.0f;
  engine::Vector3 hood_offset{0.0f, 1.4f, 0.6f};  // in the target's own axes
  engine::Vector3 fixed_offset{6.0f, 3.0f, 6.0f};  // where the fixed view stands, from the target when chosen
  // The inner camera the game sets clipping on; filled by make(), else found below the rig
  // when it is created.
  engine::Ref<engine::Camera> camera;

  // A rig object `name` (under `parent`, if given) with this component and its inner camera.
  static CarCamera& make(engine::World& world, std::string name = "RCamera", engine::GameObject* parent = nullptr);

  CarCameraView view() const { return view_; }
  // The next view of the cycle, back to third-person after the last.
  void next_view();
  void third_person_view() { set_view(CarCameraView::ThirdPerson); }
  void set_view(CarCameraView view);

  void on_cloned(const engine::CloneMap& map) override {
    target = map.remap(target);
    camera = map.remap(camera);
  }
  void on_create() override;
  void on_late_update() override;

 private:
  void place();

  CarCameraView view_ = CarCameraView::ThirdPerson;
  bool fixed_placed_ = false;
  engine::Vector3 fixed_point_{0.0f};
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::CarCameraView> : engine::NamesIn<platform::kCarCameraViewNames> {};
