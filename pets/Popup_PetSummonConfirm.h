#pragma once
// Asks whether to summon at a tier, showing the tier's picture, name and price; the answer goes to
// the caller.
#include <functional>

#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class Popup_PetSummonConfirm : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_PetSummonConfirm";

  engine::TextMesh* Text_Title = nullptr;
  engine::ui::PackedSprite* Ps_SummonLevel = nullptr;
  engine::GameObject* Go_GoldIcon = nullptr;
  engine::GameObject* Go_CashIcon = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  std::function<void(bool)> Callback;

  void Initialize(int _summonLevel, std::function<void(bool)> callback);
  void Ok();
  void Cancel();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void Answer(bool yes);
};
