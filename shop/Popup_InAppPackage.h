#pragma once
// The pet bundle offer the candy page opens before buying: the bundle's name, candy and price, and a
// buy button whose outcome goes back to the store, and the bundle's pet. It closes itself only after a
// successful purchase.
#include <functional>
#include <string>

#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

class Popup_InAppPackage : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_InAppPackage";

  engine::TextMesh* Text_Title = nullptr;
  engine::TextMesh* Text_PetName = nullptr;
  engine::TextMesh* Text_CandyCount = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::Transform* Tf_CharacterPivot = nullptr;
  int MyPackageIndex = 5;
  std::function<void(bool)> _PurchaseCallback;

  void Initialize(int product_index, const std::string& market_price, std::function<void(bool)> purchaseCallback);
  void Buy();
  void PurchaseCallback(bool success);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
