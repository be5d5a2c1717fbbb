#pragma once
// A full-screen black curtain with a centred white message ("Prefabs/Effects/Effect_Blackout"): the
// quest runner's blackout step. It destroys itself after its callback.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class Effect_Blackout : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/Effect_Blackout";
  static constexpr float HoldSeconds = 2.0f;

  engine::ui::PackedSprite* Ps_Back = nullptr;
  engine::TextMesh* Text_Msg = nullptr;

  // Four fades of time / 2 around a 2 s hold: back in, message in, hold, message out, back out.
  void Initialize(float time, const std::string& msg, std::function<void()> callback);

  static engine::GameObject* Build();

 private:
  engine::Routine Curtain(float time, std::function<void()> callback);
};
