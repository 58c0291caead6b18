/*
 * Runs the window side of a world: input goes in, a picture and sound come out. poll() turns SDL
 * events into key and pad state, pointer calls and actions; the world then steps, render() draws
 * scene and UI into an offscreen framebuffer, and present() copies that to the window. The UI
 * layout made by render() is kept in ui_ and is what the next poll() tests pointers and highlights
 * against, so input acts on what was last drawn. The GL objects depend on the context owned by
 * surface_, which is therefore made first and released last.
 */
#include "display/Display.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "display/SceneRenderer.h"
#include "display/SoundMixer.h"
#include "display/internal/Framebuffer.h"
#include "display/internal/UiRenderer.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsState.h"

namespace display {

namespace {

struct KeyMap {
  SDL_Scancode code;
  Key key;
};
constexpr KeyMap kKeys[] = {
    {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down}, {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_W, Key::W},       {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},       {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_C, Key::C},           {SDL_SCANCODE_R, Key::R},       {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
};

// SDL reports -32768..32767, so the lowest value divides to just under -1 and is clamped. Values
// past the dead zone are not rescaled: a raw 3000 (0.09) gives 0, while 4000 gives about 0.12, so
// the output jumps there instead of growing from 0.
float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
  const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
  return std::abs(v) < 0.12f ? 0.0f : std::clamp(v, -1.0f, 1.0f);  // the stick's dead zone
}

}  // namespace

// Keeps a plain pointer to the world, which must outlive the display. The surface comes first
// because the renderer's shaders need a current context; on failure the half-built display is
// destroyed and `error` holds the reason.
std::unique_ptr<Display> Display::open(engine::World& world, const DisplayOptions& options, std::string& error) {
  std::unique_ptr<Display> d(new Display());
  d->world_ = &world;
  d->options_ = options;
  SurfaceOptions so;
  so.size = options.size;
  so.visible = options.visible;
  so.vsync = options.vsync;
  so.title = options.title;
  d->surface_ = GlSurface::open(so, error);
  if (!d->surface_) return nullptr;
  d->scene_ = std::make_unique<SceneRenderer>();
  if (!d->scene_->valid()) {
    error = "shaders do not build: " + d->scene_->error();
    return nullptr;
  }
  d->screen_ = std::make_unique<Framebuffer>();
  d->ui_renderer_ = std::make_unique<UiRenderer>();
  d->sound_ = std::make_unique<SoundMixer>(options.sound);
  // Controllers are opened just for a visible window. A failed start of the subsystem is not an
  // error: the display then runs without a pad. The loop stops at the first controller that opens.
  if (options.visible && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int i = 0; i < SDL_NumJoysticks() && !d->controller_; ++i)
      if (SDL_IsGameController(i)) d->controller_ = SDL_GameControllerOpen(i);
  }
  // Done here as well as in poll(), so the world knows the picture's size before its first step.
  d->sync_screen_size();
  return d;
}

Display::~Display() {
  // The controller is closed before its subsystem shuts down, since SDL's handle belongs to that
  // subsystem.
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (options_.visible) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // GL objects go while the context still exists.
  sound_.reset();
  ui_renderer_.reset();
  scene_.reset();
  screen_.reset();
  surface_.reset();
}

Size Display::size() const { return options_.visible ? surface_->drawable_size() : options_.size; }

// Clamped to 1 so that code dividing by the screen size, such as an aspect ratio, meets no zero
// when a window has no drawable area.
void Display::sync_screen_size() {
  const Size s = size();
  auto& gs = engine::GraphicsState::of(*world_);
  gs.screen_width = std::max(1, s.width);
  gs.screen_height = std::max(1, s.height);
}

const std::string& Display::sound_status() const { return sound_->status(); }

// A tap on the screen while a full-screen video plays is the touch that may cancel it.
void Display::touch_video() {
  if (world_->device().video_playing()) world_->device().touch_screen();
}

// Updates the game's key state, then runs the menu and back actions on key down. Both happen for
// the same key: with menu keys on, an arrow moves the highlight and also counts as held.
void Display::handle_key(int scancode, bool down, bool shift) {
  for (const KeyMap& k : kKeys) {
    if (k.code != scancode) continue;
    auto i = static_cast<std::size_t>(k.key);
    // A press is the step from up to down. It stays set for the rest of this poll even if the key
    // is released in the same batch, so a quick tap leaves held false but pressed true.
    if (down && !held_[i]) pressed_[i] = true;
    held_[i] = down;
  }
  if (!down) return;
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE: actions_->back(*world_); break;
    case SDL_SCANCODE_TAB: nav(shift ? NavStep::Previous : NavStep::Next); break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: press_highlighted(); break;
    case SDL_SCANCODE_UP:
      if (menu_keys_) nav(NavStep::Up);
      break;
    case SDL_SCANCODE_DOWN:
      if (menu_keys_) nav(NavStep::Down);
      break;
    case SDL_SCANCODE_LEFT:
      if (menu_keys_) nav(NavStep::Left);
      break;
    case SDL_SCANCODE_RIGHT:
      if (menu_keys_) nav(NavStep::Right);
      break;
    default: break;
  }
}

// Null restores the direct actions, so actions_ can be used without a check. The pointer input is
// switched too, or clicks and keys would go to different receivers.
void Display::set_actions(InputActions* actions) {
  actions_ = actions ? actions : &direct_actions();
  pointer_.set_actions(actions_);
}

