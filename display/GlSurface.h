#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace display {

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct SurfaceOptions {
  Size size{1280, 720};
  bool visible = true;  // false: a hidden window, for pictures and tests
  bool vsync = true;
  std::string title = "Torquebound";
};

// An OpenGL 3.3 core context, current on this thread: in an SDL window (shown, or hidden for
// pictures under a virtual display), else, where there is no display at all, a surfaceless EGL
// context that draws into framebuffer objects only.
class GlSurface {
 public:
  // Null with `error` saying why when no context of either kind can be made.
  static std::unique_ptr<GlSurface> open(const SurfaceOptions& options, std::string& error);
  ~GlSurface();
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;

  // The SDL window, or null for a surfaceless context.
  SDL_Window* window() const { return window_; }
  // Pixels of the window's drawable area (the requested size without a window).
  Size drawable_size() const;
  void swap();
  // The GL renderer's name ("llvmpipe ..." on Mesa's software rasteriser).
  const std::string& renderer() const { return renderer_; }

 private:
  GlSurface() = default;
  bool open_sdl(const SurfaceOptions& options, std::string& error);
  bool open_egl(const SurfaceOptions& options, std::string& error);

  SDL_Window* window_ = nullptr;
  void* sdl_context_ = nullptr;
  void* egl_display_ = nullptr;
  void* egl_context_ = nullptr;
  bool sdl_video_ = false;
  Size size_;
  std::string renderer_;
};

}  // namespace display
