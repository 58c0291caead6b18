#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/GlSurface.h"
#include "display/InputActions.h"
#include "display/MenuNavigation.h"
#include "display/PointerInput.h"
#include "display/UiLayout.h"

namespace engine {
class World;
}

namespace display {

class Framebuffer;
class SceneRenderer;
class SoundMixer;
class UiRenderer;

// The keys the game listens to.
enum class Key { Up, Down, Left, Right, W, A, S, D, Space, C, R, X, Escape, Count };

// The first game controller, read through SDL's controller mapping.
struct PadState {
  bool connected = false;
  float steer = 0;         // left stick, -1 left .. 1 right
  float throttle = 0;      // right trigger, 0..1
  float brake = 0;         // left trigger, 0..1
  bool handbrake = false;  // A held
  bool camera = false;     // Y pressed this frame
  bool reset = false;      // X pressed this frame
};

struct DisplayOptions {
  Size size{1280, 720};
  bool visible = true;  // false: pictures only, drawn at `size`
  bool vsync = true;
  bool sound = true;
  std::string title = "Torquebound";
};

// A world shown in a window: its 3D and UI drawn every frame, the mouse and every touching
// finger reaching its UI model (each its own pointer, SDL's finger events; a tap also cancels a
// full-screen video that lets a touch cancel it), Esc pressing the device's back key, the keyboard and a game
// controller read for the game's own use, its audio sources heard. Cameras without a target texture draw at the
// window's size, which the world's graphics state follows.
class Display {
 public:
  static std::unique_ptr<Display> open(engine::World& world, const DisplayOptions& options, std::string& error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Handles what happened since the last call; false once the window has been closed.
  bool poll();
  // Draws the world's last frame (3D, then UI) into the picture and plays its sound.
  void render();
  // Shows the picture in the window.
  void present();
  // Waits until the GL has finished everything asked of it (for timing).
  void finish();
  // A person's loop: poll, `before_step`, one world frame of the wall clock's length, render,
  // present (vsync paces it), until the window closes or the world quits.
  void run(const std::function<void(Display&)>& before_step);

  Size size() const;
  bool key_held(Key k) const { return held_[static_cast<std::size_t>(k)]; }
  bool key_pressed(Key k) const { return pressed_[static_cast<std::size_t>(k)]; }
  const PadState& pad() const { return pad_; }
  PointerInput& pointer() { return pointer_; }
  // Where the person's presses, holds, releases, back key and focus changes go
  // (direct_actions() unless set; not owned).
  void set_actions(InputActions* actions);
  // In menus the arrows and a controller's D-pad move the highlight and its A presses; in a
  // level they are left to driving. Tab, Shift+Tab and Enter work in both.
  void set_menu_keys(bool on) { menu_keys_ = on; }
  MenuNavigation& navigation() { return nav_; }
  // The button the keyboard or controller has highlighted, if it can still be pressed.
  engine::GameObject* highlighted() const { return nav_.highlighted(ui_); }
  // The UI as the last render laid it out.
  const std::vector<UiElement>& ui() const { return ui_; }
  // A pointer going down and up at (x, y), in window pixels, as a click would.
  void click(float x, float y);
  // RGBA pixels of the last render, top row first.
  std::vector<std::uint8_t> pixels() const;
  const std::string& renderer_name() const { return surface_->renderer(); }
  // Drawing through an SDL window (hidden or shown) rather than a surfaceless context.
  bool windowed() const { return surface_->window() != nullptr; }
  const SceneRenderer& scene() const { return *scene_; }
  const SoundMixer* sound() const { return sound_.get(); }
  const std::string& sound_status() const;

 private:
  Display() = default;
  void sync_screen_size();
  void handle_key(int scancode, bool down, bool shift);
  void touch_video();
  void nav(NavStep step);
  void press_highlighted();

  engine::World* world_ = nullptr;
  DisplayOptions options_;
  std::unique_ptr<GlSurface> surface_;
  std::unique_ptr<Framebuffer> screen_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_renderer_;
  std::unique_ptr<SoundMixer> sound_;
  PointerInput pointer_;
  InputActions* actions_ = &direct_actions();
  MenuNavigation nav_;
  bool menu_keys_ = false;
  std::vector<UiElement> ui_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{}, pressed_{};
  PadState pad_;
  void* controller_ = nullptr;
  bool closed_ = false;
};

}  // namespace display
