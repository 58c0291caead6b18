#pragma once
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace display {

class Framebuffer;

// Draws the 3D of a world with OpenGL, from what the engine's cameras recorded in the last
// frame: each camera that rendered draws, render-texture cameras first (so that what samples
// their texture sees this frame's picture), then the screen's in depth order, each with its
// viewport, clear flags, matrices (custom ones included), culling mask and culling flip.
// Mesh renderers draw with their first material ("_Color", its alpha, "_MainTex" where that
// texture is one a camera drew into, with its offset and scale), lit per pixel by the first
// directional light and the ambient light, with the render settings' fog; the sky is a
// gradient from the sky material's "_SkyTint" to its "_GroundColor"; particle systems are
// drawn as round points. Needs the GL context current.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False when a shader failed to build (error() says how); draw() then draws nothing.
  bool valid() const;
  const std::string& error() const;

  // Cameras that target no texture draw into `screen`.
  void draw(engine::World& world, Framebuffer& screen);
  // Cameras drawn and meshes drawn by the last draw(), for tests and measurements.
  int cameras_drawn() const;
  int meshes_drawn() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace display
