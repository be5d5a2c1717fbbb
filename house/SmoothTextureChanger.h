#pragma once
// Furniture drawn as textured meshes: the skin's texture and a second one blended by "_myRange" in
// the "Quillbit/ImageChange" shader. It changes the meshes' shared material, so every mesh holding
// that material changes with it: each furniture spot gets a material of its own.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class MeshRenderer;
}

class SmoothTextureChanger : public engine::Component {
 public:
  static constexpr const char* ShaderName = "Quillbit/ImageChange";

  std::vector<engine::MeshRenderer*> myRenderer;
  std::string BrokenTexture;
  std::vector<std::string> Skins;
  std::string TargetSkin;
  // The blend, driven by the scene's animation; handed to the material every fixed step.
  float Range = 0;

  void Awake() override;
  void FixedUpdate() override;
  // An index it has no texture for keeps the current one.
  void SetSkin(int skinIndex);
};
