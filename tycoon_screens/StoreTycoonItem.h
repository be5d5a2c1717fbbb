#pragma once
// A booster row of the store's booster tab: the booster's name, how many the player holds, the pack
// size and its jewel price; the row buys one pack straight from the tab.
#include "shop/StoreItemUIEffectController.h"
#include "tycoon/TycoonItemType.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class TycoonItemInfoBtn;

class StoreTycoonItem : public StoreItemUIEffectController {
 public:
  engine::TextMesh* Text_Title = nullptr;
  engine::ui::PackedSprite* Ps_Icon = nullptr;
  engine::TextMesh* Text_CurrentCount = nullptr;
  engine::ui::PackedSprite* Ps_CountBack = nullptr;  // frame 1 while some are held
  engine::TextMesh* Text_Count = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  TycoonItemType MyType = TycoonItemType::NotBreak;
  TycoonItemInfoBtn* infoBtn = nullptr;

  void Refresh(TycoonItemType type);
  // Asks first; too few jewels lead to the store's jewel page over the store itself.
  void Buy();
  const engine::HandlerTable& Handlers() const override;
};
