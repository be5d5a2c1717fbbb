/*
 * Runs the start screen's booster slots, their lock bubbles and the booster information button.
 * Set puts a slot into its open or locked state and must come before Touch, which acts on that
 * state: it toggles the bubble of a locked slot, equips or releases an owned booster, or opens the
 * purchase popup. The choice reaches the run through static flags in TycoonGameInformation, which
 * Equip sets and HaveItem clears. Equipping does not reduce the owned count here.
 */
#include "tycoon_screens/TycoonItemSettingUI.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon_screens/TycoonGameStart.h"

// Stops any tween on the bubble first, so a close still in progress does not shrink it while it
// grows. Growth starts from whatever scale the bubble has at that moment.
void TycoonLockBubble::Open(engine::GameObject* bubble) {
  if (!bubble) return;
  engine::Tweens::Kill(bubble->transform());
  bubble->SetActive(true);
  engine::Tweens::Scale(bubble->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
}

void TycoonLockBubble::Close(engine::GameObject* bubble) {
  if (!bubble) return;
  engine::Tweens::Kill(bubble->transform());
  // The object has to stay active until the shrink has finished, so hiding it waits for
  // completion. The Ref covers a bubble destroyed within those 0.1 seconds.
  engine::Ref<engine::GameObject> held(bubble);
  engine::Tweens::Scale(bubble->transform(), {0, 0, 1}, 0.1f)->OnComplete([held] {
    if (held) held->SetActive(false);
  });
}

// A collapsed bubble (scale 0, as Set leaves it) is not showing even while its object is active.
bool TycoonLockBubble::IsShown(const engine::GameObject* bubble) {
  // The cast is there only to reach transform() from a const pointer; the scale is read, not
  // changed.
  return bubble && bubble->activeSelf() && const_cast<engine::GameObject*>(bubble)->transform()->localScale().x > 0;
}

int TycoonItemSettingUI::UnlockStageNumber(TycoonItemType type) {
  switch (type) {
    case TycoonItemType::NotBreak:
      return 18;
    case TycoonItemType::DoubleUpgradeCurrency:
      return 12;
    case TycoonItemType::CureAll:
      return 19;
    default:
      return 10;
  }
}

// Returns the address of the static flag so callers can both set and clear it. Types without a
// flag, such as CureAll, give null, which callers must test.
bool* TycoonItemSettingUI::SessionFlag(TycoonItemType type) {
  switch (type) {
    case TycoonItemType::NotBreak:
      return &TycoonGameInformation::IsUseBrokenImmunityItem;
    case TycoonItemType::DoubleUpgradeCurrency:
      return &TycoonGameInformation::IsUseDoubleMoneyItem;
    case TycoonItemType::ImmediatelyCreate:
      return &TycoonGameInformation::IsUseImmediatelyCreateItem;
    default:
      return nullptr;
  }
}

const engine::HandlerTable& TycoonItemSettingUI::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonItemSettingUI>({{"Touch", &TycoonItemSettingUI::Touch}});
  return table;
}

// Resets the slot fully: whatever was equipped before, IsUse becomes false and both listeners are
// replaced.
void TycoonItemSettingUI::Set(bool _IsOpen, std::function<void()> _itemPurchaseStartListener,
                              std::function<void()> _itemPurchaseEndListener) {
  IsOpen = _IsOpen;
  IsUse = false;
  itemPurchaseStartListener = std::move(_itemPurchaseStartListener);
  itemPurchaseEndListener = std::move(_itemPurchaseEndListener);
  // The slots only ever name the three pre-game boosters' stages; CureAll has its own button.
  const int stage = type == TycoonItemType::CureAll ? 10 : UnlockStageNumber(type);
  if (Text_BlockInfo) Text_BlockInfo->SetText(engine::Format(Localization::Get("UI_UnlockToLevel"), stage));
  // Collapses the bubble at once without deactivating it, which IsShown already counts as hidden.
  // The tween is killed first, or a running Open would scale it up again.
  if (Go_BlockInfo) {
    engine::Tweens::Kill(Go_BlockInfo->transform());
    Go_BlockInfo->transform()->SetLocalScale({0, 0, 1});
  }
  if (IsOpen) {
    const int count = UserManager::GetTycoonItemCount(type);
    // Background frames are 0 for locked, 1 for open and 2 for equipped. An _EffectAmount of 1
    // greys the icon and 0 shows it in colour.
    if (Ps_ItemBack) Ps_ItemBack->SetFrame(1);
    if (Ps_Item) Ps_Item->material().SetFloat("_EffectAmount", 0);
    if (count <= 0)
      NotEnough();
    else
      HaveItem(count);
  } else {
    if (Ps_ItemBack) Ps_ItemBack->SetFrame(0);
    if (Ps_Item) Ps_Item->material().SetFloat("_EffectAmount", 1);
    ShowOnly(nullptr);
  }
}

