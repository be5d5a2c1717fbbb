/*
 * Builds the skin button as a template and keeps its look in line with the skin it stands for.
 * SetButton binds it to a type and index, fills name and price through SetInformation, and then
 * marks it as chosen or not through SetEquip, which opens or closes the bubble. MyType and MyIndex
 * are shared by the later calls, so SetButton has to come first. A tap changes nothing here
 * directly: it passes the index to FurnitureSkinUIManager.
 */
#include "house/FurnitureSkinBtnContainer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/FurnitureSkinUIManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shop/QuillbitEventManager.h"

namespace {

constexpr int kSkinsPerIcon = 6;

engine::GameObject* BuildButton() {
  auto* root = PopupTemplates::NewRoot("FurnitureSkinBtnContainer");
  auto* button = root->AddComponent<FurnitureSkinBtnContainer>();
  button->SetSize({160, 160});
  engine::Transform* tf = root->transform();
  auto* back = engine::GameObject::Create("Ps_Back", tf);
  button->Ps_Back = back->AddComponent<engine::ui::PackedSprite>("btn_skin_back", engine::Vec2{160, 160});
  // The order matters: SetEquip plays these by position, 0 for "off" and 1 for "on".
  button->Ps_Back->AddAnimation({"off", {"btn_skin_back"}});
  button->Ps_Back->AddAnimation({"on", {"btn_skin_back_selected"}});
  back->AddComponent<engine::ui::Button>("btn_skin_back", engine::Vec2{160, 160})->SetHandler(button, "SetSkin");
  for (int type = 1; type <= 36; ++type) {
    auto* icon = engine::GameObject::Create("Ps_Icon" + std::to_string(type), tf);
    icon->transform()->SetLocalPosition({0, 0, -1});
    auto* sprite = icon->AddComponent<engine::ui::PackedSprite>("icon_fskin", engine::Vec2{120, 120});
    for (int index = 0; index < kSkinsPerIcon; ++index) {
      const std::string frame = "icon_fskin_" + std::to_string(type) + "_" + std::to_string(index);
      // Added in index order, so a skin's index is also the position that SetButton plays.
      sprite->AddAnimation({std::to_string(index), {frame}});
    }
    button->Information.push_back({static_cast<FurnitureSkinItemType>(type), sprite});
  }
  button->Go_Alert = engine::GameObject::Create("Go_Alert", tf);
  button->Go_Alert->transform()->SetLocalPosition({60, 60, -2});
  button->Go_Alert->AddComponent<engine::ui::PackedSprite>("icon_alert", engine::Vec2{30, 30});
  button->Go_Discount = engine::GameObject::Create("Go_Discount", tf);
  button->Go_Discount->transform()->SetLocalPosition({-55, 60, -2});
  button->Go_Discount->AddComponent<engine::ui::PackedSprite>("icon_discount", engine::Vec2{60, 40});
  button->Text_Discount = PopupTemplates::Text(button->Go_Discount->transform(), "Text_Discount", {0, 0, -1}, 18);
  button->Go_Discount->SetActive(false);
  auto* pivot = engine::GameObject::Create("Tf_BubblePivot", tf);
  pivot->transform()->SetLocalPosition({0, 130, -3});
  pivot->AddComponent<engine::ui::PackedSprite>("bubble_skin_info", engine::Vec2{220, 100});
  button->Tf_BubblePivot = pivot->transform();
  button->Text_Name = PopupTemplates::Text(pivot->transform(), "Text_Name", {0, 20, -1}, 22);
  button->Go_BubbleInBar = engine::GameObject::Create("Go_BubbleInBar", pivot->transform());
  button->Go_BubbleInBar->transform()->SetLocalPosition({0, -20, -1});
  button->Go_BubbleInBar->AddComponent<engine::ui::PackedSprite>("bar_skin_price", engine::Vec2{180, 36});
  button->Text_Price = PopupTemplates::Text(pivot->transform(), "Text_Price", {10, -20, -2}, 22);
  button->Go_CoinIcon = engine::GameObject::Create("Go_CoinIcon", pivot->transform());
  button->Go_CoinIcon->AddComponent<engine::ui::PackedSprite>("DecorationCurrency", engine::Vec2{30, 30});
  // The bubble is closed by scaling it to zero rather than by deactivating it, so the opening
  // tween can grow it from there.
  pivot->transform()->SetLocalScale({0, 0, 0});
  return root;
}

ENGINE_TEMPLATE(FurnitureSkinBtnContainer::TemplatePath, BuildButton);

}  // namespace

const engine::HandlerTable& FurnitureSkinBtnContainer::Handlers() const {
  static const auto table = engine::MakeHandlers<FurnitureSkinBtnContainer>({{"SetSkin", &FurnitureSkinBtnContainer::SetSkin}});
  return table;
}

