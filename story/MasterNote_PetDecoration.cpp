/*
 * Lets the player dress an owned pet, with the preview model and the pet's own data kept apart.
 * The pet list calls OnSelectedPet, which builds and dresses a model, and the accessory list calls
 * OnSelectedPetSkin, which tries the item on that model. The buy, equip and unequip handlers act
 * on the stored selection and change the pet through PetManager. Afterwards they refresh the list
 * and call SetButtonState, which reads the result back from the pet.
 */
#include "story/MasterNote_PetDecoration.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "pets/Pet.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/PetScrollList.h"
#include "pets/PetSkin.h"
#include "pets/PetSkinManager.h"
#include "pets/PetSkinScrollList.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shop/StoreType.h"
#include "story/NoteBookPages.h"

namespace {

// The loops that dress the model run over this table. A type left out of it would keep its try-on
// when the player moves to another tab.
constexpr PetSkinType AllTypes[] = {PetSkinType::Hat, PetSkinType::Necklace, PetSkinType::Glasses};

void Click() { FrequencyFunction::OneShotAudio("Sounds/click_common"); }

}  // namespace

const engine::HandlerTable& MasterNote_PetDecoration::Handlers() const {
  using P = MasterNote_PetDecoration;
  // The names must match the handler strings that Build gives its buttons. The table is static, so
  // it is built on the first call and shared by all pages of this class.
  static const auto table = engine::MakeHandlers<P>({
      {"SelectSkinList_Hat", &P::SelectSkinList_Hat},
      {"SelectSkinList_Necklace", &P::SelectSkinList_Necklace},
      {"SelectSkinList_Glasses", &P::SelectSkinList_Glasses},
      {"SelectPreviousPet", &P::SelectPreviousPet},
      {"SelectNextPet", &P::SelectNextPet},
      {"BuySkin", &P::BuySkin},
      {"EquipSkin", &P::EquipSkin},
      {"UnEquipSkin", &P::UnEquipSkin},
  });
  return table;
}

// The index is -1 until a pet is chosen, and the lookup is skipped then. Callers have to allow for
// null.
Pet* MasterNote_PetDecoration::MyPet() const { return SelectedPetIndex < 0 ? nullptr : PetManager::GetMyPet(SelectedPetIndex); }

// After the first call only the pet list is refreshed; a callback passed later is ignored.
void MasterNote_PetDecoration::Initialize(std::function<void()> alertRefreshCallback) {
  if (IsInit) {
    if (ScList) ScList->Refresh();
    return;
  }
  IsInit = true;
  OnSelectedSkin = std::move(alertRefreshCallback);
  SetDiscountIcon();
  // The accessory list is set up before the pet list because choosing a pet refreshes it through
  // OnSelectedPet.
  if (ScList_PetSkin) ScList_PetSkin->Initialize([this](PetSkinType type, int index) { OnSelectedPetSkin(type, index); });
  if (ScList) ScList->Initialize([this](int kind) { OnSelectedPet(kind); });
  SetAlerts();
}

void MasterNote_PetDecoration::SetDiscountIcon() {
  note_pages::SetDiscountBadge(Go_Discount, Text_Discount, QuillbitEventType::DiscountPetDeco);
}

void MasterNote_PetDecoration::SetAlerts() {
  if (Go_HatAlert) Go_HatAlert->SetActive(PetCV::IsExistNewSkin(PetSkinType::Hat));
  if (Go_NecklaceAlert) Go_NecklaceAlert->SetActive(PetCV::IsExistNewSkin(PetSkinType::Necklace));
  if (Go_GlassesAlert) Go_GlassesAlert->SetActive(PetCV::IsExistNewSkin(PetSkinType::Glasses));
}

// Choosing the pet already shown does nothing, so its model and any try-on stay. A new choice
// starts on the Hat tab whatever tab was open before.
void MasterNote_PetDecoration::OnSelectedPet(int index) {
  if (index == SelectedPetIndex) return;
  if (PetAnimation* previous = CurAnimation.get()) engine::Destroy(previous->gameObject());
  // This plain pointer comes from the old model, so it is cleared along with it. If no new model
  // is made it stays null instead of pointing at a destroyed one.
  visualTarget = nullptr;
  SelectedPetIndex = index;
  CurAnimation = note_pages::MakePreview(index, Tf_PetPivot);
  if (PetAnimation* model = CurAnimation.get()) visualTarget = model->visualTarget;
  // A fresh model is dressed type by type from the pet's own data: a pet wearing only a hat gets
  // that hat, and the necklace and glasses are taken off.
  for (PetSkinType type : AllTypes) SetEquipedSkinData(index, type);
  if (Text_PetName) Text_PetName->SetText(PetCV::GetName(index, false));
  SetTabs(PetSkinType::Hat);
  if (ScList_PetSkin) ScList_PetSkin->Refresh(MyPet(), PetSkinType::Hat);
}

