#pragma once
// A material: a shader name and named float, colour and texture parameters ("_EffectAmount",
// "_myRange", "_Black", "_tex0" ...). A value reads back exactly as set; an unset float reads 0, an
// unset colour white, an unset texture empty. Materials are values: every sprite or text holds its own
// copy, so greying one medal never greys another. Renderers that share one hold a shared_ptr, as
// Material::Shared hands out.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"

namespace engine {

class Material {
 public:
  static constexpr const char* kDefaultShader = "Sprites/Default";

  Material() = default;
  explicit Material(std::string shaderName) : shader_(std::move(shaderName)) {}

  const std::string& shaderName() const { return shader_; }
  void SetShaderName(std::string name) { shader_ = std::move(name); }

  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, Color color) { colors_[std::string(name)] = color; }
  Color GetColor(std::string_view name) const;
  // Textures by asset name (a sprite sheet or a runtime texture's name).
  void SetTexture(std::string_view name, std::string texture) { textures_[std::string(name)] = std::move(texture); }
  std::string GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  // The current engine's one shared material of a shader, made on first use; a fresh engine starts
  // with none.
  static std::shared_ptr<Material> Shared(std::string_view shaderName);

 private:
  std::string shader_ = kDefaultShader;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace engine
