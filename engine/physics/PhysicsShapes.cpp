// Bullet shapes built from what the colliders describe.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

using namespace bullet;

namespace {

// Compares sizes without their signs: -3 and 2 give 3.
float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Why a triangle mesh cannot be built, or null when it can.
const char* mesh_problem(const TriangleMesh& m) {
  // Bullet walks these arrays without checking bounds, so everything it will read is checked here
  // first.
  if (m.indices.empty() || m.indices.size() % 3 != 0) return "a mesh without three indices for each triangle";
  for (std::uint32_t i : m.indices)
    if (i >= m.vertices.size()) return "a mesh index past its vertices";
  for (const Vector3& v : m.vertices)
    if (!finite(v)) return "non-finite mesh vertex";
  // The counts are handed to Bullet as int, and a larger size would not survive the cast.
  if (m.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      m.indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return "a mesh too large";
  return nullptr;
}

// Same contract as mesh_problem. The counts are checked first, so that neither is negative when
// cast to size_t for the product: 3 columns by 2 rows need exactly 6 heights.
const char* heightfield_problem(const HeightField& h) {
  if (h.columns < 2 || h.rows < 2) return "a height field with fewer than two points each way";
  if (h.heights.size() != static_cast<std::size_t>(h.columns) * static_cast<std::size_t>(h.rows))
    return "a height field without one height for each point";
  if (!finite(h.cell_size) || !(h.cell_size > 0.0f)) return "a height field cell size that is not positive";
  for (float v : h.heights)
    if (!finite(v)) return "non-finite height";
  return nullptr;
}

}  // namespace

// Everything is built in locals and moved into the record only at the end, so a false return
// leaves the old shape and its data whole. After true, the caller must have the collider's object
// or compound set up again, as sync_collider does through its reform flag, because Bullet still
// points at the old shape until then.
bool Physics::Impl::build_shape(ColliderRec& r) {
  const ShapeDescription& desc = r.shape_desc;
  const std::string& name = r.object->name();
  const auto refuse = [&](const std::string& why) {
    warn("Collider '" + name + "': " + why + " dropped; it keeps the shape it had");
    return false;
  };
  if (!finite(r.scale)) return refuse("non-finite scale");
  const Vector3 s = glm::abs(r.scale);

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_data;
  std::shared_ptr<const TriangleMesh> mesh;
  std::shared_ptr<const HeightField> heightfield;
  btTransform offset = btTransform::getIdentity();
  switch (desc.kind) {
    // Nothing is described, so there is nothing to warn about.
    case ShapeDescription::Kind::None:
      return false;
    case ShapeDescription::Kind::Box: {
      if (!finite(desc.size)) return refuse("non-finite size");
      // Bullet takes half extents: a size of 2 at scale 3 gives 3.
      const Vector3 half = glm::abs(desc.size) * s * 0.5f;
      auto box = std::make_unique<btBoxShape>(to_bt(half));
      // Bullet rounds a box's edges by its margin, taken from inside; a thin box gets a thin one.
      const float smallest = std::min({half.x, half.y, half.z});
      // A half extent of 0.05 gives a margin of 0.025; from 0.08 up it stays at 0.04.
      box->setMargin(std::min(0.04f, smallest * 0.5f));
      shape = std::move(box);
      break;
    }
    case ShapeDescription::Kind::Sphere: {
      if (!finite(desc.size.x)) return refuse("non-finite radius");
      // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
      // becomes 1.5.
      shape = std::make_unique<btSphereShape>(std::abs(desc.size.x) * std::max({s.x, s.y, s.z}));
      break;
    }
    case ShapeDescription::Kind::Capsule: {
      if (!finite(desc.size.x) || !finite(desc.size.y)) return refuse("non-finite capsule size");
      // Keeps s[axis] in range and makes sure one of the three branches below creates a shape,
      // which is dereferenced after the switch.
      const int axis = std::clamp(desc.axis, 0, 2);
      const float radius =
          std::abs(desc.size.x) * (axis == 0 ? largest(s.y, s.z) : axis == 1 ? largest(s.x, s.z) : largest(s.x, s.y));
      const float length = std::abs(desc.size.y) * s[axis];
      // Bullet's capsule height leaves out the round ends. Length 2 with radius 0.5 leaves 1;
      // length 0.8 leaves 0, which is a sphere of radius 0.5.
      const float cylinder = std::max(0.0f, length - 2.0f * radius);
      if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 1) shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    }
    case ShapeDescription::Kind::Mesh: {
      // The cast is unchecked, so only a MeshCollider may describe itself with this kind.
      const auto* mc = static_cast<const MeshCollider*>(r.collider);
      // Sharing ownership keeps the triangles alive while Bullet reads them, even if the component
      // is given another mesh.
      mesh = mc->mesh;
      if (!mesh) return false;
      if (const char* problem = mesh_problem(*mesh)) return refuse(problem);
      // Bullet reads the triangles in place and never writes them.
      auto* indices = const_cast<int*>(reinterpret_cast<const int*>(mesh->indices.data()));
      auto* vertices = const_cast<btScalar*>(reinterpret_cast<const btScalar*>(mesh->vertices.data()));
      mesh_data = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(mesh->indices.size() / 3), indices, static_cast<int>(3 * sizeof(std::uint32_t)),
          static_cast<int>(mesh->vertices.size()), vertices, static_cast<int>(sizeof(Vector3)));
      // Must come before the shape is made, since its tree is built from the scaled vertices.
      mesh_data->setScaling(to_bt(s));
      // The shape keeps only a plain pointer to mesh_data, which therefore has to live as long as
      // the shape does.
      shape = std::make_unique<btBvhTriangleMeshShape>(mesh_data.get(), true);
      break;
    }
    case ShapeDescription::Kind::HeightField: {
      const auto* mc = static_cast<const MeshCollider*>(r.collider);
      heightfield = mc->heightfield;
      if (!heightfield) return false;
      // Also guards the search below, whose results could not be dereferenced if there were no
      // heights.
      if (const char* problem = heightfield_problem(*heightfield)) return refuse(problem);
      const auto [lowest, highest] = std::minmax_element(heightfield->heights.begin(), heightfield->heights.end());
      const float lo = *lowest, hi = *highest;
      // The heights are read in place, so the record holds on to the shared field; the 1 makes y
      // the up axis.
      auto field = std::make_unique<btHeightfieldTerrainShape>(heightfield->columns, heightfield->rows,
                                                               heightfield->heights.data(), lo, hi, 1, false);
      // Bullet spaces the points one unit apart. Cell size stretches x and z but not the heights:
      // a cell of 0.5 at scale 2 puts points 1 apart, and 5 columns then shift the origin by 2 in
      // x.
      const float cell = heightfield->cell_size;
      field->setLocalScaling(btVector3(cell * s.x, s.y, cell * s.z));
      // Without a skin a box resting across two of its triangles shivers and sinks; with this
      // one it rests 5 mm up (spheres and rays meet the surface itself).
      field->setMargin(0.005f);
      // Bullet centres a height field on its bounds; ours starts at the collider's centre.
      offset.setOrigin(btVector3(static_cast<float>(heightfield->columns - 1) * cell * s.x * 0.5f,
                                 (lo + hi) * 0.5f * s.y,
                                 static_cast<float>(heightfield->rows - 1) * cell * s.z * 0.5f));
      shape = std::move(field);
      break;
    }
  }
  shape->setUserPointer(static_cast<ColliderRec*>(&r));
  // The old shape may still be in use by pairs until the next flush.
  if (r.shape) retired_shapes.push_back(std::move(r.shape));
  // The old shape points into these, so they are retired with it; flush() frees shapes first, then
  // mesh arrays, then the shared data.
  if (r.mesh_data) retired_meshes.push_back(std::move(r.mesh_data));
  if (r.mesh) retired_data.push_back(std::move(r.mesh));
  if (r.heightfield) retired_data.push_back(std::move(r.heightfield));
  r.shape = std::move(shape);
  r.mesh_data = std::move(mesh_data);
  r.mesh = std::move(mesh);
  r.heightfield = std::move(heightfield);
  // Identity for all but height fields. place_own_object and rebuild_compound multiply it in after
  // the collider's pose.
  r.shape_offset = offset;
  // Stays true if a later rebuild is refused, as the earlier shape is still usable; enter() and
  // rebuild_compound skip records without it.
  r.built = true;
  return true;
}

}  // namespace engine
