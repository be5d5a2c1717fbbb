#pragma once
// The summon tier chooser: three tiers at their jewel prices; a tier confirmed and paid for is
// reported to the caller, which decides what it grants. No screen opens it yet.
#include <functional>

#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}

class Popup_PetSummonReady : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_PetSummonReady";

  engine::TextMesh* Text_NormalPrice = nullptr;
  engine::TextMesh* Text_RarePrice = nullptr;
  engine::TextMesh* Text_SpecialPrice = nullptr;
  std::function<void(int)> Callback;

  // The jewel price of a tier (0, 1, 2); 0 for any other.
  static int TierPrice(int tier);

  void Initialize(std::function<void(int)> buy_callback);
  void Normal();
  void Rare();
  void Special();
  void OpenStore();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void Choose(int tier);
  void Buy(int tier);
};