void Display::nav(NavStep step) { nav_.step(ui_, step); }

void Display::press_highlighted() {
  if (engine::GameObject* o = nav_.highlighted(ui_)) actions_->press(*o);
}

bool Display::poll() {
  // One-frame flags end here, while held_ carries over because SDL reports changes, not the
  // current state.
  pressed_.fill(false);
  pad_.camera = pad_.reset = false;
  // A surfaceless context has no window to receive events, so it counts as open.
  if (!surface_->window()) return !closed_;
  // Mouse positions are in window points; the picture is in drawable pixels (they differ on
  // high-density screens).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(surface_->window(), &ww, &wh);
  const Size px = size();
  // For example, a window 1280 points wide with 2560 drawable pixels gives sx = 2, so a click at
  // 100 lands on pixel 200.
  const float sx = static_cast<float>(px.width) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(px.height) / static_cast<float>(std::max(wh, 1));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) handle_key(e.key.keysym.scancode, true, (e.key.keysym.mod & KMOD_SHIFT) != 0);
        break;
      case SDL_KEYUP: handle_key(e.key.keysym.scancode, false, false); break;
      // Touches come as finger events, each finger its own pointer; SDL's copies of them as
      // mouse events are left out so that a tap is not taken twice.
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window, 0 to 1, so they scale by the pixel size
        // directly: 0.5 of 2560 is 1280. The mouse factors sx and sy do not apply.
        const float x = e.tfinger.x * static_cast<float>(px.width), y = e.tfinger.y * static_cast<float>(px.height);
        const auto id = static_cast<PointerInput::Id>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
          pointer_.down(ui_, x, y, id);
          touch_video();
        }
        if (e.type == SDL_FINGERMOTION) pointer_.move(ui_, x, y, id);
        if (e.type == SDL_FINGERUP) pointer_.up(ui_, x, y, id);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
          pointer_.down(ui_, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
          touch_video();
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT)
          pointer_.up(ui_, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer_.move(ui_, static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index, as SDL_GameControllerOpen expects; in other
        // controller events it is an instance id.
        if (!controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_Y) pad_.camera = true;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_X) pad_.reset = true;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) actions_->back(*world_);
        if (menu_keys_) {
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP) nav(NavStep::Up);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) nav(NavStep::Down);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) nav(NavStep::Left);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) nav(NavStep::Right);
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) press_highlighted();
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) actions_->focus(*world_, true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) actions_->focus(*world_, false);
        break;
      default: break;
    }
  }
  // Sticks, triggers and the handbrake are sampled after the event loop, so they reflect this
  // poll's latest values; the camera and reset flags come from button events instead.
  auto* pad = static_cast<SDL_GameController*>(controller_);
  pad_.connected = pad && SDL_GameControllerGetAttached(pad);
  if (pad_.connected) {
    pad_.steer = axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    pad_.throttle = std::max(0.0f, axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    pad_.brake = std::max(0.0f, axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    pad_.handbrake = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
  }
  sync_screen_size();
  return !closed_;
}

// The order matters: the scene fills the picture, then the UI is laid out at the same size and
// drawn over it. The picture stays in screen_ for present() or pixels().
void Display::render() {
  const Size s = size();
  screen_->resize(s);
  screen_->bind();
  glViewport(0, 0, s.width, s.height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_->draw(*world_, *screen_);
  // Bound again with its viewport because drawing the scene may have left another target bound;
  // the depth test goes off so that UI is not hidden behind scene depth.
  screen_->bind();
  glViewport(0, 0, s.width, s.height);
  glDisable(GL_DEPTH_TEST);
  ui_ = layout_ui(*world_, s);
  ui_renderer_->draw(*world_, ui_, s, pointer_.hovered(), pointer_.all_held(), nav_.highlighted(ui_));
  sound_->update(*world_);
}

// Copies the last rendered picture without drawing it anew. Source and target sizes are read
// separately, so a window resized since render() gets a stretched picture until the next one.
void Display::present() {
  if (!surface_->window()) return;
  const Size s = screen_->size();
  const Size out = surface_->drawable_size();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->fbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, out.width, out.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Restores both the read and draw bindings, which were split for the copy.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  surface_->swap();
}

// Input is polled before the step, so it affects the frame drawn in the same pass. Frame length is
// kept within 0.002 to 0.25 seconds: a 3 second stall counts as 0.25. When the world stops, the
// loop ends before drawing again.
void Display::run(const std::function<void(Display&)>& before_step) {
  Uint64 last = SDL_GetPerformanceCounter();
  const auto freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (poll()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // A stall (a dragged window) counts as one long frame, which the engine's cap on game
    // time then limits.
    const double dt = std::clamp(static_cast<double>(now - last) / freq, 1.0 / 500.0, 0.25);
    last = now;
    world_->time().set_real_frame_length(dt);
    if (before_step) before_step(*this);
    world_->step();
    if (world_->stopped()) break;
    render();
    present();
  }
}

void Display::finish() { glFinish(); }

// Tests against the last layout, so render() must have run for a button to be found.
void Display::click(float x, float y) {
  pointer_.down(ui_, x, y);
  pointer_.up(ui_, x, y);
}

std::vector<std::uint8_t> Display::pixels() const { return screen_->read_rgba(); }

}  // namespace display
