/*
 * Builds primitive meshes through their factories and checks the geometry itself: extents,
 * winding, normals and the rules of valid(). One parameterised test body runs over a table of
 * convex solids; the plane is tested apart because a flat sheet has no inside to face away from.
 * The remaining tests cover a copied renderer that refers to its original's mesh, and a camera's
 * aspect ratio, which depends on both the target's size and the viewport rect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Holds a function rather than a finished mesh, so the factory runs inside the test that judges it
// and not while gtest registers the suite.
struct PrimitiveCase {
  std::string name;
  std::function<Mesh()> make;
  Vector3 min, max;
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

// Every primitive is convex and centred, so each triangle's winding must face away from the
// middle of the mesh and agree with its vertex normals: a flipped face would be culled away.
TEST_P(Primitives, AreWholeOutwardFacingAndSized) {
  const Mesh m = GetParam().make();
  // Must stop the test on failure: the loop below reads vertices and normals through the indices
  // without any range check.
  ASSERT_TRUE(m.valid());
  ASSERT_GT(m.triangle_count(), 0u);
  const Bounds b = m.bounds();
  EXPECT_NEAR(b.min.x, GetParam().min.x, 1e-4f);
  EXPECT_NEAR(b.min.y, GetParam().min.y, 1e-4f);
  EXPECT_NEAR(b.min.z, GetParam().min.z, 1e-4f);
  EXPECT_NEAR(b.max.x, GetParam().max.x, 1e-4f);
  EXPECT_NEAR(b.max.y, GetParam().max.y, 1e-4f);
  EXPECT_NEAR(b.max.z, GetParam().max.z, 1e-4f);
  Vector3 middle(0.0f);  // inside every convex mesh, unlike the centre of its bounds (a wedge)
  for (const Vector3& v : m.vertices) middle += v / static_cast<float>(m.vertices.size());
  int checked = 0;
  for (std::size_t t = 0; t < m.triangle_count(); ++t) {
    const Vector3 a = m.vertices[m.indices[3 * t]], p = m.vertices[m.indices[3 * t + 1]],
                  c = m.vertices[m.indices[3 * t + 2]];
    // Points to the side from which a, p, c run counter-clockwise, so swapping two indices of a
    // triangle flips it and fails both checks below.
    const Vector3 face = glm::cross(p - a, c - a);
    // A collapsed triangle has no direction; its dot products would be about 0 and fail the strict
    // comparisons.
    if (glm::length(face) < 1e-7f) continue;  // the poles of a sphere
    const Vector3 centroid = (a + p + c) / 3.0f;
    EXPECT_GT(glm::dot(face, centroid - middle), 0.0f) << GetParam().name << " triangle " << t;
    EXPECT_GT(glm::dot(face, m.normals[m.indices[3 * t]]), 0.0f) << GetParam().name << " triangle " << t;
    ++checked;
  }
  // Without this a mesh made up of collapsed triangles would skip the checks above and pass.
  EXPECT_GT(checked, 0);
}

// The extents follow from the arguments: box edges {2, 4, 6} reach 1, 2 and 3 either side of the
// origin, and the capsule's height of 3 includes its caps, so it ends at 1.5 and not at 2. The
// names become part of the gtest names and must stay unique, with letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(
    Mesh, Primitives,
    ::testing::Values(PrimitiveCase{"box", [] { return Mesh::box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}},
                      PrimitiveCase{"sphere", [] { return Mesh::sphere(2, 16); }, {-2, -2, -2}, {2, 2, 2}},
                      PrimitiveCase{"cylinder", [] { return Mesh::cylinder(1, 3, 12); }, {-1, -1.5f, -1}, {1, 1.5f, 1}},
                      PrimitiveCase{"capsule", [] { return Mesh::capsule(0.5f, 3, 16); }, {-0.5f, -1.5f, -0.5f},
                                    {0.5f, 1.5f, 0.5f}},
                      PrimitiveCase{"wedge", [] { return Mesh::wedge({2, 1, 4}); }, {-1, -0.5f, -2}, {1, 0.5f, 2}}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(Mesh, PlaneFacesUpAndWedgeRisesTowardsPlusZ) {
  const Mesh plane = Mesh::plane(4, 2);
  ASSERT_TRUE(plane.valid());
  for (const Vector3& n : plane.normals) EXPECT_EQ(n, Vector3(0, 1, 0));
  EXPECT_EQ(plane.bounds().max, Vector3(2, 0, 1));

  // The slope is the face whose normal leans both up and back.
  const Mesh wedge = Mesh::wedge({1, 1, 1});
  bool slope = false;
  for (const Vector3& n : wedge.normals) slope |= n.y > 0.1f && n.z < -0.1f;
  EXPECT_TRUE(slope);
}

TEST(Mesh, ValidRefusesBrokenData) {
  Mesh m = Mesh::box();
  m.indices.push_back(0);
  EXPECT_FALSE(m.valid()) << "not whole triangles";
  m = Mesh::box();
  m.indices.back() = static_cast<std::uint32_t>(m.vertices.size());
  EXPECT_FALSE(m.valid()) << "index past the end";
  m = Mesh::box();
  m.normals.pop_back();
  EXPECT_FALSE(m.valid()) << "attributes of different lengths";
  EXPECT_TRUE(Mesh{}.valid());
  // An empty mesh reports zero bounds rather than an inverted box left over from a search without
  // vertices.
  EXPECT_EQ(Mesh{}.bounds().max, Vector3(0.0f));
}

TEST(Mesh, RendererCopiesShareTheMesh) {
  World w;
  GameObject& o = w.create("Box");
  o.add<MeshRenderer>().mesh = make_mesh(Mesh::box());
  GameObject& copy = w.instantiate(o);
  EXPECT_EQ(copy.get<MeshRenderer>()->mesh, o.get<MeshRenderer>()->mesh);
}

TEST(Camera, AspectFollowsTheViewportRect) {
  World w;
  auto& cam = w.create("Cam").add<Camera>();
  cam.target_texture = std::make_shared<RenderTexture>(200, 100);
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
  cam.rect = {0.0f, 0.0f, 0.5f, 1.0f};  // left half of the target
  // Half of 200 is 100, against the full height of 100.
  EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
  auto& copy = *w.instantiate(cam.game_object()).get<Camera>();
  EXPECT_EQ(copy.rect, cam.rect);
}

}  // namespace
