#pragma once
// The new-pet reveal ("Prefabs/Effects/Effect_CreatePet").
//
// First version: it keeps the pet kind, holds the house camera while it shows over no popup, and
// closes on "Close", running its close callback; the reveal itself arrives with the pets.
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class Effect_CreatePet : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/Effect_CreatePet";

  void Initialize(bool _new, int kind, std::function<void()> closeCallback);
  void Close();
  const engine::HandlerTable& Handlers() const override;

  bool isNew = false;
  int kind = 0;

  static engine::GameObject* Build();

 private:
  std::function<void()> close_;
  bool blockedCamera_ = false;
};
