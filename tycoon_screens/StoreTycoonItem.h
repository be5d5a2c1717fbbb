#pragma once
// A booster row of the store's booster tab: the booster's name, how many the player holds, the pack
// size and its jewel price.
//
// First version: what the store shows of a row. Buying from the row arrives with the booster
// purchase screens.
#include "shop/StoreItemUIEffectController.h"
#include "tycoon/TycoonItemType.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class StoreTycoonItem : public StoreItemUIEffectController {
 public:
  engine::TextMesh* Text_Title = nullptr;
  engine::ui::PackedSprite* Ps_Icon = nullptr;
  engine::TextMesh* Text_CurrentCount = nullptr;
  engine::ui::PackedSprite* Ps_CountBack = nullptr;  // frame 1 while some are held
  engine::TextMesh* Text_Count = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  TycoonItemType MyType = TycoonItemType::NotBreak;

  void Refresh(TycoonItemType type);
};
