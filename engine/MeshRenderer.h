#pragma once
// The renderer of a model's mesh, kept for its materials: `sharedMaterial()` is the material the mesh
// draws with, which other renderers may hold too (a change shows on all of them); `material()` is
// this renderer's own copy, cloned from the shared one on first use and kept from then on.
//
// A mesh given a quad (`SetQuad`: a rectangle in its local x, y plane, centred on its object) is drawn:
// the picture of its sprite (SetSprite, else the material's "_MainTex", else its "_tex0") laid on the
// quad as the camera sees it, so a floor under a tilted camera is foreshortened. A mesh without a
// quad draws nothing.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/render/Drawable.h"

namespace engine {

class MeshRenderer : public Component, public Drawable {
 public:
  // Made on first use (a default material of this renderer alone) unless one was given.
  const std::shared_ptr<Material>& sharedMaterial();
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own instance; from the first call on, the mesh draws with it.
  Material& material();
  bool hasOwnMaterial() const { return ownsInstance_; }

  void SetQuad(Vec2 size) { quad_ = size; }
  Vec2 quad() const { return quad_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  // Drawable
  Vec3 DrawPosition() const override;
  Vec2 DrawSize() const override;
  Color DrawColor() const override { return color_; }
  bool DrawVisible() const override;
  int DrawLayer() const override;
  std::string DrawLabel() const override;
  std::string_view DrawName() const override { return sprite_; }
  // The quad's corners in the world: bottom-left, bottom-right, top-right, top-left.
  void Quad(Vec3 corners[4]) const;

 private:
  Vec2 quad_{};
  std::string sprite_;
  Color color_ = Color::White();
  std::shared_ptr<Material> shared_;
  bool ownsInstance_ = false;
};

}  // namespace engine
