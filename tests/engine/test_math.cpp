#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "tests/engine/MathExpect.h"

using namespace engine;
using engine::test_support::expect_near;

namespace {

// The same rotation whatever the quaternion's sign.
void expect_same_rotation(const Quaternion& a, const Quaternion& b) { EXPECT_LT(angle(a, b), 0.01f); }

TEST(Math, EulerAnglesApplyZThenXThenY) {
  struct Case {
    Vector3 euler;
    Vector3 input, output;
  };
  const std::vector<Case> cases = {
      {{30, 0, 0}, {0, 0, 1}, {0, -0.5f, 0.8660254f}},  // pitch tips forward down
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},               // yaw turns forward to the right
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},               // roll
      // Z first takes up to -X, which X leaves alone; X first would have sent up to +Z.
      {{90, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
      // Z then X then Y on the right axis: (1,0,0) -Z90-> (0,1,0) -X90-> (0,0,1) -Y90-> (1,0,0).
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    expect_near(euler(c.euler) * c.input, c.output);
  }
}

TEST(Math, EulerToQuaternionAndBack) {
  struct Case {
    Vector3 in, out;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{10, 200, 350}, {10, 200, 350}},
      {{-20, -90, -45}, {340, 270, 315}},     // read back in 0..360
      {{0, 360, 720}, {0, 0, 0}},             // whole turns vanish
      {{180, 0, 0}, {0, 180, 180}},           // the same pose, read with pitch inside +-90
      {{89, 10, 5}, {89, 10, 5}},             // close to the lock, still exact
      {{90, 30, 0}, {90, 30, 0}},             // at the lock yaw carries the turn
      {{90, 30, 20}, {90, 10, 0}},            // ... and roll folds into it
      {{-90, 30, 20}, {270, 50, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    const Vector3 back = to_euler(euler(c.in));
    expect_near(back, c.out, 0.02f);
    expect_same_rotation(euler(back), euler(c.in));
  }
}

TEST(Math, LookRotation) {
  struct Case {
    Vector3 forward, up;
    Vector3 want_forward, want_up;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -3}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},  // length does not matter
      {{1, 1, 0}, {0, 1, 0}, {0.7071068f, 0.7071068f, 0}, {-0.7071068f, 0.7071068f, 0}},
      {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},  // rolled by the up hint
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    const Quaternion q = look_rotation(c.forward, c.up);
    expect_near(q * Vector3(0, 0, 1), c.want_forward);
    expect_near(q * Vector3(0, 1, 0), c.want_up);
  }
  // Degenerate inputs still give a usable rotation.
  expect_same_rotation(look_rotation(Vector3(0.0f)), kIdentityRotation);
  expect_near(look_rotation({0, 5, 0}) * Vector3(0, 0, 1), {0, 1, 0});
  expect_near(look_rotation({0, -1, 0}) * Vector3(0, 0, 1), {0, -1, 0});
}

TEST(Math, FromToRotationIncludingOppositeDirections) {
  const std::vector<std::pair<Vector3, Vector3>> cases = {
      {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-3, 0, 1}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-2, 0, 0}}};
  for (const auto& [from, to] : cases) expect_near(from_to_rotation(from, to) * normalized(from), normalized(to));
}

TEST(Math, TrsScalesThenRotatesThenMoves) {
  const Matrix4x4 m = trs({10, 0, 0}, euler(0, 90, 0), {2, 3, 4});
  // (0,0,1) scaled to (0,0,4), turned to (4,0,0), moved to (14,0,0).
  expect_near(multiply_point3x4(m, {0, 0, 1}), {14, 0, 0});
  expect_near(multiply_point3x4(m, {0, 1, 0}), {10, 3, 0});
  expect_near(multiply_vector(m, {1, 0, 0}), {0, 0, -2});
}

TEST(Math, InverseUndoesAndSingularGivesZero) {
  const Matrix4x4 m = trs({1, -2, 3}, euler(20, 40, 60), {1, 2, 0.5f});
  expect_near(inverse(m) * m, kIdentityMatrix);
  expect_near(multiply_point3x4(inverse(m), multiply_point3x4(m, {4, 5, 6})), {4, 5, 6});
  expect_near(inverse(scale_matrix({1, 0, 1})), Matrix4x4(0.0f), 0.0f);
}

TEST(Math, PlaneReflectionOfPoints) {
  const float s = 0.70710678f;
  struct Case {
    Vector4 plane;  // unit normal, d
    Vector3 point, mirrored;
  };
  const std::vector<Case> cases = {
      // Water at 0 with its plane pushed up by 0.1: a viewpoint at 10 mirrors to -9.8.
      {{0, 1, 0, -0.1f}, {3, 10, -2}, {3, -9.8f, -2}},
      {{0, 1, 0, 0}, {0, -4, 0}, {0, 4, 0}},
      {{s, s, 0, -std::sqrt(2.0f)}, {0, 0, 0}, {2, 2, 0}},  // the plane x + y = 2
      {{s, s, 0, -std::sqrt(2.0f)}, {1, 1, 7}, {1, 1, 7}},  // on the plane: stays
      {{0, 0, -1, 5}, {0, 0, 0}, {0, 0, 10}},                      // the plane z = 5, facing -Z
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
    const Matrix4x4 r = plane_reflection(c.plane);
    expect_near(multiply_point3x4(r, c.point), c.mirrored);
    expect_near(r * r, kIdentityMatrix);  // mirroring twice gives the point back
  }
  // The rows are the ones of the formula, last row (0, 0, 0, 1).
  const Matrix4x4 r = plane_reflection({0, 1, 0, -0.1f});
  EXPECT_EQ(row(r, 1), Vector4(0, -1, 0, 0.2f));
  EXPECT_EQ(row(r, 3), Vector4(0, 0, 0, 1));
}

