#pragma once
// One skin button of the decoration row: the skin's icon, name and price with the candy icon, the
// discount badge, the information bubble over the chosen button and the new mark.
#include <string>
#include <vector>

#include "engine/ui/ListItem.h"
#include "house/FurnitureSkinItemType.h"
#include "house/SkinButtonInformation.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class FurnitureSkinBtnContainer : public engine::ui::ListItem {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UI/FurnitureSkinBtnContainer";
  static constexpr float BubbleSeconds = 0.2f;

  engine::GameObject* Go_Discount = nullptr;
  engine::TextMesh* Text_Discount = nullptr;
  std::vector<SkinButtonInformation> Information;
  engine::Transform* Tf_BubblePivot = nullptr;
  engine::GameObject* Go_BubbleInBar = nullptr;
  engine::GameObject* Go_CoinIcon = nullptr;
  engine::TextMesh* Text_Name = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::ui::PackedSprite* Ps_Back = nullptr;
  engine::GameObject* Go_Alert = nullptr;
  FurnitureSkinItemType MyType = FurnitureSkinItemType::None;
  int MyIndex = -1;

  void SetButton(FurnitureSkinItemType type, int myIndex, int equipedIndex);
  void SetInformation(const std::string& name, int price, bool showInfo);
  void SetEquip(int equipedIndex);
  void SetDiscountIcon();
  void ShowInformation();
  void HideInformation();
  // The tap: previews this skin.
  void SetSkin();

  void OnDisable() override;
  const engine::HandlerTable& Handlers() const override;
};
