#pragma once
// `torquebound play` in the window: a person's run (app/play/PlaySession) from a real boot, the
// window the front end. Everything the person does reaches the game through the session, so
// `--record FILE` writes it as the terminal's recording does: the window's presses, holds and
// releases of controls, its back key and focus changes (display::InputActions, implemented
// here), the driving keys and controller (changes only), the HUD's camera and reset buttons
// (kCameraButton, kResetButton), and X closing the full-screen ad on screen, each on the frame
// it arrived. Frames are the runner's fixed 1/60 s, run at the wall clock's pace.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "display/InputActions.h"

namespace display {
class Display;
}
namespace app {
struct WindowRequest;
namespace play {
class PlaySession;
}

class WindowPlay : public display::InputActions {
 public:
  explicit WindowPlay(play::PlaySession& game) : game_(game) {}

  void press(engine::GameObject& button) override;
  void hold(engine::GameObject& control) override;
  void release(engine::GameObject& control) override;
  void back(engine::World& world) override;
  void focus(engine::World& world, bool gained) override;

  // What the keys and controller ask this pass, given to the game: the driver's input, presses
  // of the shown camera and reset buttons (none while no such button is shown), closing an ad;
  // and whether the arrows move the menu's highlight (anywhere but in a level).
  void apply(display::Display& display);

 private:
  play::PlaySession& game_;
};

// A window on the world, with or without sound, its renderer and sound reported on `err`; null
// (the reason on `err`) when none can be opened.
std::unique_ptr<display::Display> open_window(engine::World& world, bool mute, std::string title, std::ostream& err);

// The window's loop for `play`: the exit code. With `until_menu` it closes at the main menu's
// first frame and says whether the splash was drawn before it.
int play_in_window(const WindowRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