// Makes one type on the model match what the pet really wears. An entry counts only if both its
// type and its equip flag fit; with none, or with no such pet, the type is taken off.
void MasterNote_PetDecoration::SetEquipedSkinData(int petIndex, PetSkinType type) {
  const PetSkinManager* skins = PetSkinManager::Instance();
  bool worn = false;
  if (PetManager::GetMyPet(petIndex)) {
    for (const PetSkin& skin : PetManager::GetSkinList(petIndex)) {
      if (skin.type != type || !skin.equip) continue;
      worn = true;
      PreviewEquip(skins ? skins->GetSkinAsset(type, skin.index) : nullptr);
    }
  }
  if (!worn) PreviewUnEquip(type);
}

// Without an argument it dresses the current selection, so both selection fields must be set
// before the call. If the manager or the asset is missing the model stays as it is.
void MasterNote_PetDecoration::PreviewEquip(const PetSkinAsset* asset) {
  PetSkinManager* skins = PetSkinManager::Instance();
  if (!skins) return;
  if (!asset) asset = skins->GetSkinAsset(SelectedSkinType, SelectedPetSkinIndex);
  if (!asset) return;
  // The skin manager is one shared instance, so it is pointed at this page's model before each
  // change.
  skins->SetTarget(CurAnimation.get());
  skins->Equip(visualTarget, asset, false);
}

// Affects the model only; the pet's data is changed by UnEquipSkin. With no model there is nothing
// to undress and it returns.
void MasterNote_PetDecoration::PreviewUnEquip(PetSkinType type) {
  PetSkinManager* skins = PetSkinManager::Instance();
  if (!skins || !CurAnimation) return;
  skins->SetTarget(CurAnimation.get());
  skins->UnEquip(visualTarget, type, true);
}

// The selection is stored first because PreviewEquip and SetButtonState both read it from the
// fields. The owner's callback and the page's marks follow, since choosing an item may change what
// counts as new.
void MasterNote_PetDecoration::OnSelectedPetSkin(PetSkinType type, int index) {
  SelectedSkinType = type;
  SelectedPetSkinIndex = index;
  PreviewEquip();
  SetButtonState();
  if (OnSelectedSkin) OnSelectedSkin();
  SetAlerts();
}

// Exactly one of the three buttons fits each case: not owned shows buy, owned but not worn shows
// equip, worn shows unequip. A missing pet counts as not owned, and the && chain keeps its null
// pointer from being used.
void MasterNote_PetDecoration::SetButtonState() {
  Pet* pet = MyPet();
  const bool owned = pet && pet->ExistSkin(SelectedSkinType, SelectedPetSkinIndex);
  const bool worn = owned && pet->IsEquipedSkin(SelectedSkinType, SelectedPetSkinIndex);
  if (Go_BuyBtn) Go_BuyBtn->SetActive(!owned);
  if (Go_EquipBtn) Go_EquipBtn->SetActive(owned && !worn);
  if (Go_UnEquipBtn) Go_UnEquipBtn->SetActive(worn);
  // The price is written only for an item that can still be bought; otherwise the old text stays
  // on the hidden button.
  if (!owned && Text_Price)
    Text_Price->SetText(engine::FormatValue(PetCV::GetSkinPrice(SelectedSkinType, SelectedPetSkinIndex), "N0"));
}

void MasterNote_PetDecoration::SetTabs(PetSkinType type) {
  if (Ps_HatTag) Ps_HatTag->PlayAnim(type == PetSkinType::Hat ? 1 : 0);
  if (Ps_NecklaceTag) Ps_NecklaceTag->PlayAnim(type == PetSkinType::Necklace ? 1 : 0);
  if (Ps_GlassesTag) Ps_GlassesTag->PlayAnim(type == PetSkinType::Glasses ? 1 : 0);
}

