#pragma once
// Vector, quaternion and matrix types of the engine. glm does the arithmetic; the engine's
// conventions: Y-up world, views look down -Z, OpenGL clip space, Euler angles in degrees
// applied about Z, then X, then Y. Matrices are column-major (glm); the row helpers below
// exist because rendering formulas are usually written in rows.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
// Below this length a direction counts as zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

inline const Quaternion kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};
inline const Matrix4x4 kIdentityMatrix{1.0f};

// ---- Scalars ---------------------------------------------------------------------------

// Scalar helpers, grouped so that their short names stay out of the namespace.
struct Mathf {
  static float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
  static float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
  static float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, 0..1; 0 when a == b.
  static float inverse_lerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
  static float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
  }
  // t wrapped into [0, length).
  static float repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  // t bounced between 0 and length.
  static float ping_pong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    return length - std::abs(r - length);
  }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float delta_angle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  // 1, -1 or 0: the sign used by clip-plane arithmetic, where a zero component must stay zero.
  static float sgn(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
  static bool approximately(float a, float b) {
    const float scale = std::fmax(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::fmax(1e-6f * scale, 1.1920929e-7f * 8.0f);
  }
};

// ---- Vectors ---------------------------------------------------------------------------

inline Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::clamp01(t); }
inline float distance(const Vector3& a, const Vector3& b) { return glm::length(b - a); }
// Unit vector, or zero when the length is 1e-5 or less (rather than dividing by ~0).
inline Vector3 normalized(const Vector3& v) {
  const float len = glm::length(v);
  return len > kNormalizeEpsilon ? v / len : Vector3(0.0f);
}
inline Vector3 move_towards(const Vector3& current, const Vector3& target, float max_delta) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= max_delta || len == 0.0f) return target;
  return current + d / len * max_delta;
}
inline Vector3 project_on_plane(const Vector3& v, const Vector3& plane_normal) {
  const float sq = glm::dot(plane_normal, plane_normal);
  if (sq < kNormalizeEpsilon * kNormalizeEpsilon) return v;
  return v - plane_normal * (glm::dot(v, plane_normal) / sq);
}
// Unsigned angle between two directions in degrees.
inline float angle(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// ---- Rotations -------------------------------------------------------------------------

// Rotation from Euler angles in degrees: Z first, then X, then Y.
inline Quaternion euler(const Vector3& degrees) {
  const Vector3 r = degrees * kDeg2Rad;
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}
inline Quaternion euler(float x, float y, float z) { return euler(Vector3(x, y, z)); }

// Euler degrees (each in [0, 360)) of a rotation, read back in the same Z-X-Y order; at
// gimbal lock (X at +-90) the whole turn goes into Y. Defined with the transform.
Vector3 to_euler(const Quaternion& q);

inline Quaternion angle_axis(float degrees, const Vector3& axis) {
  const Vector3 a = normalized(axis);
  if (a == Vector3(0.0f)) return kIdentityRotation;
  return glm::angleAxis(degrees * kDeg2Rad, a);
}

// The shortest rotation that turns direction `from` onto `to`.
inline Quaternion from_to_rotation(const Vector3& from, const Vector3& to) {
  const Vector3 f = normalized(from), t = normalized(to);
  if (f == Vector3(0.0f) || t == Vector3(0.0f)) return kIdentityRotation;
  const float d = glm::dot(f, t);
  if (d >= 1.0f - 1e-6f) return kIdentityRotation;
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis at right angles to `from`.
    Vector3 axis = glm::cross(Vector3(1, 0, 0), f);
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), f);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vector3 c = glm::cross(f, t);
  return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

// The rotation whose forward (+Z) axis points along `forward` and whose up (+Y) axis is as
// close to `up` as possible. A zero forward gives the identity; a forward parallel to `up`
// gives the shortest turn from +Z onto it.
inline Quaternion look_rotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0)) {
  const Vector3 f = normalized(forward);
  if (f == Vector3(0.0f)) return kIdentityRotation;
  const Vector3 r = normalized(glm::cross(up, f));
  if (r == Vector3(0.0f)) return from_to_rotation(Vector3(0, 0, 1), f);
  const Vector3 u = glm::cross(f, r);
  const glm::mat3 basis(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(basis));
}

// Angle in degrees between two rotations.
inline float angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}
inline Quaternion inverse(const Quaternion& q) { return glm::inverse(q); }
// Spherical interpolation, t clamped to 0..1, the short way round.
inline Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion bb = b;
  if (glm::dot(a, b) < 0.0f) bb = -b;
  return glm::normalize(glm::slerp(a, bb, Mathf::clamp01(t)));
}
inline Quaternion rotate_towards(const Quaternion& from, const Quaternion& to, float max_degrees) {
  const float a = angle(from, to);
  if (a == 0.0f) return to;
  return slerp(from, to, std::fmin(1.0f, max_degrees / a));
}

