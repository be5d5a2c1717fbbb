#pragma once
// The note book's Adopt page: the adoption list, a preview of the chosen kind with its name, and the
// price with the buy button, or the purchase-complete message for a kind the player already has.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine
class BuyingPetScrollList;
class PetAnimation;

class MasterNote_BuyingPet : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/MasterNote/MasterNote_BuyingPet";
  // The candy confirmation stands in front of the note book.
  static constexpr float ConfirmLayer = -1200;

  engine::Transform* Tf_PetPivot = nullptr;
  engine::TextMesh* Text_PetName = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::GameObject* Go_BuyBtn = nullptr;
  engine::GameObject* Go_BuyCompleteMsg = nullptr;
  BuyingPetScrollList* ScList = nullptr;
  engine::GameObject* Go_Discount = nullptr;
  engine::TextMesh* Text_Discount = nullptr;
  bool IsInit = false;
  int SelectedPetIndex = -1;
  engine::Ref<PetAnimation> CurAnimation;

  // Only the first call counts.
  void Initialize();
  void SetDiscountIcon();
  void OnSelectedPet(int index);
  void BuyPet();
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  void OnPurchase(bool success, int kind, int price);
};
