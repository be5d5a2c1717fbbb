/*
 * Builds the won-skin screen in code as a template and runs it once a skin is won. The builder
 * makes one icon sprite per furniture type and leaves it to Initialize to show the right one, so
 * Initialize has to be called on each new instance. A coroutine then arms the tap by setting
 * ValidTap, and the tap handler destroys the whole object.
 */
#include "house/Effect_FurnitureGetReward.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserCV.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

// Skin indexes 0 to 5 get an animation, so the index given to Initialize has to lie in that range.
constexpr int kSkinsPerIcon = 6;

engine::GameObject* BuildEffect() {
  auto* root = PopupTemplates::Root("Effect_GetFurniture");
  auto* effect = root->AddComponent<Effect_FurnitureGetReward>();
  engine::Transform* tf = root->transform();
  auto* catcher = engine::GameObject::Create("Btn_Touch", tf);
  catcher->transform()->SetLocalPosition({0, 0, -1});
  catcher->AddComponent<engine::ui::Button>("fade_black", engine::Vec2{2560, 1440})->SetHandler(effect, "Touch");
  for (int type = 1; type <= 36; ++type) {
    auto* icon = engine::GameObject::Create("Ps_Icon" + std::to_string(type), tf);
    icon->transform()->SetLocalPosition({0, 40, -2});
    auto* sprite = icon->AddComponent<engine::ui::PackedSprite>("icon_fskin", engine::Vec2{240, 240});
    for (int index = 0; index < kSkinsPerIcon; ++index)
      sprite->AddAnimation({std::to_string(index), {"icon_fskin_" + std::to_string(type) + "_" + std::to_string(index)}});
    // The loop number serves both as the enum value and as the number in the frame names, so the
    // two numberings must stay in step.
    effect->Skin_Furnitures.push_back({static_cast<FurnitureSkinItemType>(type), sprite});
  }
  effect->Text_Furniture = PopupTemplates::Text(tf, "Text_Furniture", {0, -140, -2}, 36);
  effect->Go_TapText = PopupTemplates::Text(tf, "Text_Tap", {0, -260, -2}, 26, "UI_TouchToContinue")->gameObject();
  return root;
}

ENGINE_TEMPLATE(Effect_FurnitureGetReward::TemplatePath, BuildEffect);

}  // namespace

const engine::HandlerTable& Effect_FurnitureGetReward::Handlers() const {
  static const auto table = engine::MakeHandlers<Effect_FurnitureGetReward>({{"Touch", &Effect_FurnitureGetReward::Touch}});
  return table;
}

void Effect_FurnitureGetReward::Initialize(FurnitureSkinItemType type, int index) {
  // Each icon is switched, not just the matching one, so a single type stays visible.
  for (const SkinButtonInformation& entry : Skin_Furnitures) {
    if (!entry.Ps_Icon) continue;
    const bool mine = entry.type == type;
    entry.Ps_Icon->gameObject()->SetActive(mine);
    if (mine) entry.Ps_Icon->PlayAnim(index);
  }
  if (Text_Furniture) Text_Furniture->SetText(UserCV::FurnitureSkinName(type, index));
  // Closes the tap before the wait starts; EnableTap opens it again together with the hint text.
  ValidTap = false;
  if (Go_TapText) Go_TapText->SetActive(false);
  StartCoroutine(EnableTap());
}

engine::Routine Effect_FurnitureGetReward::EnableTap() {
  co_await engine::Seconds(TapDelaySeconds);
  if (Go_TapText) Go_TapText->SetActive(true);
  ValidTap = true;
}

void Effect_FurnitureGetReward::Touch() {
  // A tap during the first 1.5 seconds is dropped without a sound, so the screen can't be
  // dismissed by accident.
  if (!ValidTap) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  engine::Destroy(gameObject());
}
