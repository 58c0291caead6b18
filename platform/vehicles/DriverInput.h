#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/vehicles/InputSource.h"

namespace engine {
class World;
}

namespace platform {

class CarTouchPanel;
class TouchAxisButton;

// Where the vehicles of one world read their driver: the current input source (person, script
// or bot) and every enabled car touch panel, combined. The source is polled once a frame, on
// the first read; the axis values it gives go into the world's virtual axes, where an
// unregistered axis drops them.
class DriverInput {
 public:
  explicit DriverInput(engine::World& world) : world_(world) {}
  static DriverInput& of(engine::World& world);

  void set_source(std::shared_ptr<InputSource> source);
  const std::shared_ptr<InputSource>& source() const { return source_; }

  // Source and panels together, clamped to range.
  CarInput car();
  // A virtual axis after this frame's feed, with what the held touch axis buttons add to it;
  // an unregistered axis reads 0 whoever feeds it.
  float axis(std::string_view name);

  // Panels announce themselves while they are enabled.
  void add_panel(CarTouchPanel& panel);
  void remove_panel(const CarTouchPanel& panel);
  void add_axis_button(TouchAxisButton& button);
  void remove_axis_button(const TouchAxisButton& button);

 private:
  void refresh();

  engine::World& world_;
  std::shared_ptr<InputSource> source_;
  std::vector<engine::Ref<CarTouchPanel>> panels_;
  std::vector<engine::Ref<TouchAxisButton>> axis_buttons_;
  std::vector<std::string> fed_axes_;  // axes the source set at the last poll
  std::uint64_t polled_frame_ = UINT64_MAX;
  InputFrame frame_;
};

}  // namespace platform
