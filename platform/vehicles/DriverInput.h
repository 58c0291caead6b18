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
  // A virtual axis after this frame's feed.
  float axis(std::string_view name);

  // Panels announce themselves while they are enabled.
  void add_panel(CarTouchPanel& panel);
  void remove_panel(const CarTouchPanel& panel);

 private:
  void refresh();

  engine::World& world_;
  std::shared_ptr<InputSource> source_;
  std::vector<engine::Ref<CarTouchPanel>> panels_;
  std::vector<std::string> fed_axes_;  // axes the source set at the last poll
  std::uint64_t polled_frame_ = UINT64_MAX;
  InputFrame frame_;
};

}  // namespace platform
