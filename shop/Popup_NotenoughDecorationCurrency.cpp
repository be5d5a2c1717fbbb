/*
 * Shows a notice with an icon, a fixed description and a single button that closes it. The
 * template builder leaves the title blank and keeps a pointer to it, and Initialize fills it in
 * before opening the popup. The button and the back key share the Exit handler.
 */
#include "shop/Popup_NotenoughDecorationCurrency.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/PopupTemplates.h"

namespace {

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("Popup_NotenoughDecorationCurrency");
  auto* popup = root->AddComponent<Popup_NotenoughDecorationCurrency>();
  engine::Transform* tf = root->transform();
  popup->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 200, -1}, 40, {}, true);
  auto* icon = engine::GameObject::Create("Go_CandyIcon", tf);
  icon->transform()->SetLocalPosition({0, 70, -1});
  icon->AddComponent<engine::ui::PackedSprite>("icon_candy", engine::Vec2{120, 120});
  PopupTemplates::Text(tf, "Text_Description", {0, -30, -1}, 28, "UI_NotenoughDecorationNote");
  // The button finds its action by the name "Exit", so this string, the one given to AddBackKey
  // and the entry in Handlers must stay the same.
  auto* ok = PopupTemplates::Button(tf, "Btn_Confirm", {0, -150, -1}, popup, "Exit");
  PopupTemplates::Text(ok->transform(), "Text_Confirm", {0, 0, -1}, 32, "UI_Ok", true);
  return root;
}
ENGINE_TEMPLATE(Popup_NotenoughDecorationCurrency::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_NotenoughDecorationCurrency::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_NotenoughDecorationCurrency>({{"Exit", &Popup_NotenoughDecorationCurrency::Exit}});
  return table;
}

void Popup_NotenoughDecorationCurrency::Initialize(const std::string& title) {
  // The title is optional: without the text object the notice still opens.
  if (Text_Title) Text_Title->SetText(title);
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

void Popup_NotenoughDecorationCurrency::Exit() { ClickAndDie(); }

void Popup_NotenoughDecorationCurrency::DieListener() { RemoveBackKeyAndDestroy(); }
