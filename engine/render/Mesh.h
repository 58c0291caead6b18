#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Shape.h"

namespace engine {

// Triangles to draw: positions, normals and texture coordinates per vertex, three indices a
// triangle, ordered so that cross(b - a, c - a) points out of the surface (in this left-handed,
// +Z-forward world that is clockwise seen from outside, as renderers expect). The primitives are centred on the origin
// (a plane lies in XZ facing +Y; a wedge's slope rises towards +Z), so that an object's scale
// gives them their size, as the game's levels are laid out.
struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;

  // False for a mesh a renderer must not draw: attribute lists of different lengths, an index
  // count that is not whole triangles, or an index past the last vertex.
  [[nodiscard]] bool valid() const;
  std::size_t triangle_count() const { return indices.size() / 3; }
  // Axis-aligned box of the vertices; zero for an empty mesh.
  Bounds bounds() const;

  // A box `size` across.
  static Mesh box(const Vector3& size = Vector3(1.0f));
  // A sphere of `radius`, in `segments` around and `segments / 2` from pole to pole.
  static Mesh sphere(float radius = 0.5f, int segments = 24);
  // A cylinder along Y, `height` tall, with caps.
  static Mesh cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // A capsule along Y, `height` tall end to end (at least 2 × radius).
  static Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // A flat rectangle in XZ, facing +Y.
  static Mesh plane(float width = 10.0f, float depth = 10.0f);
  // A ramp: full height at +Z, zero at -Z, `size` across.
  static Mesh wedge(const Vector3& size = Vector3(1.0f));
};
using MeshRef = std::shared_ptr<const Mesh>;

// Shared primitives for scene builders (each call makes its own copy).
inline MeshRef make_mesh(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

}  // namespace engine
