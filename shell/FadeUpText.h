#pragma once
// A floating message that rises, slowing down, and fades ("Prefabs/Effects/FadeUpText" and
// "Prefabs/Effects/FadeUpText_Ravir"): photo saved, note-book and quest notices. It destroys itself.
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class FadeUpText : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/FadeUpText";
  static constexpr const char* RavirTemplatePath = "Prefabs/Effects/FadeUpText_Ravir";

  engine::TextMesh* Text = nullptr;
  float moveSpeed = 50;

  // Fades in over a quarter of animationTime, holds half, fades out over the last quarter.
  void Initialize(const std::string& text, float animationTime, engine::Vec3 createPos, float speed,
                  engine::Color fontColor, float size);
  void FixedUpdate() override;

  static engine::GameObject* Build();
  static engine::GameObject* BuildRavir();

 private:
  engine::Routine Float(float animationTime, engine::Color fontColor);
};