// Needs a chosen pet, and a press on the type already selected is ignored without a click sound.
// SelectedSkinType is not set here: it moves when the accessory list reports a choice to
// OnSelectedPetSkin.
void MasterNote_PetDecoration::SelectSkinList(PetSkinType type) {
  Pet* pet = MyPet();
  if (!pet || type == SelectedSkinType) return;
  Click();
  if (ScList_PetSkin) ScList_PetSkin->Refresh(pet, type);
  // Dressing the other two types as the pet wears them takes off an unbought try-on.
  for (PetSkinType other : AllTypes)
    if (other != type) SetEquipedSkinData(SelectedPetIndex, other);
  SetTabs(type);
  SetAlerts();
}

void MasterNote_PetDecoration::SelectSkinList_Hat() { SelectSkinList(PetSkinType::Hat); }
void MasterNote_PetDecoration::SelectSkinList_Necklace() { SelectSkinList(PetSkinType::Necklace); }
void MasterNote_PetDecoration::SelectSkinList_Glasses() { SelectSkinList(PetSkinType::Glasses); }

void MasterNote_PetDecoration::SelectPreviousPet() {
  Click();
  if (ScList) ScList->ShowPreviousPet();
}

void MasterNote_PetDecoration::SelectNextPet() {
  Click();
  if (ScList) ScList->ShowNextPet();
}

// Only the price is worked out here; nothing is given until the payment answers. The Ref covers a
// page that is destroyed while the confirmation is open.
void MasterNote_PetDecoration::BuySkin() {
  if (!MyPet()) return;
  Click();
  const int price = PetCV::GetSkinPrice(SelectedSkinType, SelectedPetSkinIndex);
  engine::Ref<MasterNote_PetDecoration> self(this);
  UserManager::UseDecorationCurrency(
      price, [self](bool success) {
        if (MasterNote_PetDecoration* page = self.get()) page->OnPurchase(success);
      },
      ConfirmLayer, false, true);
}

// A failed payment leads to the candy store and leaves pet and model alone. The pet is looked up
// again, as the one seen by BuySkin is not carried over in the callback.
void MasterNote_PetDecoration::OnPurchase(bool success) {
  if (!success) {
    PopupAdministrator::CreateStoreUI(StoreType::Candy, "screenview_petnote", PopupAdministrator::NoPopupLayer);
    return;
  }
  Pet* pet = MyPet();
  if (!pet) return;
  FrequencyFunction::OneShotAudio("Sounds/button_buy");
  PreviewEquip();
  // The item is added before the list and the buttons refresh, since they show what the pet holds
  // at that moment.
  PetManager::AddSkin(pet, SelectedSkinType, SelectedPetSkinIndex);
  if (ScList_PetSkin) {
    ScList_PetSkin->Refresh(pet, SelectedSkinType);
    ScList_PetSkin->EquipRefresh(pet);
  }
  SetButtonState();
}

// Model first, then the pet's data, then the list and buttons. SetButtonState comes last because
// it asks the pet whether the item is worn: run before EquipSkin, it would still offer to equip
// it.
void MasterNote_PetDecoration::EquipSkin() {
  Pet* pet = MyPet();
  if (!pet) return;
  Click();
  PreviewEquip();
  PetManager::EquipSkin(pet, SelectedSkinType, SelectedPetSkinIndex);
  if (ScList_PetSkin) ScList_PetSkin->EquipRefresh(pet);
  SetButtonState();
}

// Mirrors EquipSkin. The model loses whatever it has of the selected type, while the pet is told
// the exact item.
void MasterNote_PetDecoration::UnEquipSkin() {
  Pet* pet = MyPet();
  if (!pet) return;
  Click();
  PreviewUnEquip(SelectedSkinType);
  PetManager::UnEquipSkin(pet, SelectedSkinType, SelectedPetSkinIndex);
  if (ScList_PetSkin) ScList_PetSkin->EquipRefresh(pet);
  SetButtonState();
}

