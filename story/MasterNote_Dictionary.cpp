/*
 * Switches between the pet list and the character list and keeps the new marks in step with what
 * the player has confirmed. Both switch buttons end in ShowList, and SetAlert refreshes the page's
 * marks before it calls back to its owner. Initialize hooks SetAlert into the shared
 * DictionaryManager::ConfirmCallback, and Close unhooks it, so the two calls belong in pairs.
 */
#include "story/MasterNote_Dictionary.h"

#include <string>
#include <tuple>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "story/DictionaryManager.h"
#include "story/DictionaryScrollList.h"

const engine::HandlerTable& MasterNote_Dictionary::Handlers() const {
  static const auto table = engine::MakeHandlers<MasterNote_Dictionary>(
      {{"SelectPetListUI", &MasterNote_Dictionary::SelectPetListUI},
       {"SelectCharacterListUI", &MasterNote_Dictionary::SelectCharacterListUI}});
  return table;
}

// Each call returns to the pet list and refreshes the marks, but the callback is taken only while
// IsInit is false. On the very first call SetAlert finds no callback stored yet and touches the
// page's own marks alone.
void MasterNote_Dictionary::Initialize(std::function<void()> alertCallback) {
  SelectPetList();
  SetAlert();
  if (IsInit) return;
  AlertCallback = std::move(alertCallback);
  IsInit = true;
  // The slot is shared, so it is filled only when empty, and registeredCallback_ records that this
  // page filled it. The Ref turns the callback into a no-op once the page is gone.
  if (!DictionaryManager::ConfirmCallback) {
    DictionaryManager::ConfirmCallback = [page = engine::Ref<MasterNote_Dictionary>(this)] {
      if (MasterNote_Dictionary* live = page.get()) live->SetAlert();
    };
    registeredCallback_ = true;
  }
}

// The chosen list is made active before its Initialize, which runs on every switch, not just the
// first.
void MasterNote_Dictionary::ShowList(bool pets) {
  if (PetList) PetList->gameObject()->SetActive(pets);
  if (CharacterList) CharacterList->gameObject()->SetActive(!pets);
  DictionaryScrollList* shown = pets ? PetList : CharacterList;
  if (shown) shown->Initialize();
  if (Ps_PetListBtn) Ps_PetListBtn->PlayAnim(pets ? 1 : 0);
  if (Ps_CharacterListBtn) Ps_CharacterListBtn->PlayAnim(pets ? 0 : 1);
}

void MasterNote_Dictionary::SelectPetList() { ShowList(true); }

void MasterNote_Dictionary::SelectPetListUI() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  SelectPetList();
}

void MasterNote_Dictionary::SelectCharacterListUI() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  ShowList(false);
}

// While the page is hidden neither the marks nor the owner are refreshed; the Initialize of the
// next opening catches up.
void MasterNote_Dictionary::SetAlert() {
  if (!gameObject()->activeInHierarchy()) return;
  if (Go_PetAlert) Go_PetAlert->SetActive(!DictionaryManager::IsConfirmAllOfType(DictionaryType::Pet));
  if (Go_CharacterAlert) Go_CharacterAlert->SetActive(!DictionaryManager::IsConfirmAllOfType(DictionaryType::Character));
  if (AlertCallback) AlertCallback();
}

// Clears the shared slot only if this page filled it, so a callback set elsewhere survives.
// Dropping IsInit lets the next Initialize take a new callback and register again.
void MasterNote_Dictionary::Close() {
  if (!IsInit) return;
  IsInit = false;
  if (registeredCallback_) DictionaryManager::ConfirmCallback = nullptr;
  registeredCallback_ = false;
}

engine::GameObject* MasterNote_Dictionary::Build() {
  auto* root = engine::GameObject::Create("DicItems");
  auto* page = root->AddComponent<MasterNote_Dictionary>();
  engine::Transform* tf = root->transform();
  // Builds one switch button with its hidden mark. The "off" look is added before "on", the order
  // behind the indexes 0 and 1 that ShowList plays.
  auto tab = [&](const char* name, float x, const char* handler, const char* sprite) {
    auto* button = PopupTemplates::Button(tf, name, {x, 300, -1}, page, handler, sprite, {200, 70});
    engine::ui::PackedSprite* look = button;
    look->AddAnimation({"off", {std::string(sprite) + "_off"}});
    look->AddAnimation({"on", {std::string(sprite) + "_on"}});
    auto* alert = engine::GameObject::Create(std::string(name) + "Alert", button->transform());
    alert->transform()->SetLocalPosition({90, 30, -1});
    alert->AddComponent<engine::ui::PackedSprite>("icon_new", engine::Vec2{36, 36});
    alert->SetActive(false);
    return std::pair{look, alert};
  };
  std::tie(page->Ps_PetListBtn, page->Go_PetAlert) = tab("Ps_PetListBtn", -110, "SelectPetListUI", "tab_dic_pet");
  std::tie(page->Ps_CharacterListBtn, page->Go_CharacterAlert) =
      tab("Ps_CharacterListBtn", 110, "SelectCharacterListUI", "tab_dic_character");
  page->PetList = DictionaryScrollList::Build(tf, "PetList", DictionaryType::Pet);
  page->CharacterList = DictionaryScrollList::Build(tf, "CharacterList", DictionaryType::Character);
  // Starts hidden to match Initialize, which opens on the pets.
  page->CharacterList->gameObject()->SetActive(false);
  return root;
}

ENGINE_TEMPLATE(MasterNote_Dictionary::TemplatePath, MasterNote_Dictionary::Build);
