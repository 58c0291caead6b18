/*
 * Serves static ground, given as an indexed mesh or a grid of heights, to the physics code. One
 * walk turns either source into world-space triangles and hands them to a callback; the bounds and
 * the closest point are both folded from that walk, so each query costs time linear in the
 * triangle count and nothing is cached. The shape description skips the walk and passes on the
 * untransformed source data.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Closest point of triangle abc to p (the usual region walk over vertices, edges and face).
Vector3 closest_on_triangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const Vector3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  // vc, vb and va are the unnormalised barycentric weights of c, b and a; one that is zero or
  // negative puts p on or beyond the opposite edge.
  const float vc = d1 * d4 - d3 * d2;
  // With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is -128, so the
  // result lies 4/16 along ab, at (1,0,0).
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

std::shared_ptr<const TriangleMesh> MeshCollider::plane(float width, float length) {
  auto m = std::make_shared<TriangleMesh>();
  const float x = width * 0.5f, z = length * 0.5f;
  m->vertices = {{-x, 0.0f, -z}, {x, 0.0f, -z}, {x, 0.0f, z}, {-x, 0.0f, z}};
  // This index order makes both face normals point to +y for positive sizes.
  m->indices = {0, 2, 1, 0, 3, 2};
  return m;
}

void MeshCollider::for_each_world_triangle(
    const std::function<void(const Vector3&, const Vector3&, const Vector3&)>& triangle) const {
  const Transform& t = transform();
  const auto world = [&](const Vector3& local) { return t.transform_point(center.get() + local); };
  if (mesh) {
    const auto& v = mesh->vertices;
    const auto& ix = mesh->indices;
    // One or two leftover indices are ignored, and a triangle with an index out of range is
    // skipped whole.
    for (std::size_t i = 0; i + 2 < ix.size(); i += 3)
      if (ix[i] < v.size() && ix[i + 1] < v.size() && ix[i + 2] < v.size())
        triangle(world(v[ix[i]]), world(v[ix[i + 1]]), world(v[ix[i + 2]]));
    return;
  }
  if (!heightfield) return;
  const HeightField& h = *heightfield;
  // The lambda below indexes heights unchecked and relies on this size test.
  if (h.columns < 2 || h.rows < 2 || h.heights.size() != static_cast<std::size_t>(h.columns * h.rows)) return;
  const auto point = [&](int col, int row) {
    const float y = h.heights[static_cast<std::size_t>(row * h.columns + col)];
    return world(Vector3(static_cast<float>(col) * h.cell_size, y, static_cast<float>(row) * h.cell_size));
  };
  for (int row = 0; row + 1 < h.rows; ++row)
    for (int col = 0; col + 1 < h.columns; ++col) {
      // Each cell is split along its a-c diagonal, so a 3 by 3 grid gives 8 triangles.
      const Vector3 a = point(col, row), b = point(col + 1, row), c = point(col + 1, row + 1), d = point(col, row + 1);
      triangle(a, b, c);
      triangle(a, c, d);
    }
}

Bounds MeshCollider::world_bounds() const {
  // Inverted limits let the first triangle replace both corners.
  Bounds out{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
  bool any = false;
  for_each_world_triangle([&](const Vector3& a, const Vector3& b, const Vector3& c) {
    any = true;
    out.min = glm::min(out.min, glm::min(a, glm::min(b, c)));
    out.max = glm::max(out.max, glm::max(a, glm::max(b, c)));
  });
  // Without triangles the inverted box must not escape, so it shrinks to the collider's centre.
  if (!any) {
    const Vector3 at = transform().transform_point(center.get());
    return {at, at};
  }
  return out;
}

// A mesh has no inside: the closest point is on its surface.
Vector3 MeshCollider::closest_point(const Vector3& p) const {
  // This stays the answer when there are no triangles.
  Vector3 best = transform().transform_point(center.get());
  float best_d2 = std::numeric_limits<float>::max();
  for_each_world_triangle([&](const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 q = closest_on_triangle(p, a, b, c);
    const Vector3 d = q - p;
    const float d2 = glm::dot(d, d);
    if (d2 < best_d2) {
      best_d2 = d2;
      best = q;
    }
  });
  return best;
}

ShapeDescription MeshCollider::shape_description() const {
  ShapeDescription s;
  if (mesh) {
    s.kind = ShapeDescription::Kind::Mesh;
    // A raw pointer shares no ownership, so the field must keep the data alive while the
    // description is used.
    s.mesh = mesh.get().get();
  } else if (heightfield) {
    s.kind = ShapeDescription::Kind::HeightField;
    s.heightfield = heightfield.get().get();
  }
  return s;
}

}  // namespace engine
