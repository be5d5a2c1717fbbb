#pragma once
// Decoration mode of the house: bubbles over the furniture whose quest is done, a row of skin buttons
// per furniture, a live preview, and buying (with candy) or equipping the chosen skin. A quest can
// open a row in quest mode, where the player must choose. When the house starts it dresses the
// furniture in the saved skins.
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "house/FurnitureBubbleBtn.h"
#include "house/FurnitureSkin.h"
#include "house/FurnitureSkinUI.h"
#include "story/QuestOpenAction.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FurnitureSkinBtnContainer;

class FurnitureSkinUIManager : public engine::Component {
 public:
  static constexpr float BarLayer = -1400;
  static constexpr float ConfirmLayer = -1200;
  static constexpr float ButtonSpacing = 175;
  static constexpr float BubbleSeconds = 0.2f;
  static constexpr float QuestNextSeconds = 1.5f;

  static FurnitureSkinUIManager* Instance();
  // The screen's objects (its lobby button under `lobby`) and the house of the layout around
  // `origin`, with the map blocks' manager.
  static FurnitureSkinUIManager* Build(const engine::Json& layout, engine::Vec3 origin, engine::Transform* lobby);

  engine::GameObject* Go_MainBtn = nullptr;
  engine::GameObject* Go_MainBtnAlert = nullptr;
  engine::GameObject* Go_UIExitBtn = nullptr;
  engine::GameObject* Go_BubbleUIExitBtn = nullptr;
  engine::GameObject* Go_CheckBtn = nullptr;
  engine::GameObject* Go_CenetSelectUI = nullptr;
  // Gives the row its parent and height.
  engine::Transform* ScList_CenterBtns = nullptr;
  engine::GameObject* Go_BubbleUI = nullptr;
  std::vector<FurnitureBubbleBtn> BubbleUIs;
  // The path of the skin button template.
  const char* buttonTemplate = nullptr;
  bool IsOpenUI = false;
  bool IsOpenSkinUI = false;
  std::vector<FurnitureSkinUI> skinList;
  const FurnitureSkinUI* Target = nullptr;
  int TargetIndex = -1;
  int EquipedIndex = -1;
  bool QuestMode = false;
  std::vector<FurnitureSkinBtnContainer*> currentContainers;
  std::function<void()> QuestCallback;
  std::optional<FurnitureSkin> QuestBuySkin;
  // The house's quest furniture, for the quest runner to bind.
  std::vector<QuestOpenAction> questFurniture;

  void Start() override;
  void SetSkinState();
  void CheckFreeFurnitureSkin();

  void OpenUI();
  void CloseUI();
  void OpenTargetUI(FurnitureSkinItemType type, bool questMode);
  // The bubble handler of furniture type N ("Open_C1_Furniture" is type 1 ...).
  template <int N>
  void OpenType() {
    OpenTargetUI(static_cast<FurnitureSkinItemType>(N), false);
  }
  void CloseTargetUI();
  void CloseTargetUI(bool success);
  void SetSkin(int index);
  void ConfirmBuyOrEquip();
  void SetCallback(std::function<void()> nextQuestCallback);
  void RealRegistredToQuestBuyItem();
  void HideMainBtn(bool hide);
  bool IsExistNewSkin() const;
  bool IsExistNewSkin(FurnitureSkinItemType type) const;

  const engine::HandlerTable& Handlers() const override;

 private:
  const FurnitureSkinUI* SpotOf(FurnitureSkinItemType type) const;
  void ShowBubbles();
  void HideBubbles();
  void OnPurchase(bool success, int price);
  engine::Routine QuestNext();
  static engine::Ref<FurnitureSkinUIManager> cache_;
};
