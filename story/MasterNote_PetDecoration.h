#pragma once
// The note book's Decoration page: the owned-pet selector, the accessory list of one type, a model
// of the chosen pet in its accessories, and buy, wear and take-off buttons. A selected accessory is
// tried on the model only; the pet itself changes when it is bought, worn or taken off.
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "pets/PetCV.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class Pet;
class PetAnimation;
class PetScrollList;
class PetSkinEquipsVisualsComponent;
class PetSkinScrollList;
struct PetSkinAsset;

class MasterNote_PetDecoration : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/MasterNote/MasterNote_PetDecoration";
  static constexpr float ConfirmLayer = -1200;

  engine::Transform* Tf_PetPivot = nullptr;
  engine::TextMesh* Text_PetName = nullptr;
  PetScrollList* ScList = nullptr;
  PetSkinScrollList* ScList_PetSkin = nullptr;
  engine::ui::PackedSprite* Ps_HatTag = nullptr;
  engine::ui::PackedSprite* Ps_NecklaceTag = nullptr;
  engine::ui::PackedSprite* Ps_GlassesTag = nullptr;
  engine::GameObject* Go_BuyBtn = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::GameObject* Go_EquipBtn = nullptr;
  engine::GameObject* Go_UnEquipBtn = nullptr;
  engine::GameObject* Go_Discount = nullptr;
  engine::TextMesh* Text_Discount = nullptr;
  engine::GameObject* Go_HatAlert = nullptr;
  engine::GameObject* Go_NecklaceAlert = nullptr;
  engine::GameObject* Go_GlassesAlert = nullptr;
  bool IsInit = false;
  engine::Ref<PetAnimation> CurAnimation;
  PetSkinEquipsVisualsComponent* visualTarget = nullptr;
  int SelectedPetIndex = -1;
  PetSkinType SelectedSkinType = PetSkinType::Hat;
  int SelectedPetSkinIndex = 0;
  std::function<void()> OnSelectedSkin;

  // The first owned pet of the chosen kind, or null.
  Pet* MyPet() const;

  void Initialize(std::function<void()> alertRefreshCallback);
  void OnSelectedPet(int index);
  void OnSelectedPetSkin(PetSkinType type, int index);
  void SelectSkinList_Hat();
  void SelectSkinList_Necklace();
  void SelectSkinList_Glasses();
  void SelectPreviousPet();
  void SelectNextPet();
  void BuySkin();
  void EquipSkin();
  void UnEquipSkin();
  void SetDiscountIcon();
  void SetAlerts();
  void SetButtonState();
  void SetEquipedSkinData(int petIndex, PetSkinType type);
  void PreviewEquip(const PetSkinAsset* asset = nullptr);
  void PreviewUnEquip(PetSkinType type);
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  void SelectSkinList(PetSkinType type);
  void SetTabs(PetSkinType type);
  void OnPurchase(bool success);
};
