#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles in the collider's own space, three indices each, wound either way.
struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;
};

// A grid of heights in the collider's own space: `columns` points along x and `rows` along z,
// `cell_size` apart, starting at the collider's centre and running towards +x and +z;
// heights[row * columns + column].
struct HeightField {
  int columns = 0;
  int rows = 0;
  float cell_size = 1.0f;
  std::vector<float> heights;
};

// Static ground: a triangle mesh or a height field (the mesh when both are set). It takes part
// only without a body; under a rigid body it is left out with a warning, because a moving body
// needs a closed volume. Copies (instantiate) share the data.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider& other)
      : Behaviour(other), mesh(*this, other.mesh), heightfield(*this, other.heightfield) {}
  ColliderField<std::shared_ptr<const TriangleMesh>> mesh{*this, nullptr};
  ColliderField<std::shared_ptr<const HeightField>> heightfield{*this, nullptr};

  // A flat rectangle `width` by `length` centred on the collider: a ground in two triangles.
  static std::shared_ptr<const TriangleMesh> plane(float width, float length);

  // Calls `triangle` with every triangle in world space.
  void for_each_world_triangle(const std::function<void(const Vector3&, const Vector3&, const Vector3&)>& triangle) const;
  Bounds world_bounds() const override;
  Vector3 closest_point(const Vector3& p) const override;
  ShapeDescription shape_description() const override;
};

}  // namespace engine