engine::GameObject* MasterNote_PetDecoration::Build() {
  auto* root = engine::GameObject::Create("DecoItems");
  auto* page = root->AddComponent<MasterNote_PetDecoration>();
  engine::Transform* tf = root->transform();
  // Position is set after the parent, so it counts from the page. A list that can't be
  // instantiated leaves its field null, which is why the other methods test the lists before use.
  if (auto* pets = engine::Resources::Instantiate<PetScrollList>(PetScrollList::TemplatePath)) {
    pets->transform()->SetParent(tf, false);
    pets->transform()->SetLocalPosition({-200, 230, -1});
    page->ScList = pets;
  }
  if (auto* skins = engine::Resources::Instantiate<PetSkinScrollList>(PetSkinScrollList::TemplatePath)) {
    skins->transform()->SetParent(tf, false);
    skins->transform()->SetLocalPosition({250, -40, -1});
    page->ScList_PetSkin = skins;
  }
  PopupTemplates::Button(tf, "Go_PreviousPet", {-420, 230, -1}, page, "SelectPreviousPet", "btn_arrow_left", {60, 60});
  PopupTemplates::Button(tf, "Go_NextPet", {20, 230, -1}, page, "SelectNextPet", "btn_arrow_right", {60, 60});
  auto* pivot = engine::GameObject::Create("Tf_PetPivot", tf);
  pivot->transform()->SetLocalPosition({-200, -120, -5});
  page->Tf_PetPivot = pivot->transform();
  page->Text_PetName = PopupTemplates::Text(tf, "Text_PetName", {-200, 120, -1}, 32);
  // The double pointers let the loop below write each tab and its mark straight into the page's
  // fields.
  struct TabEntry {
    const char* name;
    const char* handler;
    const char* sprite;
    engine::ui::PackedSprite** tag;
    engine::GameObject** alert;
  };
  const TabEntry tabs[] = {
      {"Ps_HatTag", "SelectSkinList_Hat", "tab_hat", &page->Ps_HatTag, &page->Go_HatAlert},
      {"Ps_NecklaceTag", "SelectSkinList_Necklace", "tab_necklace", &page->Ps_NecklaceTag, &page->Go_NecklaceAlert},
      {"Ps_GlassesTag", "SelectSkinList_Glasses", "tab_glasses", &page->Ps_GlassesTag, &page->Go_GlassesAlert},
  };
  // Tabs are 120 wide and step by 140, which leaves gaps of 20: their centres fall at 110, 250 and
  // 390.
  float x = 110;
  for (const TabEntry& entry : tabs) {
    auto* tab = PopupTemplates::Button(tf, entry.name, {x, 230, -1}, page, entry.handler, entry.sprite, {120, 60});
    // As SetTabs plays 0 for idle and 1 for selected, "off" has to be added before "on".
    tab->AddAnimation({"off", {std::string(entry.sprite) + "_off"}});
    tab->AddAnimation({"on", {std::string(entry.sprite) + "_on"}});
    *entry.tag = tab;
    auto* alert = engine::GameObject::Create(std::string(entry.name) + "_Alert", tab->transform());
    alert->transform()->SetLocalPosition({50, 25, -1});
    alert->AddComponent<engine::ui::PackedSprite>("icon_new", engine::Vec2{30, 30});
    alert->SetActive(false);
    *entry.alert = alert;
    x += 140;
  }
  // Buy, equip and unequip are stacked on one spot, so no two may be active together. Buy is the
  // one left showing at the end of Build, until SetButtonState decides.
  auto* buy = PopupTemplates::Button(tf, "Go_BuyBtn", {-200, -280, -1}, page, "BuySkin", "btn_buy_candy", {220, 70});
  page->Go_BuyBtn = buy->gameObject();
  page->Text_Price = PopupTemplates::Text(buy->transform(), "Text_Price", {20, 0, -1}, 28, {}, true);
  page->Go_EquipBtn = PopupTemplates::Button(tf, "Go_EquipBtn", {-200, -280, -1}, page, "EquipSkin", "btn_common", {220, 70})
                          ->gameObject();
  PopupTemplates::Text(page->Go_EquipBtn->transform(), "Text_Equip", {0, 0, -1}, 28, "UI_Equip", true);
  page->Go_UnEquipBtn =
      PopupTemplates::Button(tf, "Go_UnEquipBtn", {-200, -280, -1}, page, "UnEquipSkin", "btn_common", {220, 70})
          ->gameObject();
  PopupTemplates::Text(page->Go_UnEquipBtn->transform(), "Text_UnEquip", {0, 0, -1}, 28, "UI_UnEquip", true);
  page->Go_EquipBtn->SetActive(false);
  page->Go_UnEquipBtn->SetActive(false);
  page->Go_Discount = note_pages::BuildDiscountBadge(tf, {480, 230, -2}, &page->Text_Discount);
  return root;
}

ENGINE_TEMPLATE(MasterNote_PetDecoration::TemplatePath, MasterNote_PetDecoration::Build);
