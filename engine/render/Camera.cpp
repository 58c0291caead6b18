/*
 * Tracks the enabled cameras of each world, derives their view and projection matrices, projects
 * points and runs the render pass. Rendering a camera means capturing its state in a RenderRecord
 * between two callbacks; render itself issues no draw calls. A full pass visits cameras by
 * ascending depth, and the one being rendered is held in a variable shared by all worlds.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsState.h"

namespace engine {

namespace {
// Set only while a render call is running, and null otherwise.
Camera* g_current = nullptr;

// The enabled cameras of a world, so that the frame's pass does not search every object.
struct CameraRegistry {
  explicit CameraRegistry(World&) {}
  // Pointers are not owned and stand in the order of enabling. A camera must be taken out before
  // it is freed, or the next pass would read a dangling pointer.
  std::vector<Camera*> cameras;
};
}  // namespace

void Camera::on_enable() { world().extension<CameraRegistry>().cameras.push_back(this); }

void Camera::on_disable() { std::erase(world().extension<CameraRegistry>().cameras, this); }

// Copies the settings only. Custom matrices, callbacks, the last record and the render count are
// not taken over, so a new setting must be added to this list or copies will lose it.
Camera::Camera(const Camera& other)
    : Behaviour<Camera>(other),
      depth(other.depth),
      clear_flags(other.clear_flags),
      background_color(other.background_color),
      field_of_view(other.field_of_view),
      near_clip_plane(other.near_clip_plane),
      far_clip_plane(other.far_clip_plane),
      orthographic(other.orthographic),
      orthographic_size(other.orthographic_size),
      culling_mask(other.culling_mask),
      target_texture(other.target_texture),
      rect(other.rect),
      aspect_(other.aspect_) {}

// An explicit aspect wins. Otherwise a 1920 by 1080 target with rect.z 0.5 and rect.w 1 gives 960
// / 1080, about 0.89. An empty area falls back to 1, which avoids a division by zero.
float Camera::aspect() const {
  if (aspect_) return *aspect_;
  const float w = static_cast<float>(pixel_width()) * rect.z, h = static_cast<float>(pixel_height()) * rect.w;
  return h > 0.0f && w > 0.0f ? w / h : 1.0f;
}

int Camera::pixel_width() const {
  if (target_texture) return target_texture->width();
  return GraphicsState::of(world()).screen_width;
}

int Camera::pixel_height() const {
  if (target_texture) return target_texture->height();
  return GraphicsState::of(world()).screen_height;
}

Matrix4x4 Camera::computed_projection_matrix() const {
  const float a = aspect();
  // orthographic_size is half the visible height: size 5 with aspect 2 spans -10 to 10 across and
  // -5 to 5 upwards.
  if (orthographic)
    return ortho(-orthographic_size * a, orthographic_size * a, -orthographic_size, orthographic_size,
                 near_clip_plane, far_clip_plane);
  return perspective(field_of_view, a, near_clip_plane, far_clip_plane);
}

Matrix4x4 Camera::projection_matrix() const {
  return custom_projection_ ? *custom_projection_ : computed_projection_matrix();
}

Matrix4x4 Camera::world_to_camera_matrix() const {
  if (custom_view_) return *custom_view_;
  // The object looks along its +Z; view space looks down -Z, hence the flip.
  const Transform& t = transform();
  // Unit scale replaces the transform's own, so scaling the object does not stretch the view. The
  // flip applies after the inverse: a point 3 units ahead ends at z = -3.
  return scale_matrix({1.0f, 1.0f, -1.0f}) * inverse(trs(t.position(), t.rotation(), Vector3(1.0f)));
}

Vector3 Camera::world_to_viewport_point(const Vector3& world_point) const {
  const Vector4 view = world_to_camera_matrix() * Vector4(world_point, 1.0f);
  const Vector4 clip = projection_matrix() * view;
  // In perspective, w is zero for a point in the camera's own plane; the centre is returned
  // instead of dividing by it.
  if (clip.w == 0.0f) return {0.5f, 0.5f, -view.z};
  // Maps clip range -1 to 1 onto 0 to 1, so x / w = 0.5 becomes 0.75. The z result is the distance
  // ahead, negative behind the camera.
  return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::world_to_screen_point(const Vector3& world_point) const {
  const Vector3 v = world_to_viewport_point(world_point);
  return {v.x * static_cast<float>(pixel_width()), v.y * static_cast<float>(pixel_height()), v.z};
}

void Camera::render() {
  // Stops a callback from rendering this same camera again; it may still render a different one.
  if (rendering_) {
    world().log().warning("Recursive rendering of camera '" + game_object().name() + "' is not supported");
    return;
  }
  rendering_ = true;
  // Kept so that when one camera's callback renders another, the outer one becomes current again
  // afterwards.
  Camera* outer = g_current;
  g_current = this;
  // Runs before anything is captured, so changes it makes to the settings or the transform count
  // for this render.
  before_render.invoke(*this);
  RenderRecord r;
  r.frame = world().time().frame();
  r.invert_culling = GraphicsState::of(world()).invert_culling;
  r.world_to_camera = world_to_camera_matrix();
  r.projection = projection_matrix();
  r.culling_mask = culling_mask;
  r.target = target_texture;
  r.clear_flags = clear_flags;
  // Stored ahead of after_render, so that callback already finds the new record and count in
  // place.
  last_render_ = r;
  ++render_count_;
  // The callbacks may destroy this camera's object; the component itself lives to the end of
  // the frame, so finishing here is safe.
  after_render.invoke(*this);
  g_current = outer;
  rendering_ = false;
}

Camera* Camera::main(World& world) {
  for (GameObject* o : world.find_all_with_tag("MainCamera"))
    for (Camera* c : o->get_all<Camera>())
      if (c->is_active_and_enabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::all(World& world) {
  if (!world.has_extension<CameraRegistry>()) return {};
  std::vector<Camera*> out = world.extension<CameraRegistry>().cameras;
  // Stable, so equal depths keep the order of enabling: A at 0, B at -1 and C at 0 come out as B,
  // A, C. Sorting the copy leaves the registry untouched.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::render_all(World& world) {
  if (!world.has_extension<CameraRegistry>() || world.extension<CameraRegistry>().cameras.empty()) return;
  // Refs, because one camera's callbacks may destroy another.
  std::vector<Ref<Camera>> cams;
  // The list is fixed before the first callback runs: a camera enabled during the pass waits for
  // the next one, and one disabled meanwhile is skipped below.
  for (Camera* c : all(world)) cams.emplace_back(c);
  for (auto& c : cams)
    if (Camera* cam = c.get(); cam && cam->is_active_and_enabled()) cam->render();
}

Camera* Camera::current() { return g_current; }

}  // namespace engine