// ---- Matrices --------------------------------------------------------------------------

inline Vector4 row(const Matrix4x4& m, int i) { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }
inline void set_row(Matrix4x4& m, int i, const Vector4& v) {
  m[0][i] = v.x;
  m[1][i] = v.y;
  m[2][i] = v.z;
  m[3][i] = v.w;
}

inline Matrix4x4 translate_matrix(const Vector3& t) {
  Matrix4x4 m(1.0f);
  m[3] = Vector4(t, 1.0f);
  return m;
}
inline Matrix4x4 scale_matrix(const Vector3& s) {
  Matrix4x4 m(1.0f);
  m[0][0] = s.x;
  m[1][1] = s.y;
  m[2][2] = s.z;
  return m;
}
inline Matrix4x4 rotate_matrix(const Quaternion& q) { return glm::mat4_cast(glm::normalize(q)); }
// Translation * rotation * scale: scales first, then rotates, then moves.
inline Matrix4x4 trs(const Vector3& t, const Quaternion& r, const Vector3& s) {
  return translate_matrix(t) * rotate_matrix(r) * scale_matrix(s);
}
// A singular matrix has no inverse; it gives the zero matrix instead of infinities.
inline Matrix4x4 inverse(const Matrix4x4& m) {
  if (std::abs(glm::determinant(m)) < 1e-20f) return Matrix4x4(0.0f);
  return glm::inverse(m);
}
inline Matrix4x4 transpose(const Matrix4x4& m) { return glm::transpose(m); }

// Point through a full projective matrix (divided by w).
inline Vector3 multiply_point(const Matrix4x4& m, const Vector3& p) {
  const Vector4 r = m * Vector4(p, 1.0f);
  return r.w != 0.0f ? Vector3(r) / r.w : Vector3(r);
}
// Point through an affine matrix (no division).
inline Vector3 multiply_point3x4(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
// Direction: rotation and scale only.
inline Vector3 multiply_vector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

// OpenGL perspective projection: vertical field of view in degrees, view space looking
// down -Z, depth mapped to -1 (near) .. 1 (far).
inline Matrix4x4 perspective(float fov_degrees, float aspect, float near_plane, float far_plane) {
  const float f = 1.0f / std::tan(fov_degrees * kDeg2Rad * 0.5f);
  Matrix4x4 m(0.0f);
  m[0][0] = f / aspect;
  m[1][1] = f;
  m[2][2] = (far_plane + near_plane) / (near_plane - far_plane);
  m[2][3] = -1.0f;
  m[3][2] = 2.0f * far_plane * near_plane / (near_plane - far_plane);
  return m;
}
// OpenGL orthographic projection of the view box.
inline Matrix4x4 ortho(float left, float right, float bottom, float top, float near_plane, float far_plane) {
  Matrix4x4 m(1.0f);
  m[0][0] = 2.0f / (right - left);
  m[1][1] = 2.0f / (top - bottom);
  m[2][2] = -2.0f / (far_plane - near_plane);
  m[3][0] = -(right + left) / (right - left);
  m[3][1] = -(top + bottom) / (top - bottom);
  m[3][2] = -(far_plane + near_plane) / (far_plane - near_plane);
  return m;
}

// Mirror matrix of the plane (x, y, z, d): points p with n.p + d = 0 stay put, the rest are
// reflected through it. The normal (x, y, z) must be of unit length.
inline Matrix4x4 plane_reflection(const Vector4& plane) {
  const float x = plane.x, y = plane.y, z = plane.z, d = plane.w;
  Matrix4x4 m(1.0f);
  set_row(m, 0, {1.0f - 2.0f * x * x, -2.0f * x * y, -2.0f * x * z, -2.0f * d * x});
  set_row(m, 1, {-2.0f * x * y, 1.0f - 2.0f * y * y, -2.0f * y * z, -2.0f * d * y});
  set_row(m, 2, {-2.0f * x * z, -2.0f * y * z, 1.0f - 2.0f * z * z, -2.0f * d * z});
  set_row(m, 3, {0.0f, 0.0f, 0.0f, 1.0f});
  return m;
}

// A projection whose near plane is replaced by the view-space plane `clip` (x, y, z, w with
// n.p + w = 0 on the plane, the visible side positive): the far corner of the view towards
// the plane is found through the inverse projection, and the third row becomes the scaled
// plane minus the fourth row.
inline Matrix4x4 oblique_projection(const Matrix4x4& projection, const Vector4& clip) {
  const Vector4 q = inverse(projection) * Vector4(Mathf::sgn(clip.x), Mathf::sgn(clip.y), 1.0f, 1.0f);
  const float cq = glm::dot(clip, q);
  if (cq == 0.0f) return projection;
  const Vector4 c = clip * (2.0f / cq);
  Matrix4x4 m = projection;
  set_row(m, 2, c - row(projection, 3));
  return m;
}

}  // namespace engine
