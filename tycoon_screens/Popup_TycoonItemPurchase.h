#pragma once
// Buys one pack of a booster for jewels, from an empty booster slot or the special treat button.
// Every way out (bought, too few jewels, closed) answers the caller exactly once.
#include <functional>

#include "shell/PopupManager.h"
#include "tycoon/TycoonItemType.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class Popup_TycoonItemPurchase : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_TycoonItemPurchase";

  engine::ui::PackedSprite* Ps_Icon = nullptr;
  engine::TextMesh* Text_Title = nullptr;
  engine::TextMesh* Text_Note = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::TextMesh* Text_Count = nullptr;
  engine::GameObject* Go_Discount = nullptr;
  engine::TextMesh* Text_Discount = nullptr;
  TycoonItemType MyType = TycoonItemType::NotBreak;
  std::function<void(bool)> BuyCallback;

  // The analytics name of a bought booster; empty for a type without one.
  static std::string PurchaseEventName(TycoonItemType type);
  // The three analytics lines of a purchase, shared with the store's booster rows.
  static void LogPurchase(TycoonItemType type);

  void Initialize(TycoonItemType type, std::function<void(bool)> buyCallback);
  void SetDiscountIcon();
  // Gives the currency bar back: its earlier look, or in the live-ops scene its own.
  static void SetTopInfoBarLayer();
  void Buy();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  // The one answer to the caller.
  void Answer(bool bought);
  bool answered_ = false;
};

// A booster's name and description.
class Popup_TycoonItemInformation : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_TycoonItemInformation";

  engine::ui::PackedSprite* Ps_Icon = nullptr;
  engine::TextMesh* Text_Title = nullptr;
  engine::TextMesh* Text_Note = nullptr;

  void Initialize(TycoonItemType type);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
