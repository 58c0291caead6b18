#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace platform {

// The touch layer's named input axes of one world ("Horizontal", "Vertical", "Mouse X",
// "Mouse Y", "Throttle" are there from the start). An axis that is not registered reads 0 and
// drops the values written to it, so unregistering one silences whatever feeds it. Each scene
// load registers the standard axes again, as the new scene's touch controls do when they come
// up: an axis silenced in one level (a crashed plane's stick) works again after a restart.
class VirtualAxes {
 public:
  explicit VirtualAxes(engine::World& world);
  ~VirtualAxes();
  VirtualAxes(const VirtualAxes&) = delete;
  VirtualAxes& operator=(const VirtualAxes&) = delete;
  static VirtualAxes& of(engine::World& world);

  static constexpr const char* kStandardAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Throttle"};

  // Registering an axis that exists keeps its value; a new one starts at 0.
  void register_axis(std::string_view name);
  // True when the axis was registered.
  bool unregister_axis(std::string_view name);
  bool is_registered(std::string_view name) const;

  // Values are clamped to -1..1. False when the axis is not registered.
  bool set_value(std::string_view name, float value);
  float value(std::string_view name) const;

  std::vector<std::string> names() const;

 private:
  struct Axis {
    std::string name;
    float value = 0.0f;
  };
  Axis* find(std::string_view name);
  const Axis* find(std::string_view name) const;
  engine::World& world_;
  int scene_subscription_ = 0;
  std::vector<Axis> axes_;
};

}  // namespace platform
