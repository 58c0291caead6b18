#pragma once
// Playing the menus without a pointer: a highlight moves between the buttons that can be
// pressed now (Tab and Shift+Tab in reading order, the arrows or a controller's D-pad to the
// nearest button that way), and Enter or the controller's A presses it. A button counts when it
// can be pressed and a pointer at its centre would reach it, so buttons under a dialog are
// skipped.
#include <vector>

#include "display/UiLayout.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace display {

enum class NavStep { Next, Previous, Up, Down, Left, Right };

// The index `step` leads to from `current` among rectangles in reading order (top row first,
// left to right); -1 for none. From none, every step leads to the first. Tab wraps round; an
// arrow with nothing that way stays.
int navigate(const std::vector<PixelRect>& targets, int current, NavStep step);

// The pressable buttons of a laid-out UI, in reading order.
std::vector<engine::GameObject*> pressable_buttons(const std::vector<UiElement>& ui);

class MenuNavigation {
 public:
  void step(const std::vector<UiElement>& ui, NavStep step);
  // The highlighted button while it can still be pressed, else null.
  engine::GameObject* highlighted(const std::vector<UiElement>& ui) const;
  void clear() { current_ = {}; }

 private:
  engine::Ref<engine::GameObject> current_;
};

}  // namespace display
