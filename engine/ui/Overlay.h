#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

class World;

// How a label's text is drawn; a font size of 0 means the overlay's own default.
struct OverlayStyle {
  int font_size = 0;
  Color text_color = Color::white();
};

// Immediate-mode overlay drawing (an on-screen tuning panel), recorded as data. A panel
// calls these every frame it draws; tests and front ends read the recorded calls. Values the
// player changed are fed back with set_control_value before the next draw.
//
// Each world has one overlay (Overlay::of), which the world empties at the start of every
// frame, so what it holds after a frame is exactly what that frame drew.
class Overlay {
 public:
  Overlay() = default;
  explicit Overlay(World&) {}
  static Overlay& of(World& world);

  enum class Kind { Label, HorizontalScrollbar, Toggle };
  struct Call {
    Kind kind;
    Vector4 rect;  // x, y, width, height
    std::string text;
    float value = 0, size = 0, min = 0, max = 0;
    bool on = false;
    OverlayStyle style{};
  };

  void begin_frame() { calls_.clear(); next_control_ = 0; }
  void label(const Vector4& rect, std::string text, OverlayStyle style = {});
  // Returns the value, replaced by what the player set for this control.
  float horizontal_scrollbar(const Vector4& rect, float value, float size, float left, float right);
  bool toggle(const Vector4& rect, bool on, std::string text);

  const std::vector<Call>& calls() const { return calls_; }
  // Player input for the n-th control (scroll bars and toggles, in drawing order).
  void set_control_value(std::size_t control, float value) { pending(control).value = value; pending(control).set = true; }

 private:
  struct Pending {
    float value = 0;
    bool set = false;
  };
  Pending& pending(std::size_t control);
  std::vector<Call> calls_;
  std::vector<Pending> pending_;
  std::size_t next_control_ = 0;
};

}  // namespace engine
