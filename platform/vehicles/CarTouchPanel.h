#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/registry/EnumNames.h"
#include "engine/ui/Controls.h"
#include "platform/vehicles/CarCamera.h"
#include "platform/vehicles/InputSource.h"

namespace platform {

// How the car panel steers: left and right arrow buttons, tilting the device, or an on-screen
// steering wheel. Gas, brake and handbrake are buttons in every scheme.
enum class SteeringScheme { ArrowButtons, Tilt, SteeringWheel };
inline constexpr std::array<std::string_view, 3> kSteeringSchemeNames = {"ArrowButtons", "Tilt", "SteeringWheel"};

// The car package's touch panel. While enabled on an active object it turns its controls into
// car input for the world's cars (through the driver input); its camera change steps the car
// camera to the next view. Its arrows ("left", "right") are shown only in the arrow scheme and
// its on-screen wheel (`steering_wheel`) only in the wheel scheme.
class CarTouchPanel : public engine::Behaviour<CarTouchPanel> {
 public:
  engine::Ref<CarCamera> car_camera;  // empty: the active car camera of the world
  SteeringScheme steering_scheme = SteeringScheme::ArrowButtons;
  float tilt_sensitivity = 2.0f;        // device tilt that gives full lock: 1 / sensitivity
  float steering_wheel_max_angle = 270.0f;  // degrees of wheel turn for full lock
  // The on-screen wheel, -1 (full left) .. 1 (full right), springing back to the middle when
  // no pointer holds it; empty: the wheel scheme steers from `wheel_angle` alone.
  engine::Ref<engine::Slider> steering_wheel;

  // The controls a finger holds, by the names of their objects under the panel; each is down
  // while its flag is set or a pointer holds it (engine::PointerHolds).
  enum class Control { Gas, Brake, Left, Right, Handbrake };
  static constexpr std::array<std::string_view, 5> kHeldControls = {"gas", "brake", "left", "right", "handbrake"};

  // Held states of the panel's controls, as code or a script sets them.
  bool gas = false;
  bool brake = false;
  bool left = false;
  bool right = false;
  bool handbrake = false;
  float tilt = 0.0f;         // device tilt to the right, -1..1
  float wheel_angle = 0.0f;  // steering wheel turned to the right, degrees

  void set_steering_scheme(SteeringScheme scheme);
  // Steps the car camera to its next view (`car_camera`, or the car camera that is on when that
  // one is off or unset); logs when there is no car camera to step.
  void change_camera();
  // Lets go of every control, the pointers' holds under the panel included.
  void release_all();
  // Whether that control is down now.
  bool is_down(Control control) const;
  // The panel that reads `control` as one of its held controls, or null: such a control acts
  // while held, not when pressed.
  static const CarTouchPanel* panel_of_control(const engine::GameObject& control);

  // What the panel asks of the car now (zero while the panel is off).
  CarInput car_input() const;

  void on_cloned(const engine::CloneMap& map) override {
    car_camera = map.remap(car_camera);
    steering_wheel = map.remap(steering_wheel);
  }
  void on_enable() override;
  void on_update() override;
  void on_disable() override;

 private:
  // The scheme's own controls shown, the others hidden.
  void show_scheme_controls();
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::SteeringScheme> : engine::NamesIn<platform::kSteeringSchemeNames> {};
