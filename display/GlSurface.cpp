/*
 * Obtains an OpenGL 3.3 core context and owns it until destruction. open() tries an SDL window
 * first and, for hidden surfaces, falls back to EGL without a surface. Both helpers record each
 * resource as soon as it exists, so the destructor can undo a partial start. A null window_ marks
 * the surfaceless case for drawable_size() and swap().
 */
#include "display/GlSurface.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "display/internal/SanitizerDrivers.h"

namespace display {

std::unique_ptr<GlSurface> GlSurface::open(const SurfaceOptions& options, std::string& error) {
  pin_gl_drivers();
  std::unique_ptr<GlSurface> s(new GlSurface());
  s->size_ = options.size;
  std::string sdl_error, egl_error;
  // The SDL error is kept apart from the EGL one, so that when both attempts fail the message
  // names both causes.
  if (!s->open_sdl(options, sdl_error)) {
    // Hidden pictures can still be drawn without any display; a window for a person cannot.
    if (options.visible || !s->open_egl(options, egl_error)) {
      error = "no OpenGL 3.3 context: window: " + sdl_error + (options.visible ? "" : "; surfaceless: " + egl_error);
      return nullptr;
    }
  }
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  s->renderer_ = name ? name : "unknown";
  return s;
}

bool GlSurface::open_sdl(const SurfaceOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Set before anything else can fail, so the subsystem is shut down later even if the window
  // fails and EGL takes over.
  sdl_video_ = true;
  // These attributes must be set before the window is created, as SDL uses them to choose its
  // pixel format and context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.width, options.size.height, flags);
  if (!window_) {
    error = SDL_GetError();
    return false;
  }
  sdl_context_ = SDL_GL_CreateContext(window_);
  if (!sdl_context_) {
    error = SDL_GetError();
    SDL_DestroyWindow(window_);
    // Cleared so that the EGL fallback is not mistaken for a windowed surface and the destructor
    // does not destroy the window twice.
    window_ = nullptr;
    return false;
  }
  // The swap interval below applies to the current context, so this comes first.
  SDL_GL_MakeCurrent(window_, sdl_context_);
  // Pictures are taken as fast as the rasteriser goes; a person's window waits for the screen.
  SDL_GL_SetSwapInterval(options.vsync && options.visible ? 1 : 0);
  return true;
}

// Each failure returns with the earlier handles already in members, leaving cleanup to the
// destructor.
bool GlSurface::open_egl(const SurfaceOptions&, std::string& error) {
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform";
    return false;
  }
  EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) {
    error = "EGL display cannot be initialised";
    return false;
  }
  // Stored once initialised, so the display is terminated even if a later step fails.
  egl_display_ = dpy;
  const EGLint config_attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // EGL starts with OpenGL ES bound, so desktop OpenGL must be chosen before the context is
  // created. The count is checked as well because eglChooseConfig can succeed with no match.
  if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(dpy, config_attributes, &config, 1, &count) || count < 1) {
    error = "EGL has no desktop OpenGL configuration";
    return false;
  }
  const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                       EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                       EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, context_attributes);
  if (ctx == EGL_NO_CONTEXT) {
    error = "EGL cannot make an OpenGL 3.3 core context";
    return false;
  }
  egl_context_ = ctx;
  // With no surface there is no default framebuffer to draw to; drawing needs a framebuffer
  // object.
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    error = "EGL cannot make the context current without a surface";
    return false;
  }
  return true;
}

// Contexts go before the window or display they belong to. The EGL context is first made not
// current, since destroying a current one is deferred.
GlSurface::~GlSurface() {
  if (sdl_context_) SDL_GL_DeleteContext(sdl_context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (egl_display_) {
    eglMakeCurrent(egl_display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl_context_) eglDestroyContext(egl_display_, egl_context_);
    eglTerminate(egl_display_);
  }
}

Size GlSurface::drawable_size() const {
  if (!window_) return size_;
  Size s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

void GlSurface::swap() {
  // Without a window there is nothing to show, so this does nothing.
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace display
