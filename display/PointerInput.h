#pragma once
#include <vector>

#include "display/UiLayout.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace display {

// The mouse (and a touch, which SDL reports as the mouse) on the UI, through the engine's UI
// model: a click presses a button (Button::press, as a session script's press does) when it is
// let go over the button it went down on; a slider follows the pointer while held; a toggle
// flips on a click. The topmost element under the pointer takes it: a control, a part of one
// (a button's label), or any other graphic, which blocks what lies below. Elements of a
// non-interactable canvas group are not pressed; those of a group that does not block are
// looked through.
class PointerInput {
 public:
  void down(const std::vector<UiElement>& ui, float x, float y);
  void move(const std::vector<UiElement>& ui, float x, float y);
  void up(const std::vector<UiElement>& ui, float x, float y);

  // The control under the pointer, and the one held down (the touch panel's pedals read it).
  engine::GameObject* hovered() const { return hovered_.get(); }
  engine::GameObject* held() const { return held_.get(); }

 private:
  engine::Ref<engine::GameObject> hovered_;
  engine::Ref<engine::GameObject> held_;
};

// The control the pointer at (x, y) reaches, or null: see PointerInput.
engine::GameObject* control_at(const std::vector<UiElement>& ui, float x, float y);

}  // namespace display