TEST(Math, PerspectiveAndOrthoAgainstHandValues) {
  // fov 90 gives f = 1: x / aspect, y, depth -1 at near and 1 at far.
  const Matrix4x4 p = perspective(90, 2, 1, 3);
  Matrix4x4 want(0.0f);
  set_row(want, 0, {0.5f, 0, 0, 0});
  set_row(want, 1, {0, 1, 0, 0});
  set_row(want, 2, {0, 0, -2, -3});
  set_row(want, 3, {0, 0, -1, 0});
  expect_near(p, want);
  EXPECT_NEAR(multiply_point(p, {0, 0, -1}).z, -1, 1e-5);
  EXPECT_NEAR(multiply_point(p, {0, 0, -3}).z, 1, 1e-5);

  const Matrix4x4 o = ortho(-4, 4, -2, 2, 1, 11);
  expect_near(multiply_point(o, {4, 2, -1}), {1, 1, -1});
  expect_near(multiply_point(o, {-4, -2, -11}), {-1, -1, 1});
}

TEST(Math, ObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
  const Matrix4x4 p = perspective(60, 1.5f, 0.3f, 1000);
  // View-space plane above the viewer (as the water is for a mirrored camera), slightly
  // tilted; the viewer is on its hidden side, what lies above it is drawn.
  const Vector3 n = normalized({0, 1, 0.25f});
  const Vector3 on_plane(0, 1, 0);
  const Vector4 clip(n, -glm::dot(n, on_plane));
  ASSERT_LT(clip.w, 0) << "the viewer must be behind the plane";
  const Matrix4x4 m = oblique_projection(p, clip);
  EXPECT_EQ(row(m, 3), row(p, 3)) << "w is untouched";
  EXPECT_EQ(row(m, 0), row(p, 0));
  // Points of the plane in view land on the near plane (depth -1).
  for (const Vector3& pt : {Vector3(0, 2, -4), Vector3(1, 2.5f, -6), Vector3(-0.5f, 1.5f, -2)}) {
    ASSERT_NEAR(glm::dot(Vector3(clip), pt) + clip.w, 0, 1e-4);
    EXPECT_NEAR(multiply_point(m, pt).z, -1, 1e-3);
  }
  // A point just above the plane is inside the depth range; one below is cut away.
  const float above = multiply_point(m, {0, 2.5f, -4}).z;
  EXPECT_GT(above, -1);
  EXPECT_LT(above, 1);
  EXPECT_LT(multiply_point(m, {0, 1.5f, -4}).z, -1);
}

TEST(Math, NormalizedTreatsTinyVectorsAsZero) {
  EXPECT_EQ(normalized({1e-6f, 0, 0}), Vector3(0.0f));
  EXPECT_EQ(normalized({0, 0, 1e-5f}), Vector3(0.0f));
  expect_near(normalized({0, 3, 4}), {0, 0.6f, 0.8f});
}

TEST(Math, GradientEvaluation) {
  const Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
  // Keys given out of order, inside 0..1, and a fixed one.
  const Gradient partial({{Color(0, 1, 0), 0.75f}, {Color(1, 1, 1), 0.25f}}, {{0.5f, 0.5f}});
  Gradient fixed({{Color(1, 0, 0), 0.5f}, {Color(0, 1, 0), 1.0f}}, {}, Gradient::Mode::Fixed);
  const Gradient empty;
  struct Case {
    const Gradient* gradient;
    float t;
    Color want;
  };
  const std::vector<Case> cases = {
      {&g, 0.0f, {1, 0, 0, 1}},
      {&g, 0.25f, {0.75f, 0, 0.25f, 0.75f}},
      {&g, 1.0f, {0, 0, 1, 0}},
      {&g, -3.0f, {1, 0, 0, 1}},  // t is clamped
      {&g, 7.0f, {0, 0, 1, 0}},
      {&partial, 0.1f, {1, 1, 1, 0.5f}},  // before the first key
      {&partial, 0.5f, {0.5f, 1, 0.5f, 0.5f}},
      {&partial, 0.9f, {0, 1, 0, 0.5f}},  // after the last key
      {&fixed, 0.3f, {1, 0, 0, 1}},
      {&fixed, 0.5f, {1, 0, 0, 1}},
      {&fixed, 0.51f, {0, 1, 0, 1}},  // no blending: the next key's value
      {&empty, 0.4f, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    const Color got = c.gradient->evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-5);
    EXPECT_NEAR(got.g, c.want.g, 1e-5);
    EXPECT_NEAR(got.b, c.want.b, 1e-5);
    EXPECT_NEAR(got.a, c.want.a, 1e-5);
  }
  // A day-night colour sampled at 6 o'clock sits a quarter of the way along.
  EXPECT_NEAR(g.evaluate(6.0f / 24.0f).b, 0.25f, 1e-6);
}

TEST(Math, DeltaAngleTakesTheShortWay) {
  struct Case {
    float from, to, want;
  };
  for (const auto& c : std::vector<Case>{{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-720, 90, 90}})
    EXPECT_NEAR(Mathf::delta_angle(c.from, c.to), c.want, 1e-4) << c.from << " -> " << c.to;
}

}  // namespace
