/*
 * Writes to the shared material of each mesh: SetSkin sets the shader and both textures, while
 * FixedUpdate only passes on the blend value.
 */
#include "house/SmoothTextureChanger.h"

#include "engine/MeshRenderer.h"

void SmoothTextureChanger::Awake() { SetSkin(0); }

void SmoothTextureChanger::SetSkin(int skinIndex) {
  // An index out of range skips only this assignment; the shader and textures below are still
  // written, with the TargetSkin already held.
  if (skinIndex >= 0 && skinIndex < static_cast<int>(Skins.size())) TargetSkin = Skins[static_cast<std::size_t>(skinIndex)];
  for (engine::MeshRenderer* renderer : myRenderer) {
    if (!renderer) continue;
    engine::Material& material = *renderer->sharedMaterial();
    material.SetShaderName(ShaderName);
    material.SetTexture("_tex1", BrokenTexture);
    material.SetTexture("_tex0", TargetSkin);
  }
}

void SmoothTextureChanger::FixedUpdate() {
  for (engine::MeshRenderer* renderer : myRenderer)
    if (renderer) renderer->sharedMaterial()->SetFloat("_myRange", Range);
}
