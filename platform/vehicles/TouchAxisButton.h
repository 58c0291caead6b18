#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace platform {

// A button of a touch panel that pushes one virtual axis while a pointer holds it down (the
// robot's and the on-foot player's walking pad, the aeroplane's stick and rudder): while held,
// `value` is added to what the input source gives `axis` (clamped, and nothing for an axis
// that is not registered). Like the car panel's pedals it acts while held, not when pressed;
// hidden, it lets go.
class TouchAxisButton : public engine::Behaviour<TouchAxisButton> {
 public:
  std::string axis = "Vertical";
  float value = 1.0f;

  // Held by a pointer and shown: what it adds to its axis now.
  float push() const;

  void on_enable() override;
  void on_disable() override;
};

// Whether `control` is one that acts while a pointer holds it rather than when it is pressed: a
// car touch panel's pedal or arrow, a touch axis button. A click on it adds nothing to the hold.
bool acts_while_held(const engine::GameObject& control);

}  // namespace platform
