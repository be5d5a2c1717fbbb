#pragma once
// One row of the upgrade screen: a station's picture, name, level stars, what its next level
// improves and the buy button. A row is in one of four states after Initialize: the station not yet
// open (a tinted cover naming the stage that opens it), upgradable (the price in gold), the next level
// not yet allowed (a grey button whose press shows the stage that allows it for as long as the finger
// stays down) and the last level (the max-level button). A purchase fills the row again.
#include <array>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "tycoon/TycoonObjectType.h"
#include "tycoon/UpgradeRecommandMode.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
namespace ui {
class Button;
class PackedSprite;
}  // namespace ui
}  // namespace engine

class SpriteSwitcher;

class TycoonUpgradeItemOfGameType : public engine::Component {
 public:
  // A row's size in the upgrade screen's list (its back is drawn a little inside it).
  static constexpr float RowWidth = 300;
  static constexpr float RowHeight = 500;

  // The picture of one station; the row template holds one per station of its chapter and shows only
  // the row's own.
  struct UpgradeItemInformation {
    // The picture follows the station's level; off for a station whose picture tells something else.
    bool IsChangeImage = true;
    TycoonObjectType type = TycoonObjectType::None;
    engine::ui::PackedSprite* sprite = nullptr;
    // Used when there is no sprite.
    SpriteSwitcher* spriteSwitcher = nullptr;

    void PlayAnim(int index) const;
    void SetColor(engine::Color colour) const;
    void SetActive(bool state) const;
  };

  // One value line: an icon (frame 0 gold per delivery, 1 time, 2 amount) with the value now and at the
  // next level.
  struct UpgradeUIInformation {
    engine::GameObject* Go_Parent = nullptr;
    engine::ui::PackedSprite* icon = nullptr;
    engine::TextMesh* Text_CurrentLevelOfValue = nullptr;
    engine::TextMesh* Text_NextLevelOfValue = nullptr;
  };

  static constexpr int StarCount = 5;
  // The gold icon beside the price never goes further left than this.
  static constexpr float PriceIconMinX = -70;
  static constexpr engine::Color LockedTint{0.7f, 0.7f, 0.7f, 1};
  static constexpr engine::Color LastLevelColor{1, 0, 0, 1};

  engine::SkeletonAnimation* Sk_Effect = nullptr;
  engine::GameObject* Go_Recommand = nullptr;
  engine::GameObject* Go_Warnning = nullptr;
  std::vector<UpgradeItemInformation> Items;
  engine::GameObject* Go_StarParent = nullptr;
  std::array<engine::ui::PackedSprite*, StarCount> Ps_Stars{};
  engine::TextMesh* Text_Title = nullptr;
  engine::GameObject* Go_ItemInfoParent = nullptr;
  std::array<UpgradeUIInformation, 2> information{};
  engine::TextMesh* Text_Description = nullptr;
  engine::GameObject* Go_Blocker = nullptr;
  engine::TextMesh* Text_BlockOutMessage = nullptr;
  engine::ui::Button* BuyBtn = nullptr;
  engine::TextMesh* Text_BtnPrice = nullptr;
  engine::Transform* Tf_PriceIcon = nullptr;
  engine::GameObject* Go_MaxLevelBtn = nullptr;
  engine::ui::PackedSprite* Ps_BtnBack = nullptr;
  engine::GameObject* Go_BlockUpgradeMsg = nullptr;
  engine::GameObject* Go_ValidUpgradeMsg = nullptr;
  bool IsBlockUpgrade = false;
  engine::GameObject* Go_BlockUpgradeInfo = nullptr;
  engine::TextMesh* Text_BlockUpgradeInfo = nullptr;

  TycoonObjectType MyType = TycoonObjectType::None;

  void Initialize(TycoonObjectType t);
  void SetRecommand(UpgradeRecommandMode recommandMode);
  // The buy button's handler, and the tutorial's purchase.
  void NormalBuy();
  // After a level was paid for, here or in the gold shortfall popup.
  void BuySuccessAction();
  void ShowBlockUpgradeInformation();

  static std::string GetTitle(TycoonObjectType t);
  static std::string GetDescription(int upgrade_ui_index);

  const engine::HandlerTable& Handlers() const override;

 private:
  void ShowPicture(TycoonObjectType t, bool open, int openStage);
  void ShowStars(int level, int maxLevel);
  void ShowValues(TycoonObjectType t, int kind, int next, bool canUp);
  void ShowButton(TycoonObjectType t, int level, int price, bool canUp);
  engine::Routine HoldBlockInformation();

  engine::RoutineHandle hold_;
};
