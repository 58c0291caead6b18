#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Listeners.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A camera as data. Its matrices are those a renderer would use: the world-to-camera matrix
// comes from the object's position and rotation (scale ignored) with the view looking down
// -Z, the projection is OpenGL's. Either matrix can be replaced by a custom one until reset.
//
// Nothing is drawn here; render() runs the before/after callbacks and keeps a record of what
// the draw would have used, which is what tests and the frame's camera pass read.
class Camera : public Behaviour<Camera> {
 public:
  Camera() = default;
  // A copy takes the settings, not the callbacks, custom matrices or render records.
  Camera(const Camera& other);

  float depth = 0.0f;  // cameras render in increasing depth
  CameraClearFlags clear_flags = CameraClearFlags::Skybox;
  Color background_color{0.192f, 0.302f, 0.475f, 0.0f};
  float field_of_view = 60.0f;  // vertical, degrees
  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000.0f;
  bool orthographic = false;
  float orthographic_size = 5.0f;  // half the view's height
  std::uint32_t culling_mask = ~0u;
  RenderTextureRef target_texture;
  // The part of the screen (or target texture) drawn into: x, y from the bottom left, width and
  // height, as fractions of the whole.
  Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};

  // Width over height: the set value, else that of the target texture, else the screen's.
  float aspect() const;
  void set_aspect(float a) { aspect_ = a; }
  void reset_aspect() { aspect_.reset(); }
  // Pixel size of what the camera draws into.
  int pixel_width() const;
  int pixel_height() const;

  Matrix4x4 projection_matrix() const;
  void set_projection_matrix(const Matrix4x4& m) { custom_projection_ = m; }
  void reset_projection_matrix() { custom_projection_.reset(); }
  bool has_custom_projection() const { return custom_projection_.has_value(); }
  // The projection from the settings, whatever custom matrix is set.
  Matrix4x4 computed_projection_matrix() const;

  Matrix4x4 world_to_camera_matrix() const;
  void set_world_to_camera_matrix(const Matrix4x4& m) { custom_view_ = m; }
  void reset_world_to_camera_matrix() { custom_view_.reset(); }
  bool has_custom_world_to_camera() const { return custom_view_.has_value(); }
  Matrix4x4 camera_to_world_matrix() const { return inverse(world_to_camera_matrix()); }

  // Viewport coordinates: x, y in 0..1 from the bottom left, z the distance in front.
  Vector3 world_to_viewport_point(const Vector3& world) const;
  Vector3 world_to_screen_point(const Vector3& world) const;

  // Run just before and just after this camera renders.
  Listeners<Camera&> before_render;
  Listeners<Camera&> after_render;

  struct RenderRecord {
    std::uint64_t frame = 0;
    bool invert_culling = false;  // culling flip in effect while drawing
    Matrix4x4 world_to_camera{1.0f};
    Matrix4x4 projection{1.0f};
    std::uint32_t culling_mask = ~0u;
    RenderTextureRef target;
    CameraClearFlags clear_flags = CameraClearFlags::Skybox;
  };
  // Renders once now, enabled or not (as a manual render does). A camera already rendering
  // (asked again from one of its own callbacks) is refused and logged.
  void render();
  int render_count() const { return render_count_; }
  const std::optional<RenderRecord>& last_render() const { return last_render_; }

  // The first enabled camera on an active object tagged "MainCamera".
  static Camera* main(World& world);
  // Enabled cameras on active objects, in rendering order (depth, then the order in which
  // they were enabled).
  static std::vector<Camera*> all(World& world);
  // A renderer's frame: every camera of all() renders once. The world runs it at the end of
  // each frame, after the after-frame hooks.
  static void render_all(World& world);
  // The camera rendering right now, or null.
  static Camera* current();

  void on_enable() override;
  void on_disable() override;

 private:
  std::optional<float> aspect_;
  std::optional<Matrix4x4> custom_projection_;
  std::optional<Matrix4x4> custom_view_;
  bool rendering_ = false;
  int render_count_ = 0;
  std::optional<RenderRecord> last_render_;
};

}  // namespace engine
