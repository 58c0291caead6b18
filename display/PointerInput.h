#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "display/InputActions.h"
#include "display/UiLayout.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace display {

// The mouse and any number of touching fingers on the UI, through the engine's UI model. Each
// pointer is on its own: a click presses a button (Button::press, as a session script's press
// does) when that pointer is let go over the button it went down on; a slider follows the
// pointer that holds it; a toggle flips on a click. So one finger can hold the gas while
// another steers. The topmost element under a pointer takes it: a control, a part of one (a
// button's label), or any other graphic, which blocks what lies below; elements are hit as
// drawn (moved, turned, scaled and clipped). Elements of a non-interactable canvas group are
// not pressed; those of a group that does not block are looked through.
class PointerInput {
 public:
  using Id = std::int64_t;
  static constexpr Id kMouse = -1;  // the mouse is one pointer; fingers go by their own ids

  void down(const std::vector<UiElement>& ui, float x, float y, Id pointer = kMouse);
  void move(const std::vector<UiElement>& ui, float x, float y, Id pointer = kMouse);
  void up(const std::vector<UiElement>& ui, float x, float y, Id pointer = kMouse);

  // The control under the mouse, and the one the mouse holds down.
  engine::GameObject* hovered() const;
  engine::GameObject* held() const { return held_by(kMouse); }
  engine::GameObject* held_by(Id pointer) const;
  // Every control held down by some pointer, mouse first, then fingers in the order of their ids
  // (the touch panel's pedals read them).
  std::vector<engine::GameObject*> all_held() const;
  bool is_held(const engine::GameObject* o) const;
  std::size_t pointers_down() const;

  // Where presses, holds and releases go (direct_actions() unless set; not owned).
  void set_actions(InputActions* actions) { actions_ = actions ? actions : &direct_actions(); }

 private:
  struct Pointer {
    engine::Ref<engine::GameObject> held;
    engine::Ref<engine::GameObject> hovered;
    bool down = false;
  };
  std::map<Id, Pointer> pointers_;
  InputActions* actions_ = &direct_actions();
};

// The control the pointer at (x, y) reaches, or null: see PointerInput.
engine::GameObject* control_at(const std::vector<UiElement>& ui, float x, float y);

}  // namespace display
