/*
 * Presents a gift pet on a pivot, with its name above and one confirm button below. The builder
 * leaves the pivot and the name empty, and Initialize fills them for the given pet index before
 * opening. Yes then runs the stored callback and closes the popup.
 */
#include "shop/Popup_PreorderReward.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/QuillbitGenerator.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {
engine::GameObject* BuildPopupPreorderReward() {
  auto* root = PopupTemplates::Root("Popup_PreorderReward");
  auto* popup = root->AddComponent<Popup_PreorderReward>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 220, -1}, 36, "UI_PreOrderRewardTitle", true);
  auto* pivot = engine::GameObject::Create("Tf_PetPivot", tf);
  pivot->transform()->SetLocalPosition({0, -20, -1});
  popup->Tf_PetPivot = pivot->transform();
  popup->Text_PetName = PopupTemplates::Text(tf, "Text_PetName", {0, 140, -1}, 40, {}, true);
  auto* yes = PopupTemplates::Button(tf, "Btn_Yes", {0, -220, -1}, popup, "Yes");
  PopupTemplates::Text(yes->transform(), "Text_Yes", {0, 0, -1}, 32, "UI_Done", true);
  return root;
}
ENGINE_TEMPLATE(Popup_PreorderReward::TemplatePath, BuildPopupPreorderReward);
}  // namespace

const engine::HandlerTable& Popup_PreorderReward::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_PreorderReward>({{"Yes", &Popup_PreorderReward::Yes}});
  return table;
}

void Popup_PreorderReward::Initialize(int rewardPetIndex, std::function<void()> end_callback) {
  RewardPetIndex = rewardPetIndex;
  Callback = std::move(end_callback);
  // Without a pet instance the pivot stays empty, but the name is still set and the popup still
  // opens, so the player can confirm and the callback is not lost.
  if (PetAnimation* pet = QuillbitGenerator::GetInstantiatedPetAnimation(rewardPetIndex, true)) {
    pet->SetSkin("normal");
    pet->SetModelLayer("UI");
    engine::Transform* t = pet->transform();
    t->SetParent(Tf_PetPivot, false);
    // Local position, rotation and scale are measured against the parent, so they are set after
    // the pet hangs under the pivot: it stands exactly there, at 360 times its own size.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({360, 360, 1});
    pet->Flip(false);
    pet->Stand();
  }
  if (Text_PetName) Text_PetName->SetText(PetCV::GetName(rewardPetIndex, false));
  OpenPopup(true, true, nullptr);
}

void Popup_PreorderReward::Yes() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Runs before Die, so the popup still exists while the caller acts.
  if (Callback) Callback();
  Die(true);
}

void Popup_PreorderReward::DieListener() { engine::Destroy(gameObject()); }