void FurnitureSkinBtnContainer::SetButton(FurnitureSkinItemType type, int myIndex, int equipedIndex) {
  for (const SkinButtonInformation& entry : Information) {
    if (!entry.Ps_Icon) continue;
    const bool mine = entry.type == type;
    entry.Ps_Icon->gameObject()->SetActive(mine);
    if (mine) entry.Ps_Icon->PlayAnim(myIndex);
  }
  MyType = type;
  MyIndex = myIndex;
  // An owned skin counts as price 0, which SetInformation takes as the sign to drop the price row.
  const int price = UserManager::IsExistFurnitureSkin(type, myIndex) ? 0 : UserCV::GetFurnitureSkinPrice(type, myIndex).count;
  SetInformation(UserCV::FurnitureSkinName(type, myIndex), price, myIndex == equipedIndex);
  // Has to stand before SetEquip: for the equipped skin that call opens the bubble, which switches
  // the new mark off again.
  if (Go_Alert) Go_Alert->SetActive(UserCV::IsExistNewSkin(type, myIndex));
  SetEquip(equipedIndex);
}

void FurnitureSkinBtnContainer::SetInformation(const std::string& name, int price, bool showInfo) {
  if (price != 0) {
    SetDiscountIcon();
    if (Text_Price) {
      Text_Price->SetText(engine::FormatValue(price, "N0"));
      if (Go_CoinIcon) {
        const engine::Vec3 at = Text_Price->transform()->localPosition();
        // Puts the candy icon left of the price: half the text's width from its position, but no
        // more than 70, and then 7 further. With the text at x 10, a width of 60 gives max(-60,
        // -20) - 7 = -27, and a width of 200 gives max(-60, -90) - 7 = -67. The price must be set
        // first, since the width is measured from it.
        const float x = std::max(at.x - 70, at.x - Text_Price->preferredWidth() / 2) - 7;
        Go_CoinIcon->transform()->SetLocalPosition({x, at.y, at.z});
      }
    }
  } else {
    if (Text_Name) {
      // With no price below it, the name moves to the middle height of the bubble.
      engine::Vec3 at = Text_Name->transform()->localPosition();
      Text_Name->transform()->SetLocalPosition({at.x, 0, at.z});
    }
    if (Go_BubbleInBar) Go_BubbleInBar->SetActive(false);
    if (Go_CoinIcon) Go_CoinIcon->SetActive(false);
    if (Go_Discount) Go_Discount->SetActive(false);
    if (Text_Price) Text_Price->SetText("");
  }
  if (Text_Name) Text_Name->SetText(name);
  if (showInfo)
    ShowInformation();
  else
    HideInformation();
}

// Compares only the index, so the given one must belong to the same furniture type as this button.
void FurnitureSkinBtnContainer::SetEquip(int equipedIndex) {
  const bool chosen = equipedIndex == MyIndex;
  if (Ps_Back) Ps_Back->PlayAnim(chosen ? 1 : 0);
  if (chosen)
    ShowInformation();
  else
    HideInformation();
}

void FurnitureSkinBtnContainer::SetDiscountIcon() {
  QuillbitEventManager* events = QuillbitEventManager::Instance();
  // Without an event manager the discount counts as not running and the badge is hidden.
  const bool running = events && events->IsAvailable(QuillbitEventType::DiscountFurniture);
  if (Go_Discount) Go_Discount->SetActive(running);
  if (running && Text_Discount) Text_Discount->SetText(events->GetEventValueText(QuillbitEventType::DiscountFurniture));
}

void FurnitureSkinBtnContainer::ShowInformation() {
  if (Go_Alert) Go_Alert->SetActive(false);
  // Showing the information is what marks a skin as seen. It stands before the pivot test, so it
  // is recorded even when there is no bubble to open.
  UserCV::SetConfirmNewSkin(MyType, MyIndex);
  if (!Tf_BubblePivot) return;
  engine::Transform* pivot = Tf_BubblePivot;
  // Stops a scaling still under way, so that two tweens don't pull on the same pivot.
  engine::Tweens::Kill(pivot);
  // OutBack swings past full size before it settles, and the completion step sets the scale to
  // exactly 1. The callback holds just the pivot, not the button.
  engine::Tweens::Scale(pivot, 1.0f, BubbleSeconds)->SetEase(engine::Ease::OutBack).OnComplete([pivot] {
    pivot->SetLocalScale({1, 1, 1});
  });
}

void FurnitureSkinBtnContainer::HideInformation() {
  if (!Tf_BubblePivot) return;
  // The tween has to be stopped before the scale is set, or a bubble still opening would grow
  // back.
  engine::Tweens::Kill(Tf_BubblePivot);
  Tf_BubblePivot->SetLocalScale({0, 0, 0});
}

// A button disabled while its bubble is opening would otherwise keep a half-grown bubble when
// enabled again.
void FurnitureSkinBtnContainer::OnDisable() { HideInformation(); }

void FurnitureSkinBtnContainer::SetSkin() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The button's own background and bubble stay as they are here; they change when SetEquip is
  // called with the new index.
  if (FurnitureSkinUIManager* manager = FurnitureSkinUIManager::Instance()) manager->SetSkin(MyIndex);
}
