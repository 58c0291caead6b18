#pragma once
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace display {

// GPU copies of the engine's meshes: one vertex array a mesh, made when first drawn and freed
// once the last reference to the mesh has gone (meshes are immutable, so a copy never goes
// stale while its mesh lives).
class MeshCache {
 public:
  struct Gpu {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int index_count = 0;
  };
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Null for an invalid or empty mesh.
  const Gpu* get(const engine::MeshRef& mesh);
  // Frees the copies of meshes nobody holds any more.
  void collect();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const engine::Mesh> mesh;
    Gpu gpu;
  };
  static void free(Gpu& gpu);
  std::unordered_map<const engine::Mesh*, Entry> entries_;
};

}  // namespace display
