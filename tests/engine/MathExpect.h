#pragma once
// Element-wise comparisons of vectors and matrices for the engine's tests.
#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace engine::test_support {

inline void expect_near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

inline void expect_near(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a[c][r], b[c][r], tol) << "row " << r << " column " << c;
}

}  // namespace engine::test_support
