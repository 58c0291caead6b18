#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"

namespace engine {

// A push button. press() is what a tap does: nothing on an inactive or non-interactable button.
class Button : public Behaviour<Button> {
 public:
  bool interactable = true;
  Listeners<> on_click;
  // True when the press reached the listeners.
  bool press();
  bool can_press() const;
};

// A slider or scroll bar: a value within a range, with change listeners.
class Slider : public Behaviour<Slider> {
 public:
  float min_value = 0.0f;
  float max_value = 1.0f;
  bool whole_numbers = false;
  bool interactable = true;
  float size = 0.2f;  // handle size of a scroll bar, 0..1
  Listeners<float> on_value_changed;

  float value() const { return value_; }
  // Clamps to the range; listeners hear a change only. A value that is not a finite number is
  // refused with a warning (both forms).
  void set_value(float v);
  // Sets the value without notifying (as a scene or a restore does).
  void set_value_silently(float v);
  float normalized_value() const;

 private:
  float clamp(float v) const;
  bool refused(float v) const;
  float value_ = 0.0f;
};

using Scrollbar = Slider;

// An on/off toggle with change listeners.
class Toggle : public Behaviour<Toggle> {
 public:
  bool interactable = true;
  Listeners<bool> on_value_changed;
  bool is_on() const { return on_; }
  void set_on(bool on);
  void set_on_silently(bool on) { on_ = on; }

 private:
  bool on_ = false;
};

// Fades and blocks a group of UI elements together.
class CanvasGroup : public Behaviour<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks_raycasts = true;
};

}  // namespace engine
