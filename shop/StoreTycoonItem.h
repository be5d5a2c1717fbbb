#pragma once
// The booster rows of the store's booster page: one row per booster with the count owned, the pack
// size and the price; a row buys one pack straight from the page.
#include <array>

#include "engine/Component.h"
#include "tycoon/TycoonItemType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class TycoonItemInfoBtn;

class StoreTycoonItem : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Store/StoreTycoonItem";

  engine::TextMesh* Text_Title = nullptr;
  engine::ui::PackedSprite* Ps_Icon = nullptr;
  engine::TextMesh* Text_CurrentCount = nullptr;
  // Frame 1 while the player owns some.
  engine::ui::PackedSprite* Ps_CountBack = nullptr;
  engine::TextMesh* Text_Count = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  TycoonItemType MyType = TycoonItemType::NotBreak;
  TycoonItemInfoBtn* infoBtn = nullptr;

  void Refresh(TycoonItemType type);
  void Buy();
  const engine::HandlerTable& Handlers() const override;
};

// The store's booster rows; row i sells booster i. The store calls Initialize each time it opens.
struct StoreTycoonItemInfo {
  std::array<StoreTycoonItem*, 7> items{};
  void Initialize();
  // The seven rows made from their template under parent, stacked downwards.
  void Build(engine::Transform* parent);
};

// The booster counts of a store package row; a package without boosters has no parent block.
struct StorePackageInTycoonItemInfo {
  engine::GameObject* Go_Parent = nullptr;
  engine::TextMesh* Text_NotBreakCount = nullptr;
  engine::TextMesh* Text_ImmCreateCount = nullptr;
  engine::TextMesh* Text_DoubleCurrencyCount = nullptr;
  engine::TextMesh* Text_CureAllCount = nullptr;
  void SetActive(bool state);
  void SetInfo(int itemCount);
};
