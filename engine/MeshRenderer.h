#pragma once
// The renderer of a model's mesh, kept for its materials: `sharedMaterial()` is the material the mesh
// draws with, which other renderers may hold too (a change shows on all of them); `material()` is
// this renderer's own copy, cloned from the shared one on first use and kept from then on.
#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  // Made on first use (a default material of this renderer alone) unless one was given.
  const std::shared_ptr<Material>& sharedMaterial();
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own instance; from the first call on, the mesh draws with it.
  Material& material();
  bool hasOwnMaterial() const { return ownsInstance_; }

 private:
  std::shared_ptr<Material> shared_;
  bool ownsInstance_ = false;
};

}  // namespace engine
