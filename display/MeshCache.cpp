/*
 * Uploads a mesh to GL buffers the first time it is asked for and hands back the same buffers
 * afterwards. Entries are keyed by the mesh's address and hold a weak reference, so the cache
 * keeps no mesh alive; collect frees the buffers of meshes that have gone. Creating and deleting
 * buffers, the destructor included, needs the GL context current.
 */
#include "display/internal/MeshCache.h"

#include <epoxy/gl.h>

#include <vector>

namespace display {

MeshCache::~MeshCache() {
  for (auto& [key, e] : entries_) free(e.gpu);
}

void MeshCache::free(Gpu& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  // Zeroed names make a second free of the same entry do nothing.
  gpu = {};
}

const MeshCache::Gpu* MeshCache::get(const engine::MeshRef& mesh) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) {
    if (it->second.mesh.lock() == mesh) return &it->second.gpu;
    free(it->second.gpu);  // a new mesh at the address of a freed one
    entries_.erase(it);
  }
  // Has to pass before the loop below, which reads normals and uvs at each vertex's index.
  if (!mesh->valid()) return nullptr;
  // Interleaved: position, normal, uv.
  std::vector<float> data;
  data.reserve(mesh->vertices.size() * 8);
  for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
    const auto& p = mesh->vertices[i];
    const auto& n = mesh->normals[i];
    const auto& t = mesh->uvs[i];
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
  }
  Gpu g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  // The vertex array records this binding, so it must be made while g.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  // 8 floats make 32 bytes a vertex: the normal starts at byte 12, the uv at byte 24.
  constexpr GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  g.index_count = static_cast<int>(mesh->indices.size());
  auto& e = entries_[mesh.get()];
  e.mesh = mesh;
  e.gpu = g;
  return &e.gpu;
}

void MeshCache::collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      free(it->second.gpu);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace display
