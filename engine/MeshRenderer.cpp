/*
 * Answers the drawing queries from the object's transform, layer and quad, and hands out the
 * material, cloning it the first time a caller asks for a private one.
 */
#include "engine/MeshRenderer.h"

#include "engine/GameObject.h"

namespace engine {

Vec3 MeshRenderer::DrawPosition() const { return transform()->position(); }
Vec2 MeshRenderer::DrawSize() const { return WorldSize(*transform(), quad_); }
bool MeshRenderer::DrawVisible() const { return isActiveAndEnabled() && quad_.x > 0 && quad_.y > 0 && color_.a > 0; }
int MeshRenderer::DrawLayer() const { return gameObject()->layer(); }

std::string MeshRenderer::DrawLabel() const {
  if (!sprite_.empty()) return sprite_;
  if (!shared_) return {};
  std::string texture = shared_->GetTexture("_MainTex");
  return texture.empty() ? shared_->GetTexture("_tex0") : texture;
}

void MeshRenderer::Quad(Vec3 corners[4]) const {
  // Half extents, since the quad is centred: a 4 by 2 quad spans (-2, -1) to (2, 1) before the
  // transform.
  const float hw = quad_.x * 0.5f, hh = quad_.y * 0.5f;
  const Transform& t = *transform();
  corners[0] = t.TransformPoint({-hw, -hh, 0});
  corners[1] = t.TransformPoint({hw, -hh, 0});
  corners[2] = t.TransformPoint({hw, hh, 0});
  corners[3] = t.TransformPoint({-hw, hh, 0});
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
  if (!shared_) shared_ = std::make_shared<Material>();
  return shared_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  // The given material may have other holders, so the next material() call must clone again.
  ownsInstance_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsInstance_) {
    // Going through sharedMaterial() ensures there is a material to copy.
    shared_ = std::make_shared<Material>(*sharedMaterial());
    ownsInstance_ = true;
  }
  return *shared_;
}

}  // namespace engine
