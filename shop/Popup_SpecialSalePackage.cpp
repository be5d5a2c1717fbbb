/*
 * Builds and runs the sale popup for one purchase event, from its scene to its closing. Build
 * makes the scene and fills the widget fields; Initialize then stores the event type, from which
 * PackageIndex and PetIndex derive what is shown and bought, and starts the price request and the
 * countdown. Price, event and purchase answers arrive through callbacks that hold an engine::Ref,
 * so one that comes after the popup is gone does nothing. A successful purchase and the exit
 * button both end in DieActions.
 */
#include "shop/Popup_SpecialSalePackage.h"

#include <string>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetUIModel.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shell/Utilities.h"
#include "shop/InAppItemCV.h"
#include "shop/InAppPurchaseService.h"
#include "shop/OfferClock.h"
#include "shop/QuillbitEvent.h"
#include "shop/QuillbitEventManager.h"

namespace {

engine::GameObject* Build() {
  // The component exists before the children because the buttons take it as their target and its
  // fields receive the widgets made below.
  auto* root = PopupTemplates::Root("Popup_SpecialSalePackage");
  auto* popup = root->AddComponent<Popup_SpecialSalePackage>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 230, -1}, 44, "UI_SpecialPackageTitle", true);
  auto* pivot = engine::GameObject::Create("Tf_PetPivot", tf);
  pivot->transform()->SetLocalPosition({-170, -20, -1});
  popup->Tf_PetPivot = pivot->transform();
  popup->Text_Name = PopupTemplates::Text(tf, "Text_Name", {-170, -160, -1}, 32, {}, true);
  auto* candy = engine::GameObject::Create("Go_CandyIcon", tf);
  candy->transform()->SetLocalPosition({120, 60, -1});
  candy->AddComponent<engine::ui::PackedSprite>("icon_candy", engine::Vec2{90, 90});
  popup->Text_CandyCount = PopupTemplates::Text(tf, "Text_CandyCount", {220, 60, -1}, 40, {}, true);
  popup->Text_Timer = PopupTemplates::Text(tf, "Text_Timer", {170, -60, -1}, 30, {}, true);
  // The last argument names an entry of Handlers(); the two strings must stay equal for the press
  // to reach Buy.
  auto* buy = PopupTemplates::Button(tf, "Btn_Buy", {170, -160, -1}, popup, "Buy");
  popup->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {0, 0, -1}, 32, {}, true);
  PopupTemplates::Button(tf, "Btn_Exit", {400, 230, -1}, popup, "Exit", "btn_close", {80, 80});
  return root;
}
ENGINE_TEMPLATE(Popup_SpecialSalePackage::TemplatePath, Build);

void SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

const engine::HandlerTable& Popup_SpecialSalePackage::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_SpecialSalePackage>(
      {{"Buy", &Popup_SpecialSalePackage::Buy}, {"Exit", &Popup_SpecialSalePackage::Exit}});
  return table;
}

int Popup_SpecialSalePackage::PackageIndex() const {
  switch (MyEvtType) {
    case QuillbitPurchaseEventType::Reindeer:
    case QuillbitPurchaseEventType::Fox:
    // Gives 7, 8 and 9 only while the enum values are 0, 1 and 2 in this order; renumbering them
    // would sell another package than the one whose pet PetIndex shows.
    case QuillbitPurchaseEventType::Ostrich: return static_cast<int>(MyEvtType) + 7;
  }
  return -1;
}

int Popup_SpecialSalePackage::PetIndex() const {
  switch (MyEvtType) {
    case QuillbitPurchaseEventType::Reindeer: return InAppItemCV::Package7_PetIndex;
    case QuillbitPurchaseEventType::Fox: return InAppItemCV::Package8_PetIndex;
    case QuillbitPurchaseEventType::Ostrich: return InAppItemCV::Package9_PetIndex;
  }
  return -1;
}

