#pragma once
// The store: three tabs (jewels, boosters, candy); the jewel and candy tabs each have a short page
// and a full page. A page change fades the old slots out and the new ones in, one after another,
// laid out in columns. Not a counted popup: it blocks and releases the camera's input itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "shop/InAppItemType.h"
#include "shop/StoreType.h"
#include "tycoon_screens/StoreTycoonItemInfo.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class Button;
class PackedSprite;
class ScrollList;
}  // namespace ui
}  // namespace engine
class StoreItemUIEffectController;
class StorePurchasingItem;

class Popup_Store : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_Store";
  static constexpr float FadeTime = 0.1f;
  static constexpr float StepWait = 0.025f;
  static constexpr float PhaseWait = 0.1f;

  engine::Transform* Tf_CandyBtn = nullptr;
  engine::ui::PackedSprite* Ps_CandyBtn = nullptr;
  engine::Transform* Tf_BoosterBtn = nullptr;
  engine::ui::PackedSprite* Ps_BoosterBtn = nullptr;
  engine::Transform* Tf_CashBtn = nullptr;
  engine::ui::PackedSprite* Ps_CashBtn = nullptr;
  engine::GameObject* Go_CashAlert = nullptr;
  engine::GameObject* Go_CandyAlert = nullptr;
  int _itemIntervalLocal = 360;
  int _normalItemLocalY = 185;
  engine::ui::Button* BlockedBtn = nullptr;
  engine::ui::ScrollList* ScList = nullptr;
  engine::Transform* Tf_Container = nullptr;
  engine::Transform* Tf_ItemsParent = nullptr;
  StoreTycoonItemInfo _storeTycoonItem;
  StoreItemUIEffectController* moreListBtn = nullptr;
  StoreItemUIEffectController* cashFreeVideoBtn = nullptr;
  StoreItemUIEffectController* candyFreeVideoBtn = nullptr;
  std::vector<StorePurchasingItem*> storePurchasingItems;
  engine::GameObject* Go_DiscountItem = nullptr;
  engine::TextMesh* Text_DiscountItem = nullptr;

  std::vector<StoreItemUIEffectController*> CurrentObjects;
  StoreType MyType = StoreType::Cash;
  std::function<void()> OnShowVideoCallback;
  bool IsEffecting = false;
  bool CurrentListIsSimple = true;
  std::string ScreenTypeToAnalytics;

  void Start() override;
  const engine::HandlerTable& Handlers() const override;

  // Opening (also of a store already open, which switches to the tab in place).
  void Initialize(StoreType type, std::string screenType);

  // Tab and page buttons; each is ignored during a page change.
  void OpenCashCurrency();
  void OpenTycoonItem();
  void OpenDecorationCurrency();
  void MoreList();
  // Closes the store, also during a page change.
  void Exit();

  // Called by the slots.
  void ShowVideo(std::function<void()> callback);
  void Purchase(InAppItemType type, int index, const std::string& price);

  void Refresh(StoreType type, bool isSimpleList, bool effecting);
  void SetMenuBtnState();
  void SetDiscountIcon();
  // Every slot is taken off the page and hidden, then the current ones are put back (so a running
  // fade-out still has them).
  void OnCurrentObject();
  void ShowListChangeEffect(std::vector<StoreItemUIEffectController*> newObjects, bool effecting);
  void ShowVideoCallback();
  void PurchaseCallback(bool success);

  // Every slot the store owns, in the order OnCurrentObject hides them.
  std::vector<StoreItemUIEffectController*> AllSlots() const;

 private:
  void OpenTab(StoreType type);
  // The scroll list spans the screen's width, whatever the store's own scale.
  void FitListToScreen();
  void SetMenuBtnLocalPosition(engine::Transform* target, StoreType targetType);
  std::vector<StoreItemUIEffectController*> PageSlots(StoreType type, bool isSimpleList) const;
  engine::Routine ChangeList(std::vector<StoreItemUIEffectController*> newObjects, bool effecting);
  void LayOut(const std::vector<StoreItemUIEffectController*>& slots);
  // Buys through the purchase service; nothing without one.
  void BuyProduct(const std::string& id, std::function<void(bool)> callback);
  // A reused store keeps its one back-key entry.
  bool backKeyAdded_ = false;
};
