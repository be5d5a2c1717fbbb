/*
 * Runs the adoption flow of the note book. A kind picked in the list goes to OnSelectedPet, which
 * swaps the preview model and shows either the price or the owned message. BuyPet asks for the
 * candy and hands over a callback; OnPurchase then creates the pet, refreshes the page and plays
 * the reveal. SelectedPetIndex and CurAnimation carry the choice between these steps, and nothing
 * can be bought while the index is still -1.
 */
#include "story/MasterNote_BuyingPet.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "pets/BuyingPetScrollList.h"
#include "pets/Effect_CreatePet.h"
#include "pets/Grid.h"
#include "pets/Pet.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shop/StoreType.h"
#include "story/NoteBookPages.h"

namespace {

// A match adds 1, since a bool counts as 0 or 1: held kinds 2, 5, 2 give 2 for kind 2, and an
// empty list gives 0.
int KindsHeld(int kind) {
  int held = 0;
  for (const auto& pet : PetManager::Pets) held += pet->Index == kind;
  return held;
}

}  // namespace

const engine::HandlerTable& MasterNote_BuyingPet::Handlers() const {
  static const auto table = engine::MakeHandlers<MasterNote_BuyingPet>({{"BuyPet", &MasterNote_BuyingPet::BuyPet}});
  return table;
}

void MasterNote_BuyingPet::Initialize() {
  if (IsInit) return;
  IsInit = true;
  SetDiscountIcon();
  if (ScList) ScList->Initialize([this](int kind) { OnSelectedPet(kind); });
}

void MasterNote_BuyingPet::SetDiscountIcon() {
  note_pages::SetDiscountBadge(Go_Discount, Text_Discount, QuillbitEventType::DiscountPet);
}

// A repeated call with the same kind keeps the model but reads ownership afresh. OnPurchase relies
// on this to swap the buy button for the owned message.
void MasterNote_BuyingPet::OnSelectedPet(int index) {
  if (index != SelectedPetIndex) {
    if (PetAnimation* previous = CurAnimation.get()) engine::Destroy(previous->gameObject());
    SelectedPetIndex = index;
    CurAnimation = note_pages::MakePreview(index, Tf_PetPivot);
    if (Text_PetName) Text_PetName->SetText(PetCV::GetName(index, false));
  }
  const bool owned = PetManager::IsExist(index);
  if (Go_BuyBtn) Go_BuyBtn->SetActive(!owned);
  if (Go_BuyCompleteMsg) Go_BuyCompleteMsg->SetActive(owned);
  if (!owned && Text_Price) Text_Price->SetText(engine::FormatValue(PetCV::GetPrice(index), "N0"));
}

// Kind and price are copied into the callback, so a later choice in the list can't change what
// this purchase delivers. The page is held through a Ref, and an answer that finds no page does
// nothing.
void MasterNote_BuyingPet::BuyPet() {
  if (SelectedPetIndex < 0) return;
  const int kind = SelectedPetIndex;
  const int price = PetCV::GetPrice(kind);
  engine::Ref<MasterNote_BuyingPet> self(this);
  UserManager::UseDecorationCurrency(
      price, [self, kind, price](bool success) {
        if (MasterNote_BuyingPet* page = self.get()) page->OnPurchase(success, kind, price);
      },
      ConfirmLayer, false, true);
}

// A failed payment opens the candy store and leaves the pets and the adopt count as they are.
void MasterNote_BuyingPet::OnPurchase(bool success, int kind, int price) {
  if (!success) {
    PopupAdministrator::CreateStoreUI(StoreType::Candy, "screenview_petnote", PopupAdministrator::NoPopupLayer);
    return;
  }
  FrequencyFunction::OneShotAudio("Sounds/button_buy");
  UserManager::IncreasePetAdoptCount();
  // The pet has to exist before OnSelectedPet runs, because that asks PetManager whether the kind
  // is owned.
  PetManager::Create(kind, false);
  OnSelectedPet(kind);
  // The last entry of Pets is taken as the new pet, so this depends on Create adding at the end.
  // Without a grid the zero vector is the starting point.
  if (QuillbitGenerator* generator = QuillbitGenerator::Instance(); generator && !PetManager::Pets.empty()) {
    const Grid* grid = Grid::Instance();
    generator->CreatePetAI(*PetManager::Pets.back(), grid ? const_cast<Grid*>(grid)->GetMoveValidVector() : engine::Vec3{});
  }
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent("purchase_pet", "pet_id", kind + 1);
    analytics->GA_ResourceEvent(true, "candy", static_cast<float>(price), "buy", "pet");
  }
  if (auto* reveal = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath)) {
    // The reveal stands 50 in front of the page: a page at z -100 puts it at -150.
    reveal->transform()->SetLocalPosition({0, 0, transform()->position().z - 50});
    const float scale = ResolutionController::Scale();
    reveal->transform()->SetLocalScale({scale, scale, 1});
    // The new pet is already counted here, so 1 means the first of its kind, while a second one
    // passes false.
    reveal->Initialize(KindsHeld(kind) == 1, kind, nullptr);
  }
}

engine::GameObject* MasterNote_BuyingPet::Build() {
  auto* root = engine::GameObject::Create("BuyItems");
  auto* page = root->AddComponent<MasterNote_BuyingPet>();
  engine::Transform* tf = root->transform();
  auto* list = engine::Resources::Instantiate<BuyingPetScrollList>(BuyingPetScrollList::TemplatePath);
  if (list) {
    list->transform()->SetParent(tf, false);
    list->transform()->SetLocalPosition({-250, 0, -1});
    page->ScList = list;
  }
  auto* pivot = engine::GameObject::Create("Tf_PetPivot", tf);
  pivot->transform()->SetLocalPosition({200, -80, -5});
  page->Tf_PetPivot = pivot->transform();
  page->Text_PetName = PopupTemplates::Text(tf, "Text_PetName", {200, 220, -1}, 34);
  auto* buy = PopupTemplates::Button(tf, "Go_BuyBtn", {200, -230, -1}, page, "BuyPet", "btn_buy_candy", {240, 80});
  page->Go_BuyBtn = buy->gameObject();
  page->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {20, 0, -1}, 30, {}, true);
  // The message takes the same spot as the buy button; OnSelectedPet shows one of the two.
  page->Go_BuyCompleteMsg = PopupTemplates::Text(tf, "Go_BuyCompleteMsg", {200, -230, -1}, 28, "UI_PetAdopted")
                                ->gameObject();
  page->Go_BuyCompleteMsg->SetActive(false);
  page->Go_Discount = note_pages::BuildDiscountBadge(tf, {330, 180, -2}, &page->Text_Discount);
  return root;
}

ENGINE_TEMPLATE(MasterNote_BuyingPet::TemplatePath, MasterNote_BuyingPet::Build);
