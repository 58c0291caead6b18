/*
 * Renders a planar water reflection once per frame, after the ordinary updates. on_late_update
 * first sets the material's detail level and alpha, then makes whatever reflection objects are
 * absent, copies the source camera's settings and finally lets mirror_view set the matrices and
 * hand the results to the material. The render texture is shared by all instances, while each
 * instance owns its reflection camera. shut_down releases both, and the next frame with the
 * reflection on builds them again.
 */
#include "level/MirrorReflection.h"

#include "engine/anim/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/render/Skybox.h"
#include "engine/text/ExactText.h"
#include "level/LevelObjects.h"
#include "level/ReflectionCameraControl.h"

namespace game {

// One value for all instances, null until make_reflection_objects fills it and null again after
// shut_down.
engine::ProcessValue<engine::RenderTextureRef> MirrorReflection::m_ReflectionTexture{nullptr};

namespace {
using M = MirrorReflection;
const engine::Registration<M> registration("MirrorReflection", [](auto& t) {
  t.field("m_TextureSize", &M::m_TextureSize)
      .field("m_ClipPlaneOffset", &M::m_ClipPlaneOffset)
      .field("m_ReflectLayers", &M::m_ReflectLayers)
      .field("m_ReflectionCamera", &M::m_ReflectionCamera)
      .read_only("m_ReflectionTexture",
                 [](const M&) {
                   const engine::RenderTextureRef& tex = M::m_ReflectionTexture.get();
                   return tex ? tex->name : std::string();
                 })
      .read_only("oceanMaterial", [](const M& m) { return asset_text(m.oceanMaterial); })
      .field("cam", &M::cam)
      .field("enableMirrorReflection", &M::enableMirrorReflection)
      .field("alpha", &M::alpha);
});

// The water texture's coordinates from clip space: -1..1 to 0..1 on every axis.
const engine::Matrix4x4 kClipToTexture =
    engine::translate_matrix(engine::Vector3(0.5f)) * engine::scale_matrix(engine::Vector3(0.5f));

// A zero scale has no inverse, so it counts as 1 and the matrix stays finite: 4 gives 0.25, 0
// gives 1.
float reciprocal(float v) { return v != 0.0f ? 1.0f / v : 1.0f; }
}  // namespace

// The test is "at least 1", so an unclamped alpha of 1.7 picks the same level as the 1 it is later
// clamped to.
int MirrorReflection::detail_level(bool reflection_on, float a) {
  if (reflection_on) return a >= 1.0f ? 200 : 250;
  return a >= 1.0f ? 100 : 150;
}

// With position (0, 2, 0), normal (0, 1, 0) and offset 0.1, d is -2 - 0.1 = -2.1, which is the
// plane y = 2.1. The normal must have unit length for the offset to be a distance.
engine::Vector4 MirrorReflection::water_plane(const engine::Vector3& position, const engine::Vector3& normal,
                                              float offset) {
  return {normal, -glm::dot(normal, position) - offset};
}

// The point takes the whole transform but the normal only its linear part, because a direction
// must not be translated. The normal is then brought back to unit length in case the matrix
// scales, and d is worked out anew from the transformed point, as the world-space d no longer fits
// after a move.
engine::Vector4 MirrorReflection::camera_space_plane(const engine::Matrix4x4& world_to_camera,
                                                     const engine::Vector3& point, const engine::Vector3& normal) {
  const engine::Vector3 p = engine::multiply_point3x4(world_to_camera, point);
  const engine::Vector3 n = engine::normalized(engine::multiply_vector(world_to_camera, normal));
  return {n, -glm::dot(p, n)};
}

std::string MirrorReflection::reflection_camera_name(const engine::Camera& mirrored) const {
  return "Mirror Refl Camera id" + engine::text::of(instance_id()) + " for " +
         engine::text::of(mirrored.instance_id());
}

// Fills only what the scene left empty. A camera not found here is looked for again in
// on_late_update, but the material is not.
void MirrorReflection::on_start() {
  if (!oceanMaterial)
    if (auto* renderer = game_object().get<engine::MeshRenderer>()) oceanMaterial = renderer->shared_material();
  if (!cam) cam = engine::Camera::main(world());
}

void MirrorReflection::on_late_update() {
  engine::Material* material = oceanMaterial.get();
  // The level follows the value as the scene or the overlay left it, before it is clamped.
  const int level = detail_level(enableMirrorReflection, alpha);
  alpha = engine::Mathf::clamp01(alpha);
  if (material) {
    material->shader().maximum_detail_level = level;
    material->set_float("_Alpha", alpha);
  } else if (!warned_material_) {
    // This runs every frame, so the flag keeps the message to one per component.
    warned_material_ = true;
    world().log().warning("MirrorReflection on '" + game_object().name() + "' has no water material", log_context());
  }
  // The detail level and alpha above are applied with the reflection off too; only the camera work
  // stops here.
  if (!enableMirrorReflection) return;
  if (!cam) cam = engine::Camera::main(world());
  engine::Camera* mirrored = cam.get();
  if (!mirrored || !material) return;

  // Must come before m_ReflectionCamera is read, as the first frame has no camera until this call
  // makes one.
  make_reflection_objects(*mirrored);
  engine::Camera* reflection = m_ReflectionCamera.get();
  if (!reflection) return;
  reflection->depth = mirrored->depth - 1.0f;
  reflection->field_of_view = mirrored->field_of_view;
  reflection->transform().set_position_and_rotation(transform().position(), transform().rotation());
  copy_camera(*mirrored, *reflection);
  mirror_view(*mirrored, *reflection, *material);
}

// Makes only what is absent, so calling it every frame costs little. The first surface to arrive
// decides the shared texture's size and name; while that texture exists, the m_TextureSize of
// other surfaces has no effect.
void MirrorReflection::make_reflection_objects(engine::Camera& mirrored) {
  engine::RenderTextureRef& texture = m_ReflectionTexture.get();
  if (!texture) {
    auto made = std::make_shared<engine::RenderTexture>(m_TextureSize, m_TextureSize, 16);
    made->name = kTexturePrefix + engine::text::of(instance_id());
    made->power_of_two = true;
    made->dont_save = true;
    // Kept even when the size is refused (create logs why), so the refusal is logged once.
    made->create();
    texture = made;
  }
  if (!m_ReflectionCamera) {
    engine::GameObject& holder = world().create(reflection_camera_name(mirrored));
    // The camera goes on before ReflectionCameraControl, which looks for one on its own object
    // when it is enabled and hooks its render events.
    auto& camera = holder.add<engine::Camera>();
    holder.add<engine::Skybox>();
    camera.set_enabled(true);
    holder.add<ReflectionCameraControl>();
    m_ReflectionCamera = &camera;
  }
}

void MirrorReflection::copy_camera(const engine::Camera& src, engine::Camera& dest) const {
  dest.clear_flags = src.clear_flags;
  dest.background_color = src.background_color;
  if (src.clear_flags == engine::CameraClearFlags::Skybox) {
    const auto* sky = src.game_object().get<engine::Skybox>();
    if (auto* own = dest.game_object().get<engine::Skybox>()) {
      // A source that clears to the sky but has no sky material switches the copy's sky off, so a
      // material from an earlier frame does not linger. With other clear flags the copy's sky
      // component is left untouched.
      if (!sky || !sky->material) {
        own->set_enabled(false);
      } else {
        own->set_enabled(true);
        own->material = sky->material;
      }
    }
  }
  dest.far_clip_plane = src.far_clip_plane;
  dest.near_clip_plane = src.near_clip_plane;
  dest.orthographic = src.orthographic;
  dest.field_of_view = src.field_of_view;
  dest.set_aspect(src.aspect());
  dest.orthographic_size = src.orthographic_size;
}

void MirrorReflection::mirror_view(engine::Camera& mirrored, engine::Camera& reflection, engine::Material& material) {
  // The object's own up axis serves as the water's normal, so the surface has to be flat in its
  // local space.
  const engine::Vector3 position = transform().position();
  const engine::Vector3 normal = transform().up();
  const engine::Matrix4x4 mirror = engine::plane_reflection(water_plane(position, normal, m_ClipPlaneOffset));
  const engine::Matrix4x4 view = mirrored.world_to_camera_matrix();
  const engine::Matrix4x4 projection = mirrored.projection_matrix();

  // The product acts from right to left: a world point is mirrored in the water first and then
  // taken into the source camera's space. It is set before the clip plane is computed, because
  // that plane must be in this mirrored camera space.
  reflection.set_world_to_camera_matrix(view * mirror);
  // The near plane lies on the water, so nothing below it shows in the reflection.
  const engine::Vector4 clip = camera_space_plane(reflection.world_to_camera_matrix(),
                                                  position + normal * m_ClipPlaneOffset, normal);
  // Starts from the source camera's projection, so the reflection keeps its lens and only the near
  // plane is tilted.
  reflection.set_projection_matrix(engine::oblique_projection(projection, clip));
  // Clears bit 4, the water layer, so water is not drawn into its own reflection: the default
  // 0xFFFFFFFF becomes 0xFFFFFFEF.
  reflection.culling_mask = m_ReflectLayers & ~(1u << kWaterLayer);

  const engine::Vector3 eye = mirrored.transform().position();
  engine::Transform& pose = reflection.transform();
  pose.set_position(engine::multiply_point3x4(mirror, eye));
  const engine::Vector3 angles = mirrored.transform().euler_angles();
  pose.set_euler_angles({0.0f, angles.y, angles.z});
  pose.set_position(eye);

  material.set_texture("_ReflectionTex", m_ReflectionTexture.get());
  const engine::Vector3 scale = transform().lossy_scale();
  const engine::Matrix4x4 unscale =
      engine::scale_matrix({reciprocal(scale.x), reciprocal(scale.y), reciprocal(scale.z)});
  // Read from right to left: the surface's scale is divided out, then come the source camera's
  // view and projection, not the mirrored ones, and last the step to texture coordinates. After
  // the perspective divide, a clip x of -1 lands on -0.5 + 0.5 = 0 and a clip x of 1 on 1.
  material.set_matrix("_ProjMatrix", kClipToTexture * projection * view * unscale);
}

// Called on disable and again on destroy. The first call empties both references, so a repeat has
// nothing to do unless another surface has made the shared texture again in between.
void MirrorReflection::shut_down() {
  if (engine::RenderTextureRef& texture = m_ReflectionTexture.get()) {
    texture->release();
    texture.reset();
  }
  // Destroys the whole holder object, so the sky and the ReflectionCameraControl added beside the
  // camera go with it.
  if (engine::Camera* reflection = m_ReflectionCamera.get()) world().destroy_immediate(reflection->game_object());
  m_ReflectionCamera = nullptr;
}

void MirrorReflection::on_disable() { shut_down(); }
void MirrorReflection::on_destroy() { shut_down(); }

}  // namespace game
