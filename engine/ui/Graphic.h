#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// Something drawn on a canvas: a colour and an alpha. Disable the component to hide it.
class Graphic : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }
};

// An image: a sprite by name, tinted, drawn partly according to its fill amount (0..1).
class Image : public Behaviour<Image, Graphic> {
 public:
  // Where the filled part starts and which way it grows; Radial sweeps clockwise from the top.
  enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Radial };
  std::string sprite;
  FillDirection fill_direction = FillDirection::LeftToRight;
  bool preserve_aspect = false;
  float fill_amount() const { return fill_amount_; }
  // Clamped to 0..1, so repeated additions land exactly on 1. A value that is not a finite
  // number is refused with a warning and the fill kept.
  void set_fill_amount(float v);
  // Resizes the element to the sprite's own size (recorded; sprites carry no pixels here).
  void set_native_size() { ++native_size_calls_; }
  int native_size_calls() const { return native_size_calls_; }

 private:
  float fill_amount_ = 1.0f;
  int native_size_calls_ = 0;
};

// A text label.
class Text : public Behaviour<Text, Graphic> {
 public:
  // Where the lines sit in the element's rectangle.
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };
  std::string text;
  int font_size = 14;
  Alignment alignment = Alignment::UpperLeft;
};

}  // namespace engine
