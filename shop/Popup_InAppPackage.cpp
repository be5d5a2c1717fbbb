/*
 * Shows one pet package and passes its purchase on. Initialize must run first: it stores the
 * package index and the caller's callback, fills the texts and places the pet. Buy hands the
 * product to the purchase service, whose answer returns through PurchaseCallback to the caller.
 */
#include "shop/Popup_InAppPackage.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetUIModel.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "shop/InAppItemCV.h"
#include "shop/InAppPurchaseService.h"

namespace {

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_InAppPackage");
  auto* popup = root->AddComponent<Popup_InAppPackage>();
  engine::Transform* tf = root->transform();
  popup->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 230, -1}, 44, {}, true);
  auto* pivot = engine::GameObject::Create("Tf_CharacterPivot", tf);
  pivot->transform()->SetLocalPosition({-160, 0, -1});
  popup->Tf_CharacterPivot = pivot->transform();
  popup->Text_PetName = PopupTemplates::Text(tf, "Text_PetName", {-160, -150, -1}, 32, {}, true);
  popup->Text_CandyCount = PopupTemplates::Text(tf, "Text_CandyCount", {170, 40, -1}, 40, {}, true);
  auto* buy = PopupTemplates::Button(tf, "Btn_Buy", {170, -150, -1}, popup, "Buy");
  popup->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {0, 0, -1}, 32, {}, true);
  PopupTemplates::Button(tf, "Btn_Exit", {400, 230, -1}, popup, "Exit", "btn_close", {80, 80});
  return root;
}
ENGINE_TEMPLATE(Popup_InAppPackage::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_InAppPackage::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_InAppPackage>({{"Buy", &Popup_InAppPackage::Buy}, {"Exit", &Popup_InAppPackage::Exit}});
  return table;
}

void Popup_InAppPackage::Initialize(int product_index, const std::string& market_price,
                                    std::function<void(bool)> purchaseCallback) {
  _PurchaseCallback = std::move(purchaseCallback);
  MyPackageIndex = product_index;
  // The index becomes part of the text key: 5 looks up "UI_InappPackageName5".
  if (Text_Title) Text_Title->SetText(Localization::Get(engine::Format("UI_InappPackageName{0}", product_index)));
  if (Text_CandyCount)
    Text_CandyCount->SetText(engine::Format("x{0:N0}", InAppItemCV::GetCandyValue(InAppItemType::Package, product_index)));
  if (Text_Price) Text_Price->SetText(market_price);
  // Each index other than 5 gets package 6's pet, and the scale of 200 below. A further package
  // needs its own case in both places.
  const int pet = product_index == 5 ? InAppItemCV::Package5_PetIndex : InAppItemCV::Package6_PetIndex;
  if (PetAnimation* figure = PetUIModel::Make(pet, Tf_CharacterPivot)) {
    const float scale = product_index == 5 ? 320.f : 200.f;
    figure->transform()->SetLocalScale({scale, scale, 1});
  }
  if (Text_PetName) Text_PetName->SetText(PetCV::GetName(pet, false));
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

// Looks the product up by the index Initialize stored, so what is bought matches what is shown.
// Without a service the button only clicks.
void Popup_InAppPackage::Buy() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (InAppPurchaseService* service = InAppPurchaseService::Instance())
    service->Purchase(InAppItemCV::GetID(InAppItemType::Package, MyPackageIndex),
                      [this](bool success) { PurchaseCallback(success); }, this);
}

// The caller hears of failure as well as success, and hears it before the popup starts to close. A
// failed purchase leaves the popup open, so the player can try again or leave.
void Popup_InAppPackage::PurchaseCallback(bool success) {
  if (_PurchaseCallback) _PurchaseCallback(success);
  if (success) Die(true);
}

// Closes without calling _PurchaseCallback, so a caller is not told when the player leaves without
// buying.
void Popup_InAppPackage::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void Popup_InAppPackage::DieListener() { RemoveBackKeyAndDestroy(); }
