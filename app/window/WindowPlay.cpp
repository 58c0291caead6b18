/*
 * Runs a game session in a window at the wall clock's pace. Each pass polls the window, gives the
 * input to the session, steps the fixed frames that elapsed time owes and then draws once; a pass
 * that owes less than a frame sleeps instead. Window callbacks and the state polled in apply()
 * both end in the same session, which writes the recording after the loop.
 */
#include "app/window/WindowPlay.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "app/WindowRequest.h"
#include "app/play/PlaySession.h"
#include "app/terminal/TerminalFrontEnd.h"
#include "app/window/WindowControls.h"
#include "content/GameScenes.h"
#include "display/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Controls.h"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A slow machine catches up a few frames at a time rather than freezing the window.
constexpr int kMaxFramesPerPass = 8;

}  // namespace

void WindowPlay::press(engine::GameObject& button) { game_.press(button); }
void WindowPlay::hold(engine::GameObject& control) { game_.hold(control); }
void WindowPlay::release(engine::GameObject& control) { game_.release(control); }
void WindowPlay::back(engine::World&) { game_.back(); }
void WindowPlay::focus(engine::World&, bool gained) { game_.focus(gained); }

void WindowPlay::apply(display::Display& d) {
  engine::World& world = game_.world();
  d.set_menu_keys(terminal::level_player(world) == nullptr);
  game_.set_car(car_input(d));
  // The press goes through the session rather than straight to the button, and unlike
  // WindowControls there is no fallback when no button is found.
  if (camera_asked(d))
    if (engine::Button* b = shown_button(world, kCameraButton)) game_.press(b->game_object());
  if (reset_asked(d))
    if (engine::Button* b = shown_button(world, kResetButton)) game_.press(b->game_object());
  if (d.key_pressed(display::Key::X)) game_.close_ad();
}

std::unique_ptr<display::Display> open_window(engine::World& world, bool mute, std::string title, std::ostream& err) {
  display::DisplayOptions o;
  o.sound = !mute;
  o.title = std::move(title);
  std::string error;
  auto d = display::Display::open(world, o, error);
  if (!d) {
    err << "error: cannot open a window: " << error << "\n";
    return nullptr;
  }
  err << "drawing with " << d->renderer_name() << "; sound: " << d->sound_status() << "\n";
  return d;
}

int play_in_window(const WindowRequest& r, std::ostream& out, std::ostream& err) {
  play::PlayOptions po;
  po.data_dir = r.data_dir;
  po.seed = r.seed;
  po.record = !r.record_file.empty();
  po.on_log = [&err](const std::string& line, bool problem) {
    if (problem) err << line << "\n";
  };
  play::PlaySession game(po);
  engine::World& world = game.world();
  auto d = open_window(world, r.mute, "Torquebound", err);
  if (!d) return 1;
  // Declared after the window, so it is destroyed first; the window must drop its pointer before
  // this function returns.
  WindowPlay actions(game);
  d->set_actions(&actions);

  bool splash_drawn = false;
  // Zero means the menu was never drawn; the report and the exit code both test for it.
  std::uint64_t menu_frame = 0;
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  double owed = 0;
  while (d->poll() && !game.quit()) {
    actions.apply(*d);
    const auto now = clock::now();
    // Capping the debt drops the time beyond 8 frames: a half-second stall owes about 0.133 s, not
    // 30 frames.
    owed = std::min(owed + std::chrono::duration<double>(now - last).count(), kMaxFramesPerPass * kFrameSeconds);
    last = now;
    if (owed < kFrameSeconds) {
      // Vsync may not pace the loop (a virtual display): wait for the next frame's time.
      std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - owed));
      continue;
    }
    // The remainder carries over: 0.04 s owed runs two frames and leaves about 0.0067 s for the
    // next pass.
    for (; owed >= kFrameSeconds && !game.quit(); owed -= kFrameSeconds) game.step();
    if (game.quit()) break;
    d->render();
    d->present();
    const std::string& shown = world.scenes().active_name();
    // Checked after presenting, so it counts a splash that reached the window, not one that came
    // and went between two draws.
    splash_drawn = splash_drawn || shown == content::kSplashScene;
    if (r.until_menu && shown == content::kMainMenuScene) {
      menu_frame = world.time().frame();
      break;
    }
  }
  d->set_actions(nullptr);
  std::string error;
  // A failed write returns 1 before the menu report is printed.
  if (!r.record_file.empty() && !game.write_recording(r.record_file, error)) {
    err << "error: " << error << "\n";
    return 1;
  }
  if (!r.until_menu) return 0;
  out << "window: " << (splash_drawn ? "the splash was drawn" : "no splash was drawn") << "; "
      << (menu_frame ? "the main menu's first frame was drawn at frame " + std::to_string(menu_frame)
                     : std::string("the main menu was never drawn"))
      << "\n";
  return splash_drawn && menu_frame ? 0 : 1;
}

}  // namespace app
