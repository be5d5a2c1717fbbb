#pragma once
// One pre-game booster slot (NotBreak, DoubleUpgradeCurrency or ImmediatelyCreate): locked with its
// unlock stage in a bubble, or unlocked and then none owned, owned (with the count) or equipped.
// Equipping only sets the coming stage's flag; the stage spends the booster when it ends.
#include <functional>

#include "engine/Component.h"
#include "tycoon/TycoonItemType.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonItemSettingUI : public engine::Component {
 public:
  TycoonItemType type = TycoonItemType::NotBreak;
  // Frame 0 locked, 1 owned or none owned, 2 equipped.
  engine::ui::PackedSprite* Ps_ItemBack = nullptr;
  engine::ui::PackedSprite* Ps_Item = nullptr;
  engine::GameObject* Go_EquipIcon = nullptr;
  engine::GameObject* Go_NotenoughIcon = nullptr;
  engine::GameObject* Go_HaveItemIcon = nullptr;
  engine::TextMesh* Text_ItemCount = nullptr;
  engine::GameObject* Go_BlockInfo = nullptr;
  engine::TextMesh* Text_BlockInfo = nullptr;
  bool IsUse = false;
  bool IsOpen = false;
  std::function<void()> itemPurchaseStartListener;
  std::function<void()> itemPurchaseEndListener;

  // The stage number (1-based) named in a locked slot's bubble.
  static int UnlockStageNumber(TycoonItemType type);
  // The session flag of a slot type; null for a type without one.
  static bool* SessionFlag(TycoonItemType type);

  // Always leaves the slot not equipped.
  void Set(bool _IsOpen, std::function<void()> _itemPurchaseStartListener = {},
           std::function<void()> _itemPurchaseEndListener = {});
  void Touch();
  void HaveItem(int count);
  void NotEnough();
  void Equip();
  void ShowGoalInformation();
  void ResetBlockInformation();
  bool IsBlockInformationShown() const;
  const engine::HandlerTable& Handlers() const override;

 private:
  void ShowOnly(engine::GameObject* icon);
};

// Opens the booster information popup for its type.
class TycoonItemInfoBtn : public engine::Component {
 public:
  TycoonItemType MyType = TycoonItemType::NotBreak;
  void OpenInformation();
  const engine::HandlerTable& Handlers() const override;
};

// The lock bubbles of the slots and the special treat button open and close alike.
struct TycoonLockBubble {
  static void Open(engine::GameObject* bubble);
  static void Close(engine::GameObject* bubble);
  // Shown and not on its way out.
  static bool IsShown(const engine::GameObject* bubble);
};