void Popup_SpecialSalePackage::Initialize(QuillbitPurchaseEventType type, engine::DateTime /*start*/,
                                          engine::DateTime end, std::function<void()> DieCallback) {
  _DieCallback = std::move(DieCallback);
  // Set before anything below: PetIndex and PackageIndex both read it, here and again in the later
  // price and purchase steps.
  MyEvtType = type;
  const int pet = PetIndex();
  if (PetAnimation* figure = PetUIModel::Make(pet, Tf_PetPivot)) {
    const auto scale = static_cast<float>(PetCV::GetPetScale(pet));
    figure->transform()->SetLocalScale({scale, scale, 1});
  }
  SetText(Text_Name, PetCV::GetName(pet, false));
  SetText(Text_CandyCount,
          "x" + engine::FormatValue(InAppItemCV::GetCandyValue(InAppItemType::Package, PackageIndex()), "N0"));
  if (InAppPurchaseService* service = InAppPurchaseService::Instance())
    service->Products(
        [self = engine::Ref<Popup_SpecialSalePackage>(this)](const InAppProductAnswer& answer) {
          if (self)
            OfferClock::ShowPrice(self->Text_Price, answer, InAppItemType::Package, self->PackageIndex(), "W 3,000",
                                  "No price.");
        },
        this);
  AddBackKey("Exit");
  FrequencyFunction::OneShotAudio("Sounds/popup_specialsale");
  StartCoroutine(Countdown(end));
  OpenPopup(true, false, nullptr);
}

engine::Routine Popup_SpecialSalePackage::Countdown(engine::DateTime end) {
  // The clock is read once and then counted down by one per wait. With 2 seconds left the text is
  // set for 2, then for 1, then becomes 00:00 and the routine ends; an end already past goes to
  // 00:00 at once.
  int left = OfferClock::WholeSecondsTo(end, BackendManager::DateTimeNow());
  while (true) {
    if (left <= 0) {
      SetText(Text_Timer, "00:00");
      co_return;
    }
    SetText(Text_Timer, Utilities::ConvertToTime(left, true, true));
    --left;
    co_await engine::Seconds(1);
  }
}

void Popup_SpecialSalePackage::OnApplicationPause(bool paused) {
  if (paused) return;
  // The local count does not follow the real clock during a pause, so the old countdown is stopped
  // before a new one starts from the event's current end date. Otherwise two routines would write
  // to Text_Timer in turn.
  StopAllCoroutines();
  QuillbitEventManager* events = QuillbitEventManager::Instance();
  if (!events) return;
  events->GetPurchaseProductEvent(MyEvtType, [self = engine::Ref<Popup_SpecialSalePackage>(this)](QuillbitEvent event) {
    Popup_SpecialSalePackage* popup = self.get();
    if (!popup) return;
    if (event.IsAvailable())
      popup->StartCoroutine(popup->Countdown(event.EndDate));
    else
      SetText(popup->Text_Timer, "00:00");
  });
}

void Popup_SpecialSalePackage::Buy() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (InAppPurchaseService* service = InAppPurchaseService::Instance())
    service->Purchase(
        InAppItemCV::GetID(InAppItemType::Package, PackageIndex()),
        [self = engine::Ref<Popup_SpecialSalePackage>(this)](bool success) {
          if (self) self->PurchaseCallback(success);
        },
        this);
}

void Popup_SpecialSalePackage::PurchaseCallback(bool success) {
  // A failed purchase leaves the popup open, so the player can try again.
  if (success) DieActions();
}

void Popup_SpecialSalePackage::DieActions() {
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetSpecialButtons();
  Die(true);
}

void Popup_SpecialSalePackage::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  DieActions();
}

void Popup_SpecialSalePackage::DieListener() {
  RemoveBackKey();
  // The callback is moved to a local and the member emptied before the call, so a second pass
  // through here cannot run it twice. It runs while the popup's object still exists, as Destroy
  // comes last.
  if (auto callback = std::move(_DieCallback)) {
    _DieCallback = nullptr;
    callback();
  }
  engine::Destroy(gameObject());
}