// Keeps at most one of the three status icons active; passing null turns them all off, as a locked
// slot needs.
void TycoonItemSettingUI::ShowOnly(engine::GameObject* icon) {
  for (engine::GameObject* each : {Go_EquipIcon, Go_NotenoughIcon, Go_HaveItemIcon})
    if (each) each->SetActive(each == icon);
}

// Serves both as the owned display and as the way to release a booster, since it clears the
// session flag as well.
void TycoonItemSettingUI::HaveItem(int count) {
  ShowOnly(Go_HaveItemIcon);
  if (Text_ItemCount) Text_ItemCount->SetText(std::to_string(count));
  if (bool* flag = SessionFlag(type)) *flag = false;
}

void TycoonItemSettingUI::Equip() {
  ShowOnly(Go_EquipIcon);
  if (bool* flag = SessionFlag(type)) *flag = true;
}

void TycoonItemSettingUI::NotEnough() { ShowOnly(Go_NotenoughIcon); }

void TycoonItemSettingUI::ShowGoalInformation() { TycoonLockBubble::Open(Go_BlockInfo); }
void TycoonItemSettingUI::ResetBlockInformation() { TycoonLockBubble::Close(Go_BlockInfo); }
bool TycoonItemSettingUI::IsBlockInformationShown() const { return TycoonLockBubble::IsShown(Go_BlockInfo); }

// Takes one of three paths: a locked slot toggles its bubble, an owned booster toggles its use,
// and an open slot with none left offers a purchase.
void TycoonItemSettingUI::Touch() {
  FrequencyFunction::OneShotAudio("Sounds/click_tap");
  const int count = UserManager::GetTycoonItemCount(type);
  if (!IsOpen) {
    if (IsBlockInformationShown()) {
      ResetBlockInformation();
      return;
    }
    // Only one lock bubble should be open at a time, so the other slots' bubbles and the start
    // screen's treat bubble are closed before this one opens.
    for (TycoonItemSettingUI* other : engine::FindObjectsOfType<TycoonItemSettingUI>())
      if (other != this && other->IsBlockInformationShown()) other->ResetBlockInformation();
    if (TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>()) start->ResetTreatBlockInformation();
    ShowGoalInformation();
    return;
  }
  if (count > 0) {
    // With 2 owned, the first tap shows frame 2 and sets the flag; the second returns to frame 1,
    // clears the flag and shows the count of 2 again.
    IsUse = !IsUse;
    if (IsUse) {
      if (Ps_ItemBack) Ps_ItemBack->SetFrame(2);
      Equip();
    } else {
      if (Ps_ItemBack) Ps_ItemBack->SetFrame(1);
      HaveItem(count);
    }
    return;
  }
  if (itemPurchaseStartListener) itemPurchaseStartListener();
  // Smaller z lies nearer the viewer, so the popup opens 50 units in front of the slot.
  const float z = transform()->position().z - 50;
  // The popup can outlast the slot, so its callback holds a Ref and leaves early when the slot is
  // gone.
  engine::Ref<TycoonItemSettingUI> self(this);
  PopupAdministrator::CreatePopupTycoonItemPurchase(type, [self](bool bought) {
    TycoonItemSettingUI* slot = self.get();
    if (!slot) return;
    // The count is read again because the purchase changed it. Buying does not equip: IsUse stays
    // false until the next tap. The end listener below runs whether or not anything was bought.
    if (bought) slot->HaveItem(UserManager::GetTycoonItemCount(slot->type));
    if (slot->itemPurchaseEndListener) slot->itemPurchaseEndListener();
  }, {0, 0, z});
}

const engine::HandlerTable& TycoonItemInfoBtn::Handlers() const {
  static const auto table =
      engine::MakeHandlers<TycoonItemInfoBtn>({{"OpenInformation", &TycoonItemInfoBtn::OpenInformation}});
  return table;
}

// Opens the description 10 units in front of the button, at x and y 0 whatever the button's own
// place on the screen.
void TycoonItemInfoBtn::OpenInformation() {
  PopupAdministrator::CreateTycoonItemInformation(MyType, {0, 0, transform()->position().z - 10});
}
