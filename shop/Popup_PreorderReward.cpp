#include "shop/Popup_PreorderReward.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {
engine::GameObject* BuildPopupPreorderReward() {
  auto* root = PopupTemplates::Root("Popup_PreorderReward");
  auto* popup = root->AddComponent<Popup_PreorderReward>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 200, -1}, 40, "UI_PreOrderRewardTitle", true);
  auto* picture = engine::GameObject::Create("Sprite_Pet", tf);
  picture->transform()->SetLocalPosition({0, 20, -1});
  popup->Sprite_Pet = picture->AddComponent<engine::ui::PackedSprite>("pet_0", engine::Vec2{240, 240});
  auto* done = PopupTemplates::Button(tf, "Btn_Done", {0, -200, -1}, popup, "Exit");
  PopupTemplates::Text(done->transform(), "Text_Done", {0, 0, -1}, 32, "UI_Done", true);
  return root;
}
ENGINE_TEMPLATE(Popup_PreorderReward::TemplatePath, BuildPopupPreorderReward);
}  // namespace

const engine::HandlerTable& Popup_PreorderReward::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_PreorderReward>({{"Exit", &Popup_PreorderReward::Exit}});
  return table;
}

void Popup_PreorderReward::Initialize(int rewardPetIndex, std::function<void()> end_callback) {
  RewardPetIndex = rewardPetIndex;
  endCallback_ = std::move(end_callback);
  if (engine::ui::PackedSprite* sprite = Sprite_Pet.get()) sprite->SetSpriteName("pet_" + std::to_string(rewardPetIndex));
  OpenPopup(true, true, nullptr);
}

void Popup_PreorderReward::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void Popup_PreorderReward::DieListener() {
  auto callback = std::move(endCallback_);
  endCallback_ = nullptr;
  engine::Destroy(gameObject());
  if (callback) callback();
}
