/*
 * Shows one dictionary cell, a pet or a character, and for a found pet the state of its care
 * cycle. Initialize sets picture, alert and name, then reads the walking pet's record to choose
 * between Invalid, On and Off. Off runs a countdown on DecoRemainTime that ends in On. Time spent
 * disabled or paused is measured from sleepStartTime and taken off by CatchUp on return. Build
 * creates the objects that the other methods switch.
 */
#include "story/DictionaryItem.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetCV.h"
#include "profile/UserManager.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/Utilities.h"
#include "story/DictionaryCV.h"
#include "story/DictionaryManager.h"
#include "story/MasterNote.h"
#include "story/MasterNote_Dictionary.h"

namespace {

// Going to a pet waits for the tutorial that opens the pets, unless the stage already did.
constexpr int PetAccessTutorial = 46;

// Looks only at pets present in the scene, so a found pet that is not walking gives null and its
// cell shows no care state. With several of one kind the first found is used.
const Pet* WalkingPetOfKind(int kind) {
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>())
    if (const Pet* record = pet->GetMyPet(); record && record->Index == kind) return record;
  return nullptr;
}

// The cast drops the fraction: 9.9 s counts as 9.
int WholeSecondsSince(const engine::DateTime& from, const engine::DateTime& now) {
  return static_cast<int>((now - from).TotalSeconds());
}

}  // namespace

const engine::HandlerTable& DictionaryItem::Handlers() const {
  // These names must match the strings Build gives to its buttons.
  static const auto table = engine::MakeHandlers<DictionaryItem>(
      {{"OpenDetailPopup", &DictionaryItem::OpenDetailPopup}, {"GoToTarget", &DictionaryItem::GoToTarget}});
  return table;
}

void DictionaryItem::Initialize(DictionaryType type, int dic_index) {
  TargetType = type;
  TargetIndex = dic_index;
  const bool has = DictionaryManager::IsExist(type, dic_index);
  const bool seen = DictionaryManager::IsConfirm(type, dic_index);
  // Goes through the pictures of both types, not just the wanted one, so a cell that is given a
  // new target hides its old picture.
  for (const DictionaryPictures& family : Pictures) {
    for (std::size_t i = 0; i < family.Ps_Items.size(); ++i) {
      engine::ui::PackedSprite* picture = family.Ps_Items[i];
      if (!picture) continue;
      const bool shown = family.type == type && static_cast<int>(i) == dic_index;
      picture->gameObject()->SetActive(shown);
      // The numbers follow the order in which Build adds the animations: 0 is "unknown", 1 is
      // "found".
      if (shown) picture->PlayAnim(has ? 1 : 0);
    }
  }
  if (Go_Alert) Go_Alert->SetActive(has && !seen);
  if (Text_Name) Text_Name->SetText(DictionaryManager::GetName(type, dic_index));
  SetAvailableToDecorationCurrency(has);
}

void DictionaryItem::Refresh() { Initialize(TargetType, TargetIndex); }

void DictionaryItem::SetAvailableToDecorationCurrency(bool has) {
  const Pet* pet = nullptr;
  if (has && TargetType == DictionaryType::Pet)
    pet = WalkingPetOfKind(DictionaryManager::DicIndexToIndex(DictionaryType::Pet, TargetIndex));
  if (!pet) {
    StopCountdown();
    SetActiveDecorationCurrency(DecoCurrencyState::Invalid);
    return;
  }
  // Games are still left to play with this pet, so there is nothing to wait for.
  if (!pet->IsPlayedAllGame()) {
    StopCountdown();
    SetActiveDecorationCurrency(DecoCurrencyState::On);
    return;
  }
  SetActiveDecorationCurrency(DecoCurrencyState::Off);
  // Counted from the server time at which the pet's games were completed. If the full wait has
  // already passed, the result is zero or less and the cell goes straight to On.
  DecoRemainTime = PetCV::PetActionWaitSecond - WholeSecondsSince(pet->ActCompleteTime, BackendManager::DateTimeNow());
  if (DecoRemainTime > 0) {
    StartCountdown();
  } else {
    StopCountdown();
    SetActiveDecorationCurrency(DecoCurrencyState::On);
  }
}

