#pragma once
// What a person's input at the window does to the game. The window (Display, PointerInput) acts
// through this interface only, so a game that records what the person did (app/window's play)
// sees every press, hold, release, back key and focus change on the frame it arrives, and acts
// on it itself. The base class acts directly, as a window without a recording does.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace display {

class InputActions {
 public:
  virtual ~InputActions() = default;
  // A click or tap let go over the button it went down on (Button::press).
  virtual void press(engine::GameObject& button);
  // A pointer goes down on a control, or lets go of it (engine::PointerHolds).
  virtual void hold(engine::GameObject& control);
  virtual void release(engine::GameObject& control);
  // The device's back key (Esc, a controller's B).
  virtual void back(engine::World& world);
  // The window gained or lost the keyboard focus; ignored unless a game takes it.
  virtual void focus(engine::World& world, bool gained);
};

// The actions of a window without a game of its own: each done directly.
InputActions& direct_actions();

}  // namespace display
