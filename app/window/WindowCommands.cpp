// The window's module: the commands that need a display, run for the executable through
// torquebound_window_run. Only this module links the window's libraries.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "app/WindowRequest.h"
#include "app/session/SessionRunner.h"
#include "app/terminal/TerminalFrontEnd.h"
#include "app/window/WindowControls.h"
#include "app/window/WindowPlay.h"
#include "content/DemoScene.h"
#include "content/GameScenes.h"
#include "display/Display.h"
#include "display/Png.h"
#include "engine/core/World.h"
#include "platform/services/Journal.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/ScriptedInput.h"

namespace app {

namespace {

using content::kDemoScene;

// Every scene a window can open by name: the game's four, by their build indices, then the demo.
void add_scenes(engine::World& world) {
  content::add_game_scenes(world);
  content::add_demo_scene(world);
}

bool is_game_scene(std::string_view name) {
  return name == content::kBootstrapScene || name == content::kSplashScene || name == content::kMainMenuScene ||
         name == content::kGameplayScene;
}

bool parse_size(const std::string& text, display::Size& size) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  size = {w, h};
  return true;
}

// Log lines on standard error, as the game's developer log.
std::function<void(const engine::LogLine&)> echo(std::ostream& err) {
  return [&err](const engine::LogLine& l) {
    if (l.level != engine::LogLevel::Info) err << l.text << "\n";
  };
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times `frames` frames (the world's step, the drawing, the picture put in the window, waiting
// for the rasteriser to finish) and prints the medians.
void measure(engine::World& world, display::Display& d, int frames, std::ostream& out) {
  std::vector<double> frame_ms, draw_ms;
  using clock = std::chrono::steady_clock;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = clock::now();
    world.step();
    const auto t1 = clock::now();
    d.render();
    d.present();
    d.finish();
    const auto t2 = clock::now();
    frame_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    draw_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const display::Size s = d.size();
  out << "frames: " << frames << " at " << s.width << "x" << s.height << " on " << d.renderer_name()
      << "; median frame " << median(frame_ms) << " ms (drawing " << median(draw_ms) << " ms)\n";
}

int run_window(const WindowRequest& r, const std::string& scene, std::ostream& out, std::ostream& err) {
  engine::WorldOptions wo;
  wo.data_dir = r.data_dir;
  wo.log_echo = echo(err);
  engine::World world(wo);
  // A played run keeps its record of the simulated services beside the store, as `run` does.
  if (!platform::Journal::of(world).write_to_data_dir())
    world.log().warning("the services journal cannot be written to the data directory");
  add_scenes(world);
  if (world.scenes().index_of(scene) < 0) {
    err << "error: no scene named '" << scene << "'; scenes: " << content::kBootstrapScene << ", "
        << content::kSplashScene << ", " << content::kMainMenuScene << ", " << content::kGameplayScene << ", "
        << kDemoScene << "\n";
    return 1;
  }
  auto d = open_window(world, r.mute, "Torquebound — " + scene, err);
  if (!d) return 1;
  // The game starts where the platform starts it, at the bootstrap scene, which leads on to the
  // main menu; another game scene is loaded once the menu is up, so the package is in place.
  const bool boot = is_game_scene(scene);
  world.scenes().load(boot ? 0 : world.scenes().index_of(scene));
  bool arrived =
      !boot || scene == content::kBootstrapScene || scene == content::kSplashScene || scene == content::kMainMenuScene;
  WindowControls controls(world);
  // What the frames drawn so far showed (the scene active before a step is the one last drawn).
  bool splash_drawn = false;
  std::uint64_t menu_frame = 0;
  d->run([&](display::Display& disp) {
    if (world.time().frame() > 0) {
      const std::string& shown = world.scenes().active_name();
      splash_drawn = splash_drawn || shown == content::kSplashScene;
      if (r.until_menu && shown == content::kMainMenuScene && menu_frame == 0) {
        menu_frame = world.time().frame();
        world.device().quit();
      }
    }
    if (!arrived && world.scenes().active_name() == content::kMainMenuScene) {
      arrived = true;
      world.scenes().load(scene);
    }
    // The game's menus take the arrows and the D-pad for their highlight; levels and the demo drive with them.
    disp.set_menu_keys(boot && terminal::level_player(world) == nullptr);
    controls.apply(disp);
  });
  if (!r.until_menu) return 0;
  out << "window: " << (splash_drawn ? "the splash was drawn" : "no splash was drawn") << "; "
      << (menu_frame ? "the main menu's first frame was drawn at frame " + std::to_string(menu_frame)
                     : std::string("the main menu was never drawn"))
      << "\n";
  return splash_drawn && menu_frame ? 0 : 1;
}

int run_script(const WindowRequest& r, const display::DisplayOptions& o, std::ostream& out, std::ostream& err) {
  std::unique_ptr<display::Display> d;
  std::string open_error;
  int pictures_failed = 0;
  session::RunOptions ro;
  ro.scenes = add_scenes;
  // Each run of the script (each `fresh` or `restart`) is a new world with its own picture.
  ro.on_world = [&](engine::World& world) {
    d.reset();
    d = display::Display::open(world, o, open_error);
  };
  ro.picture = [&](engine::World& world, const std::string& name) {
    std::string error;
    const std::filesystem::path file = display::picture_file(r.out_dir, name, error);
    if (d && !file.empty()) {
      d->render();
      if (display::write_png(file, d->size(), d->pixels(), error)) {
        out << "picture: " << file.string() << "\n";
        // Measuring goes on from this frame; the script's clock moves on with it.
        if (r.measure > 0) measure(world, *d, r.measure, out);
        return;
      }
    }
    ++pictures_failed;
    err << "error: " << (d ? error : "cannot draw offscreen: " + open_error) << "\n";
  };
  const int code = session::run_session_file(r.script, ro, out, err);
  d.reset();
  if (code != session::kSessionPassed) return code;
  return pictures_failed ? 1 : 0;
}

int run_shot(const WindowRequest& r, std::ostream& out, std::ostream& err) {
  display::Size size;
  if (!parse_size(r.size, size)) {
    err << "error: --size must be WxH, 16 to 8192 pixels a side (got '" << r.size << "')\n";
    return 1;
  }
  if (r.shot_demo == !r.script.empty()) {
    err << "error: shot takes a session script or --demo, one of the two\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(r.out_dir, ec);
  if (ec) {
    err << "error: cannot make " << r.out_dir << ": " << ec.message() << "\n";
    return 1;
  }
  display::DisplayOptions o;
  o.size = size;
  o.visible = false;
  o.sound = false;
  if (!r.script.empty()) return run_script(r, o, out, err);

  engine::WorldOptions wo;  // the demo keeps nothing: its store stays in memory
  wo.log_echo = echo(err);
  engine::World world(wo);
  add_scenes(world);
  std::string error;
  auto d = display::Display::open(world, o, error);
  if (!d) {
    err << "error: cannot draw offscreen: " << error << "\n";
    return 1;
  }
  world.scenes().load(std::string(kDemoScene));
  auto input = std::make_shared<platform::ScriptedInput>();
  platform::DriverInput::of(world).set_source(input);

  // Scripted driving at a fixed 60 frames a second: settle, full throttle, a gentle left.
  const auto drive_to = [&](double seconds, float throttle, float steer) {
    input->set_throttle(throttle);
    input->set_steer(steer);
    while (world.time().real_time() < seconds) world.step();
  };
  drive_to(0.5, 0, 0);
  drive_to(2.5, 1, 0);
  drive_to(3.4, 1, -0.35f);
  drive_to(4.0, 0.6f, 0);
  d->render();
  const std::filesystem::path file = display::picture_file(r.out_dir, "demo", error);
  if (file.empty() || !display::write_png(file, d->size(), d->pixels(), error)) {
    err << "error: " << error << "\n";
    return 1;
  }
  out << file.string() << "\n";

  if (r.measure > 0) measure(world, *d, r.measure, out);
  return 0;
}

}  // namespace

}  // namespace app

// The entry the executable looks up by name (app::kWindowEntry).
extern "C" __attribute__((visibility("default"))) int torquebound_window_run(const app::WindowRequest& request,
                                                                             std::ostream& out, std::ostream& err) {
  using Command = app::WindowRequest::Command;
  switch (request.command) {
    case Command::Demo: return app::run_window(request, std::string(content::kDemoScene), out, err);
    case Command::Window: return app::run_window(request, request.scene, out, err);
    case Command::Shot: return app::run_shot(request, out, err);
    case Command::Play: return app::play_in_window(request, out, err);
  }
  return 2;
}
