/*
 * Keeps two lists in step: the materials, and for each slot a flag saying whether this renderer
 * owns that material. The shared setters clear the flags, while set_material and set_materials set
 * them for non-null entries. Reads of own materials go through instance(), which copies a shared
 * material once and stores the copy in its slot, so later reads return the same object.
 */
#include "engine/anim/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour<MeshRenderer>(other), mesh(other.mesh), materials_(other.materials_), owned_(other.materials_.size(), false) {}

void MeshRenderer::set_shared_material(MaterialRef m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
    return;
  }
  materials_.front() = std::move(m);
  owned_.front() = false;
}

void MeshRenderer::set_shared_materials(std::vector<MaterialRef> list) {
  materials_ = std::move(list);
  owned_.assign(materials_.size(), false);
}

MaterialRef MeshRenderer::instance(std::size_t slot) {
  // A missing slot or a null entry gives null, so the copy below has something to read.
  if (slot >= materials_.size() || !materials_[slot]) return nullptr;
  if (!owned_[slot]) {
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->name += " (Instance)";
    materials_[slot] = std::move(copy);
    owned_[slot] = true;
  }
  return materials_[slot];
}

MaterialRef MeshRenderer::material() { return instance(0); }

void MeshRenderer::set_material(MaterialRef m) {
  set_shared_material(std::move(m));
  owned_.front() = materials_.front() != nullptr;
}

std::vector<MaterialRef> MeshRenderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) instance(i);
  return materials_;
}

void MeshRenderer::set_materials(std::vector<MaterialRef> list) {
  materials_ = std::move(list);
  owned_.clear();
  for (const auto& m : materials_) owned_.push_back(m != nullptr);
}

}  // namespace engine
