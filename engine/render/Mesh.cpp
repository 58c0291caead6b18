/*
 * Builds primitive meshes procedurally and checks or measures finished ones. Each factory fills a
 * local Mesh through a Builder, which appends vertices and index triples. Flat faces go through
 * quad() and tri(), while round sides come from lathe(), which sweeps a profile about Y; cap()
 * closes the cylinder. Corner order matters throughout, because both the normals and the triangle
 * winding follow from it.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Holds a reference to the mesh being filled, so it must not outlive that mesh.
struct Builder {
  Mesh& m;
  // Appends to all three attribute lists together, which keeps their lengths equal as valid()
  // demands. Returns the new vertex's index for use in triangle().
  std::uint32_t vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
  }
  // A flat quad a-b-c-d; its normal is cross(b - a, d - a).
  void quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    const Vector3 n = normalized(glm::cross(b - a, d - a));
    // Every face gets its own four vertices, since a corner shared with a neighbouring face would
    // need two different normals.
    const std::uint32_t i = vertex(a, n, {0, 0});
    vertex(b, n, {1, 0});
    vertex(c, n, {1, 1});
    vertex(d, n, {0, 1});
    // Both halves start at a and run the same way round, so they face the same side as n.
    triangle(i, i + 1, i + 2);
    triangle(i, i + 2, i + 3);
  }
  void tri(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 n = normalized(glm::cross(b - a, c - a));
    const std::uint32_t i = vertex(a, n, {0, 0});
    vertex(b, n, {1, 0});
    vertex(c, n, {0.5f, 1});
    triangle(i, i + 1, i + 2);
  }
};

// A surface of revolution about Y from a profile of (radius, height) points, bottom to top,
// with the normal of each profile point given.
void lathe(Builder& b, const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int segments) {
  const auto first = static_cast<std::uint32_t>(b.m.vertices.size());
  const auto rows = static_cast<std::uint32_t>(profile.size());
  // One column more than there are segments: the last repeats the first position with u = 1
  // instead of 0, so the texture does not run backwards across the seam. With 24 segments there
  // are 25 columns.
  const auto cols = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (std::uint32_t s = 0; s < cols; ++s) {
      // Angle 0 points along +Z and a quarter turn along +X. The texture's v divides by rows - 1,
      // so a profile needs at least two points.
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), si = std::sin(a);
      const Vector2 p = profile[r], n = normals[r];
      b.vertex({p.x * si, p.y, p.x * c}, normalized(Vector3(n.x * si, n.y, n.x * c)),
               {static_cast<float>(s) / static_cast<float>(segments),
                static_cast<float>(r) / static_cast<float>(rows - 1)});
    }
  }
  for (std::uint32_t r = 0; r + 1 < rows; ++r) {
    for (std::uint32_t s = 0; s < cols - 1; ++s) {
      // Rows lie one after another, so adding cols moves one profile point up. With 25 columns,
      // vertex 3 of the first row has vertex 28 above it.
      const std::uint32_t i = first + r * cols + s, up = i + cols;
      b.triangle(i, i + 1, up + 1);
      b.triangle(i, up + 1, up);
    }
  }
}

// A disc fan with its own rim vertices, because the side's rim normals point outwards rather than
// along Y. The rim has segments + 1 points, the last repeating the first.
void cap(Builder& b, float radius, float y, bool up, int segments) {
  const Vector3 n(0, up ? 1.0f : -1.0f, 0);
  const std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.vertex({radius * std::sin(a), y, radius * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t i = centre + 1 + s;
    // Increasing angle winds the fan towards +Y, so the lower cap swaps two corners to face -Y.
    if (up)
      b.triangle(centre, i, i + 1);
    else
      b.triangle(centre, i + 1, i);
  }
}

}  // namespace

// An empty mesh passes, as its lists are all of length zero.
bool Mesh::valid() const {
  if (normals.size() != vertices.size() || uvs.size() != vertices.size()) return false;
  if (indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < vertices.size(); });
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  // Starts from a real vertex, not zero, so a mesh away from the origin does not get a box
  // stretched to include it.
  Bounds b{vertices.front(), vertices.front()};
  for (const Vector3& v : vertices) {
    b.min = glm::min(b.min, v);
    b.max = glm::max(b.max, v);
  }
  return b;
}

Mesh Mesh::box(const Vector3& size) {
  Mesh m;
  m.name = "Box";
  Builder b{m};
  const Vector3 h = size * 0.5f;
  // Corners 0 to 3 lie at -Z and 4 to 7 at +Z, each group in the same x, y order. Size (2, 4, 6)
  // gives h = (1, 2, 3), so corner 6 is (1, 2, 3).
  const Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                        {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  b.quad(p[4], p[5], p[6], p[7]);  // +Z
  b.quad(p[1], p[0], p[3], p[2]);  // -Z
  b.quad(p[5], p[1], p[2], p[6]);  // +X
  b.quad(p[0], p[4], p[7], p[3]);  // -X
  b.quad(p[7], p[6], p[2], p[3]);  // +Y
  b.quad(p[0], p[1], p[5], p[4]);  // -Y
  return m;
}

Mesh Mesh::sphere(float radius, int segments) {
  segments = std::max(segments, 4);
  Mesh m;
  m.name = "Sphere";
  Builder b{m};
  // With 24 segments there are 12 rings, hence 13 profile rows of 25 vertices, 325 in all.
  const int rings = std::max(segments / 2, 2);
  std::vector<Vector2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    // Latitude runs from -90 to +90 degrees, giving lathe() its bottom-to-top order. The unit
    // direction serves as the normal and, scaled by the radius, as the position.
    const float a = -0.5f * kPi + kPi * static_cast<float>(r) / static_cast<float>(rings);
    normals.emplace_back(std::cos(a), std::sin(a));
    profile.push_back(normals.back() * radius);
  }
  lathe(b, profile, normals, segments);
  return m;
}

Mesh Mesh::cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  m.name = "Cylinder";
  Builder b{m};
  const float h = height * 0.5f;
  // Both profile points have a horizontal normal, so the side is shaded round but not curved
  // vertically.
  lathe(b, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
  cap(b, radius, h, true, segments);
  cap(b, radius, -h, false, segments);
  return m;
}

Mesh Mesh::capsule(float radius, float height, int segments) {
  segments = std::max(segments, 4);
  Mesh m;
  m.name = "Capsule";
  Builder b{m};
  // Half the straight part: radius 0.5 and height 2 give 0.5. A height below twice the radius is
  // clamped to 0, leaving a sphere of the full radius.
  const float half_body = std::max(height * 0.5f - radius, 0.0f);
  const int quarter = std::max(segments / 4, 2);
  std::vector<Vector2> profile, normals;
  for (int r = 0; r <= quarter; ++r) {  // bottom half-sphere, pole to equator
    const float a = -0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(quarter);
    normals.emplace_back(std::cos(a), std::sin(a));
    profile.emplace_back(radius * std::cos(a), radius * std::sin(a) - half_body);
  }
  // The equator is added a second time, now shifted up; the band lathe() makes between the two
  // equator rows is the straight side.
  for (int r = 0; r <= quarter; ++r) {  // top half-sphere, equator to pole
    const float a = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(quarter);
    normals.emplace_back(std::cos(a), std::sin(a));
    profile.emplace_back(radius * std::cos(a), radius * std::sin(a) + half_body);
  }
  lathe(b, profile, normals, segments);
  return m;
}

Mesh Mesh::plane(float width, float depth) {
  Mesh m;
  m.name = "Plane";
  Builder b{m};
  const float x = width * 0.5f, z = depth * 0.5f;
  // The first edge runs along +X and the last corner lies towards -Z, so the cross product points
  // to +Y.
  b.quad({-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z});
  return m;
}

Mesh Mesh::wedge(const Vector3& size) {
  Mesh m;
  m.name = "Wedge";
  Builder b{m};
  const Vector3 h = size * 0.5f;
  // Bottom at -h.y; the slope runs from the low edge at -Z up to the top edge at +Z.
  const Vector3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z};
  const Vector3 fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
  const Vector3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};
  // Five faces suffice, as the low edge at -Z has no height: three quads and two triangles make 18
  // vertices and 8 triangles.
  b.quad(bl, tl, tr, br);  // the slope, facing up and towards -Z
  b.quad(fl, fr, tr, tl);  // the high end, facing +Z
  b.quad(bl, br, fr, fl);  // bottom
  b.tri(br, tr, fr);       // +X side
  b.tri(bl, fl, tl);       // -X side
  return m;
}

}  // namespace engine
