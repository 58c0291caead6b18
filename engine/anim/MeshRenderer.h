#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws its object's mesh with a list of materials. The shared materials are the assets a
// scene hands it (shared with every renderer that uses them); reading `material` makes this
// renderer's own copy of the first one on first use, as an engine does, so that changing it
// touches this renderer only. Disable the component to hide the mesh.
class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  MeshRenderer() = default;
  // A copy uses the same materials; its own copies are made again when it first asks.
  MeshRenderer(const MeshRenderer& other);

  // What is drawn; none draws nothing. Shared, as mesh assets are.
  MeshRef mesh;

  // First material, shared; null without materials.
  MaterialRef shared_material() const { return materials_.empty() ? nullptr : materials_.front(); }
  void set_shared_material(MaterialRef m);
  const std::vector<MaterialRef>& shared_materials() const { return materials_; }
  void set_shared_materials(std::vector<MaterialRef> list);

  // This renderer's own copy of the first material, made on first read (null without one).
  MaterialRef material();
  // Puts `m` in the first slot as this renderer's own material (no copy is made of it).
  void set_material(MaterialRef m);
  // Own copies of every material.
  std::vector<MaterialRef> materials();
  void set_materials(std::vector<MaterialRef> list);

  // Whether slot i holds this renderer's own material rather than a shared one.
  bool is_instance(std::size_t slot) const { return slot < owned_.size() && owned_[slot]; }

 private:
  MaterialRef instance(std::size_t slot);
  std::vector<MaterialRef> materials_;
  std::vector<bool> owned_;
};

}  // namespace engine
