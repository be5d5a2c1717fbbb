/*
 * Lets the player pick a summon tier and takes the payment before telling the caller. A tier
 * button calls Choose, which opens the confirm popup; a yes leads to Buy, and a successful payment
 * runs Callback with the tier and closes this popup. The tier number 0, 1 or 2 is passed along the
 * whole chain and is the only thing the caller receives. Both steps finish in callbacks, so each
 * holds a Ref and checks that the popup still exists.
 */
#include "pets/Popup_PetSummonReady.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "pets/PetCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shop/StoreType.h"

namespace {
engine::GameObject* BuildPopupPetSummonReady() {
  auto* root = PopupTemplates::Root("Popup_PetSummonReady");
  auto* popup = root->AddComponent<Popup_PetSummonReady>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 220, -1}, 40, "UI_PetSummonTitle", true);
  struct Tier {
    const char* button;
    const char* handler;
    const char* name;
    // A pointer to member names which price field a row fills, so one loop can build the three
    // buttons and still store each text in its own field.
    engine::TextMesh* Popup_PetSummonReady::*price;
    float x;
  };
  const Tier tiers[] = {{"Btn_Normal", "Normal", "PetSummonItem0", &Popup_PetSummonReady::Text_NormalPrice, -300},
                        {"Btn_Rare", "Rare", "PetSummonItem1", &Popup_PetSummonReady::Text_RarePrice, 0},
                        {"Btn_Special", "Special", "PetSummonItem2", &Popup_PetSummonReady::Text_SpecialPrice, 300}};
  for (const Tier& tier : tiers) {
    auto* button = PopupTemplates::Button(tf, tier.button, {tier.x, 0, -1}, popup, tier.handler, "btn_common", {240, 200});
    PopupTemplates::Text(button->transform(), "Text_Name", {0, 40, -1}, 30, tier.name, true);
    // Created without text; Initialize writes the number, so the builder needs no prices.
    popup->*tier.price = PopupTemplates::Text(button->transform(), "Text_Price", {0, -40, -1}, 30, {}, true);
  }
  PopupTemplates::Button(tf, "Btn_Store", {0, -200, -1}, popup, "OpenStore");
  PopupTemplates::Button(tf, "Btn_Close", {420, 220, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_PetSummonReady::TemplatePath, BuildPopupPetSummonReady);
}  // namespace

const engine::HandlerTable& Popup_PetSummonReady::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_PetSummonReady>({
      {"Normal", &Popup_PetSummonReady::Normal},
      {"Rare", &Popup_PetSummonReady::Rare},
      {"Special", &Popup_PetSummonReady::Special},
      {"OpenStore", &Popup_PetSummonReady::OpenStore},
      {"Exit", &Popup_PetSummonReady::Exit},
  });
  return table;
}

// The single source of tier prices, used for the labels here, for the confirm popup and for the
// charge in Buy, so the price shown and the price taken agree. A new tier needs a case here, a row
// in the builder and a handler.
int Popup_PetSummonReady::TierPrice(int tier) {
  switch (tier) {
    case 0: return PetCV::SummonNormalPrice;
    case 1: return PetCV::SummonRarePrice;
    case 2: return PetCV::SummonSpecialPrice;
    default: return 0;
  }
}

void Popup_PetSummonReady::Initialize(std::function<void(int)> buy_callback) {
  Callback = std::move(buy_callback);
  if (Text_NormalPrice) Text_NormalPrice->SetText(engine::FormatValue(TierPrice(0), "N0"));
  if (Text_RarePrice) Text_RarePrice->SetText(engine::FormatValue(TierPrice(1), "N0"));
  if (Text_SpecialPrice) Text_SpecialPrice->SetText(engine::FormatValue(TierPrice(2), "N0"));
  OpenPopup(true, true, nullptr);
}

void Popup_PetSummonReady::Normal() { Choose(0); }
void Popup_PetSummonReady::Rare() { Choose(1); }
void Popup_PetSummonReady::Special() { Choose(2); }

void Popup_PetSummonReady::Choose(int tier) {
  PopupAdministrator::CreatePetSummonConfirmPopup(
      tier,
      [self = engine::Ref<Popup_PetSummonReady>(this), tier](bool yes) {
        // A no leaves the chooser open for another pick. The tier is captured by value, as Choose
        // has returned by the time the answer arrives.
        if (self && yes) self->Buy(tier);
      },
      {0, 0, transform()->position().z - 50});
}

// Nothing is reported until the payment succeeds. A failed one opens the store and keeps both the
// popup and its callback, so the player can try again.
void Popup_PetSummonReady::Buy(int tier) {
  UserManager::UseCashCurrency(
      TierPrice(tier),
      [self = engine::Ref<Popup_PetSummonReady>(this), tier](bool spent) {
        if (!self) return;
        if (!spent) {
          self->OpenStore();
          return;
        }
        // The caller is told before the popup starts closing, while Callback is still there to
        // run.
        if (self->Callback) self->Callback(tier);
        self->Die(true);
      },
      transform()->position().z - 10, true);
}

void Popup_PetSummonReady::OpenStore() {
  PopupAdministrator::CreateStoreUI(StoreType::Cash, "", PopupAdministrator::NoPopupLayer);
}

void Popup_PetSummonReady::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

// Callback is not run on closing, so leaving without a purchase tells the caller nothing.
void Popup_PetSummonReady::DieListener() { engine::Destroy(gameObject()); }
