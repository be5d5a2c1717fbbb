/*
 * Looks up material parameters by name, with a default for each kind that is unset, and keeps one
 * shared material per shader name in the current engine's kit state.
 */
#include "engine/Material.h"

#include <vector>

#include "engine/KitState.h"

namespace engine {

namespace {
// Step is empty because KitState requires one, though nothing here changes per frame.
struct SharedMaterials {
  std::map<std::string, std::shared_ptr<Material>, std::less<>> byShader;
  void Step(float, float) {}
};
}  // namespace

float Material::GetFloat(std::string_view name) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view name) const {
  const auto it = colors_.find(name);
  return it == colors_.end() ? Color::White() : it->second;
}

std::string Material::GetTexture(std::string_view name) const {
  const auto it = textures_.find(name);
  return it == textures_.end() ? std::string() : it->second;
}

// Also true for a float set to 0, which GetFloat cannot tell from an unset one.
bool Material::HasProperty(std::string_view name) const {
  return floats_.contains(name) || colors_.contains(name) || textures_.contains(name);
}

std::shared_ptr<Material> Material::Shared(std::string_view shaderName) {
  auto& shared = KitState<SharedMaterials>::Get().byShader;
  auto it = shared.find(shaderName);
  if (it == shared.end())
    it = shared.emplace(std::string(shaderName), std::make_shared<Material>(std::string(shaderName))).first;
  // All holders get the same object, so a parameter set through one shows in all.
  return it->second;
}

}  // namespace engine
