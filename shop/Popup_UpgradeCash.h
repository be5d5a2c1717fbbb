#pragma once
// Opens when a station's next level costs more gold than the player holds: it pays all the gold held
// plus jewels for the rest at once, without a further confirmation. Left without buying, the lobby
// may suggest a video instead.
#include <functional>

#include "shell/PopupManager.h"
#include "tycoon/TycoonObjectType.h"

namespace engine {
class TextMesh;
}

class Popup_UpgradeCash : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_UpgradeCash";

  engine::TextMesh* Text_RequireValue = nullptr;
  engine::TextMesh* Text_UpgradeCurrency = nullptr;
  engine::TextMesh* Text_CashCurrency = nullptr;
  TycoonObjectType MyType{};
  std::function<void()> BuySuccessCallback;
  bool DoBuy = false;

  void Initialize(TycoonObjectType type, std::function<void()> buySuccessCallback);
  void SpecialBuy();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  int Price() const;
};