// Shows the icon for On, the progress group and time for Off, and none of them for Invalid. The
// flag lets the disable and pause hooks skip cells that have no cycle.
void DictionaryItem::SetActiveDecorationCurrency(DecoCurrencyState state) {
  state_ = state;
  InvalidDecoCurrencyState = state == DecoCurrencyState::Invalid;
  if (Go_DecorationCurrency) Go_DecorationCurrency->SetActive(state == DecoCurrencyState::On);
  if (Go_DecorationCurrencyProgress) Go_DecorationCurrencyProgress->SetActive(state == DecoCurrencyState::Off);
  if (Text_RemainTime) Text_RemainTime->gameObject()->SetActive(state == DecoCurrencyState::Off);
}

void DictionaryItem::StartCountdown() {
  // Two routines at once would each take a second off, and the time would run twice as fast.
  StopCountdown();
  if (gameObject()->activeInHierarchy()) countdown_ = StartCoroutine(Countdown());
}

void DictionaryItem::StopCountdown() {
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = {};
}

// Tests before it shows, so with 3 s left it displays 3, 2 and 1, then switches to On instead of
// showing 0.
engine::Routine DictionaryItem::Countdown() {
  if (Text_RemainTime) Text_RemainTime->gameObject()->SetActive(true);
  while (true) {
    if (DecoRemainTime <= 0) {
      SetActiveDecorationCurrency(DecoCurrencyState::On);
      co_return;
    }
    if (Text_RemainTime) Text_RemainTime->SetText(Utilities::ConvertToTime(DecoRemainTime, false, true));
    // The bar fills as time runs out: a quarter of the wait left gives 0.75. The clamp covers a
    // remaining time longer than the wait, which would give a negative value.
    if (PgBar_Decoration)
      PgBar_Decoration->SetValue(
          std::clamp(1.0f - static_cast<float>(DecoRemainTime) / PetCV::PetActionWaitSecond, 0.0f, 1.0f));
    --DecoRemainTime;
    co_await engine::Seconds(1);
  }
}

// Both ends of the gap come from the device clock, so they can be compared: 50 s left and 20 s
// away gives 30. StartCountdown then replaces a routine that may still be running.
void DictionaryItem::CatchUp() {
  DecoRemainTime -= WholeSecondsSince(sleepStartTime, engine::DeviceClock::Now());
  if (DecoRemainTime <= 0) {
    StopCountdown();
    SetActiveDecorationCurrency(DecoCurrencyState::On);
  } else {
    StartCountdown();
  }
}

void DictionaryItem::OnEnable() {
  if (!firstEnabled_) {
    firstEnabled_ = true;
    if (Ps_DecorationCurrencyProgressBack) Ps_DecorationCurrencyProgressBack->material().SetFloat("_EffectAmount", 1);
  }
  // Without a noted sleep there is no start time to subtract, as on the first enable.
  if (!sleeping_) return;
  sleeping_ = false;
  if (state_ == DecoCurrencyState::Off) CatchUp();
}

void DictionaryItem::OnDisable() {
  if (InvalidDecoCurrencyState) return;
  sleepStartTime = engine::DeviceClock::Now();
  sleeping_ = true;
  StopCountdown();
}

void DictionaryItem::OnApplicationPause(bool paused) {
  if (InvalidDecoCurrencyState) return;
  if (paused) {
    sleepStartTime = engine::DeviceClock::Now();
  } else if (state_ == DecoCurrencyState::Off) {
    CatchUp();
  }
}

void DictionaryItem::OpenDetailPopup() {
  if (TargetIndex < 0 || !DictionaryManager::IsExist(TargetType, TargetIndex)) return;
  // The alert is hidden by hand because the cell is not refreshed here; Confirm makes the next
  // Initialize keep it hidden.
  if (Go_Alert) Go_Alert->SetActive(false);
  DictionaryManager::Confirm(TargetType, TargetIndex);
  PopupAdministrator::CreatePopupDictionaryInformation(TargetType, TargetIndex,
                                                       {0, 0, transform()->position().z - 50});
}

