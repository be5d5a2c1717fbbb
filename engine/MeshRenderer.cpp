#include "engine/MeshRenderer.h"

namespace engine {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
  if (!shared_) shared_ = std::make_shared<Material>();
  return shared_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  ownsInstance_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsInstance_) {
    shared_ = std::make_shared<Material>(*sharedMaterial());
    ownsInstance_ = true;
  }
  return *shared_;
}

}  // namespace engine
