#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace game {

// A live reflection on a flat water surface. After every frame's updates it picks the water
// shader's detail level from the reflection switch and the transparency (200 on and opaque,
// 250 on and see-through, 100 off and opaque, 150 off and see-through), clamps `alpha` to 0..1
// and hands it to the material as "_Alpha". With the reflection on it also mirrors the camera
// `cam` in the water's plane (pushed `m_ClipPlaneOffset` up its normal): a hidden reflection
// camera, named "Mirror Refl Camera id<this id> for <camera id>", renders the mirrored view
// just before `cam` (depth - 1) with its near plane tilted onto the water, into a texture that
// every water surface shares, and the material gets "_ReflectionTex" and "_ProjMatrix".
//
// The shared texture lives for the world: a new world starts without it. Disabling any water
// surface destroys the texture, for all of them, and its own reflection camera; both are made
// again at the next frame with the reflection on.
class MirrorReflection : public engine::Behaviour<MirrorReflection> {
 public:
  static constexpr int kWaterLayer = 4;
  static constexpr const char* kTexturePrefix = "__MirrorReflection";

  std::int32_t m_TextureSize = 512;
  float m_ClipPlaneOffset = 0.1f;
  std::uint32_t m_ReflectLayers = ~0u;
  engine::Ref<engine::Camera> m_ReflectionCamera;
  static engine::ProcessValue<engine::RenderTextureRef> m_ReflectionTexture;
  // Default: the shared material of the object's own renderer.
  engine::MaterialRef oceanMaterial;
  // Default: the main camera.
  engine::Ref<engine::Camera> cam;
  bool enableMirrorReflection = true;
  float alpha = 1.0f;

  // A copy makes a reflection camera of its own rather than driving the original's.
  void on_cloned(const engine::CloneMap&) override { m_ReflectionCamera = nullptr; }
  void on_start() override;
  void on_late_update() override;
  void on_disable() override;
  void on_destroy() override;

  // The shader detail level for a reflection switch and a transparency (before clamping).
  static int detail_level(bool reflection_on, float alpha);
  // The plane (n, d) of the water, n · x + d = 0, pushed `offset` along n.
  static engine::Vector4 water_plane(const engine::Vector3& position, const engine::Vector3& normal, float offset);
  // A plane through `point` with normal `normal`, in the space `world_to_camera` leads to.
  static engine::Vector4 camera_space_plane(const engine::Matrix4x4& world_to_camera, const engine::Vector3& point,
                                            const engine::Vector3& normal);
  // The name of the reflection camera's object.
  std::string reflection_camera_name(const engine::Camera& mirrored) const;

 private:
  void make_reflection_objects(engine::Camera& mirrored);
  void copy_camera(const engine::Camera& src, engine::Camera& dest) const;
  void mirror_view(engine::Camera& mirrored, engine::Camera& reflection, engine::Material& material);
  void shut_down();

  bool warned_material_ = false;
};

}  // namespace game