void DictionaryItem::GoToTarget() {
  // Either the cleared tutorial or the stage is enough. The check comes first, so it holds back
  // characters as well as pets.
  if (!UserManager::IsClearedTutorial(PetAccessTutorial) && UserManager::CurStageIndex() < PetCV::PetAccessValidStage)
    return;
  // A character has no place to go to, so its details open instead.
  if (TargetType == DictionaryType::Character) {
    OpenDetailPopup();
    return;
  }
  if (TargetIndex < 0 || !DictionaryManager::IsExist(TargetType, TargetIndex)) return;
  MasterNote* note = MasterNote::MySingleton();
  if (!note || !note->IsOpen) return;
  if (auto* page = engine::FindObjectOfType<MasterNote_Dictionary>()) page->Close();
  DictionaryManager::Confirm(TargetType, TargetIndex);
  // The cell holds a position in the dictionary, while the pet is opened by its kind, hence the
  // conversion.
  note->DieAndOpenPet(DictionaryManager::DicIndexToIndex(DictionaryType::Pet, TargetIndex));
}

// The button is made first with no target, because the cell component that handles its click is
// added to the button's own object.
DictionaryItem* DictionaryItem::Build(engine::Transform* parent, std::string name, engine::Vec3 local) {
  auto* button = PopupTemplates::Button(parent, std::move(name), local, nullptr, "", "slot_dictionary", {150, 190});
  auto* cell = button->gameObject()->AddComponent<DictionaryItem>();
  button->SetHandler(cell, "OpenDetailPopup");
  engine::Transform* tf = button->transform();
  for (DictionaryType type : {DictionaryType::Pet, DictionaryType::Character}) {
    const std::string prefix = type == DictionaryType::Pet ? "dic_pet_" : "dic_character_";
    DictionaryPictures family{type, {}};
    // Initialize finds a picture by its position in the list, so one is added for each index, in
    // order.
    for (int i = 0; i < DictionaryCV::FullCount(type); ++i) {
      auto* picture = engine::GameObject::Create(prefix + std::to_string(i), tf);
      picture->transform()->SetLocalPosition({0, 15, -1});
      auto* sprite = picture->AddComponent<engine::ui::PackedSprite>(prefix + std::to_string(i), engine::Vec2{120, 120});
      sprite->AddAnimation({"unknown", {prefix + std::to_string(i) + "_unknown"}});
      sprite->AddAnimation({"found", {prefix + std::to_string(i)}});
      picture->SetActive(false);
      family.Ps_Items.push_back(sprite);
    }
    cell->Pictures.push_back(std::move(family));
  }
  cell->Text_Name = PopupTemplates::Text(tf, "Text_Name", {0, -70, -1}, 22);
  cell->Go_Alert = engine::GameObject::Create("Go_Alert", tf);
  cell->Go_Alert->transform()->SetLocalPosition({60, 80, -2});
  cell->Go_Alert->AddComponent<engine::ui::PackedSprite>("icon_new", engine::Vec2{40, 40});
  cell->Go_Alert->SetActive(false);
  // The care cycle: a go button over the candy icon, or the progress group with its countdown.
  PopupTemplates::Button(tf, "Go_Target", {-55, 75, -2}, cell, "GoToTarget", "btn_dictionary_go", {44, 44});
  cell->Go_DecorationCurrency = engine::GameObject::Create("Go_DecorationCurrency", tf);
  cell->Go_DecorationCurrency->transform()->SetLocalPosition({55, -40, -2});
  cell->Go_DecorationCurrency->AddComponent<engine::ui::PackedSprite>("icon_candy", engine::Vec2{40, 40});
  cell->Go_DecorationCurrencyProgress = engine::GameObject::Create("Go_DecorationCurrencyProgress", tf);
  engine::Transform* progress = cell->Go_DecorationCurrencyProgress->transform();
  progress->SetLocalPosition({0, -40, -2});
  auto* back = engine::GameObject::Create("Ps_DecorationCurrencyProgressBack", progress);
  cell->Ps_DecorationCurrencyProgressBack =
      back->AddComponent<engine::ui::PackedSprite>("icon_candy", engine::Vec2{30, 30});
  back->transform()->SetLocalPosition({-55, 0, 0});
  auto* bar = engine::GameObject::Create("PgBar_Decoration", progress);
  cell->PgBar_Decoration = bar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{90, 14});
  bar->transform()->SetLocalPosition({10, 0, -1});
  cell->Text_RemainTime = PopupTemplates::Text(tf, "Text_RemainTime", {10, -58, -3}, 18);
  // Starts with the care parts hidden, so a cell disabled before Initialize notes no sleep.
  cell->SetActiveDecorationCurrency(DecoCurrencyState::Invalid);
  return cell;
}
