/*
 * Runs the decoration screen as two nested states: IsOpenUI for the bubble view and IsOpenSkinUI
 * for the row of one spot. OpenTargetUI sets Target, EquipedIndex and TargetIndex; SetSkin moves
 * TargetIndex as a preview; ConfirmBuyOrEquip equips or buys that index; CloseTargetUI destroys
 * the row and, without success, puts EquipedIndex back. In quest mode a row can open without the
 * bubble view, and closing it then starts the delayed quest callback. A skin bought that way waits
 * in QuestBuySkin until RealRegistredToQuestBuyItem equips it. Ownership and equipment are kept by
 * UserManager, while prices and quest numbers come from UserCV.
 */
#include "house/FurnitureSkinUIManager.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "house/CameraManager.h"
#include "house/FurnitureSkinBtnContainer.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetAI.h"
#include "platform/AnalyticsManager.h"
#include "profile/User.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shop/StoreType.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuestTimer.h"

engine::Ref<FurnitureSkinUIManager> FurnitureSkinUIManager::cache_;

FurnitureSkinUIManager* FurnitureSkinUIManager::Instance() { return engine::CachedInstance(cache_); }

namespace {

// Accepts null because the Go_ pointers start out null and some may stay so: Build leaves
// Go_MainBtn unset when it gets no lobby.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

const engine::HandlerTable& FurnitureSkinUIManager::Handlers() const {
  using M = FurnitureSkinUIManager;
  // Built on the first call and shared by later ones. Buttons refer to these strings, so a renamed
  // key must be renamed there too. The cast on CloseTargetUI picks the overload without arguments,
  // since the bare name would be ambiguous.
  static const auto table = engine::MakeHandlers<M>({
      {"OpenUI", &M::OpenUI},
      {"CloseUI", &M::CloseUI},
      {"CloseTargetUI", static_cast<void (M::*)()>(&M::CloseTargetUI)},
      {"ConfirmBuyOrEquip", &M::ConfirmBuyOrEquip},
      {"Open_C1_Furniture", &M::OpenType<1>},
      {"Open_C1_Stovewall", &M::OpenType<2>},
      {"Open_C1_Floor", &M::OpenType<3>},
      {"Open_C1_BathroomFloor", &M::OpenType<4>},
      {"Open_C1_Carpet2", &M::OpenType<5>},
      {"Open_C1_CatTower", &M::OpenType<6>},
      {"Open_C1_Cushion1", &M::OpenType<7>},
      {"Open_C1_Toy", &M::OpenType<8>},
      {"Open_C1_Cushion2", &M::OpenType<9>},
      {"Open_C2_Sink", &M::OpenType<10>},
      {"Open_C2_Cabinet", &M::OpenType<11>},
      {"Open_C2_Floor", &M::OpenType<12>},
      {"Open_C2_Refrigerator", &M::OpenType<13>},
      {"Open_C2_Cattower", &M::OpenType<14>},
      {"Open_C2_Wall", &M::OpenType<15>},
      {"Open_C2_Table", &M::OpenType<16>},
      {"Open_C2_Cushion1", &M::OpenType<17>},
      {"Open_C2_StandCabinet", &M::OpenType<18>},
      {"Open_C2_Cushion2", &M::OpenType<19>},
      {"Open_C3_Mailbox", &M::OpenType<20>},
      {"Open_C3_Maingarden", &M::OpenType<21>},
      {"Open_C3_Mainleftgarden", &M::OpenType<22>},
      {"Open_C3_Doghouse", &M::OpenType<23>},
      {"Open_C3_Swingchair", &M::OpenType<24>},
      {"Open_C3_Fountainaround", &M::OpenType<25>},
      {"Open_C3_Fountainupper", &M::OpenType<26>},
      {"Open_C3_Cattower1", &M::OpenType<27>},
      {"Open_C3_Birdhouse", &M::OpenType<28>},
      {"Open_C3_Cattower2", &M::OpenType<29>},
      {"Open_C3_Cattower3", &M::OpenType<30>},
      {"Open_C3_Bench1", &M::OpenType<31>},
      {"Open_C3_Bench2", &M::OpenType<32>},
      {"Open_C3_Rug", &M::OpenType<33>},
      {"Open_C3_Cattower4", &M::OpenType<34>},
      {"Open_C3_Cushion1", &M::OpenType<35>},
      {"Open_C3_Cattower5", &M::OpenType<36>},
  });
  return table;
}

// Dresses the spots first, then switches the screen's objects off whatever state they were built
// in, leaving OpenUI or a quest to turn them on.
void FurnitureSkinUIManager::Start() {
  SetSkinState();
  SetActive(Go_UIExitBtn, false);
  SetActive(Go_BubbleUIExitBtn, false);
  SetActive(Go_CheckBtn, false);
  SetActive(Go_CenetSelectUI, false);
  SetActive(Go_BubbleUI, false);
  // The lobby is not built whole yet and never hides its buttons at start: the furniture button
  // takes its visibility here.
  HideMainBtn(false);
}

// A price count of zero or less makes a skin free. Ownership is tested before adding, so running
// this again adds nothing twice.
void FurnitureSkinUIManager::CheckFreeFurnitureSkin() {
  std::vector<std::pair<FurnitureSkinItemType, int>> free;
  for (const FurnitureSkinUI& spot : skinList)
    for (int index = 0; index < spot.skinCount; ++index)
      if (UserCV::GetFurnitureSkinPrice(spot.type, index).count <= 0) free.emplace_back(spot.type, index);
  for (const auto& [type, index] : free)
    if (!UserManager::IsExistFurnitureSkin(type, index)) UserManager::AddFurnitureSkin(type, index);
}

// Free skins are granted before the saved ones are applied. Without a user the spots keep the look
// they were built with.
void FurnitureSkinUIManager::SetSkinState() {
  CheckFreeFurnitureSkin();
  if (!UserManager::user) return;
  // The first equipped record of a type decides and ends the inner search. A spot with no equipped
  // record is left as it is.
  for (const FurnitureSkinUI& spot : skinList)
    for (const FurnitureSkin& skin : UserManager::user->FurnitureSkins)
      if (skin.type == spot.type && skin.equip) {
        spot.SetSkin(skin.index);
        break;
      }
}

// Returns a pointer into skinList, and Target holds on to it while a row is open, so the vector
// must not grow or be replaced during that time. None is refused up front because it is also the
// default type of a spot.
const FurnitureSkinUI* FurnitureSkinUIManager::SpotOf(FurnitureSkinItemType type) const {
  if (type == FurnitureSkinItemType::None) return nullptr;
  for (const FurnitureSkinUI& spot : skinList)
    if (spot.type == type) return &spot;
  return nullptr;
}

bool FurnitureSkinUIManager::IsExistNewSkin(FurnitureSkinItemType type) const {
  const FurnitureSkinUI* spot = SpotOf(type);
  if (!spot || spot->skinCount <= 0) return false;
  for (int index = 0; index < spot->skinCount; ++index)
    if (UserCV::IsExistNewSkin(type, index)) return true;
  return false;
}

// The scan ends with false at the first spot whose quest is not cleared, so spots after it in
// skinList are not looked at and the order of that list matters.
bool FurnitureSkinUIManager::IsExistNewSkin() const {
  for (const FurnitureSkinUI& spot : skinList) {
    if (!UserManager::IsClearQuest(UserCV::QuestNumberOfFurnitreSkinItemType(spot.type))) return false;
    if (IsExistNewSkin(spot.type)) return true;
  }
  return false;
}

// Compares the number of cleared quests with the quest number of c1_furnitures, not whether that
// quest is in the list: if the number were 3, two cleared quests would hide the button and three
// would show it. No user counts as zero. The alert needs the button shown as well, and the search
// for new skins is skipped otherwise.
void FurnitureSkinUIManager::HideMainBtn(bool hide) {
  const int cleared = UserManager::user ? static_cast<int>(UserManager::user->ClearedQuestList.size()) : 0;
  const bool shown = !hide && cleared >= UserCV::QuestNumberOfFurnitreSkinItemType(FurnitureSkinItemType::c1_furnitures);
  SetActive(Go_MainBtn, shown);
  SetActive(Go_MainBtnAlert, shown && IsExistNewSkin());
}

// Each pivot is stopped and shrunk to zero before its quest is tested, so a shown bubble grows
// from nothing and a locked one stays invisible. IsShow is set only for the shown ones, and
// HideBubbles relies on it.
void FurnitureSkinUIManager::ShowBubbles() {
  for (FurnitureBubbleBtn& bubble : BubbleUIs) {
    if (!bubble.Tf_Pivot) continue;
    engine::Transform* pivot = bubble.Tf_Pivot;
    engine::Tweens::Kill(pivot);
    pivot->SetLocalScale({0, 0, 0});
    if (!UserManager::IsClearQuest(UserCV::QuestNumberOfFurnitreSkinItemType(bubble.type))) continue;
    bubble.IsShow = true;
    SetActive(bubble.Go_NewIcon, IsExistNewSkin(bubble.type));
    // OutBack swings past the target size before it settles; the completion callback leaves the
    // scale at exactly 1.
    engine::Tweens::Scale(pivot, 1.0f, BubbleSeconds)->SetEase(engine::Ease::OutBack).OnComplete([pivot] {
      pivot->SetLocalScale({1, 1, 1});
    });
  }
}

// Skips bubbles not marked as shown, so a second call changes nothing. The tween is killed before
// the scale is zeroed, or it would go on growing the bubble.
void FurnitureSkinUIManager::HideBubbles() {
  for (FurnitureBubbleBtn& bubble : BubbleUIs) {
    if (!bubble.IsShow) continue;
    bubble.IsShow = false;
    if (bubble.Tf_Pivot) {
      engine::Tweens::Kill(bubble.Tf_Pivot);
      bubble.Tf_Pivot->SetLocalScale({0, 0, 0});
    }
  }
}

// What is switched here for the camera, pets, quest timer, lobby and top bar is switched back in
// CloseUI, so a change on one side needs its match on the other. A repeated call while open is
// ignored.
void FurnitureSkinUIManager::OpenUI() {
  if (IsOpenUI) return;
  IsOpenUI = true;
  CameraManager* camera = CameraManager::Instance();
  if (camera) camera->GridUIOnlyActivated = true;
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>()) pet->Hide(true, false);
  if (QuestLoadUIManager::Instance())
    if (QuestTimer* timer = QuestTimer::Instance()) timer->Hide(true);
  // Build puts both exit buttons at the same position, so no more than one of them is made active:
  // this one leaves the bubble view, the other leaves a row.
  SetActive(Go_UIExitBtn, true);
  SetActive(Go_BubbleUIExitBtn, false);
  SetActive(Go_CheckBtn, false);
  SetActive(Go_CenetSelectUI, false);
  SetActive(Go_BubbleUI, true);
  ShowBubbles();
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->HideMainUI(true, true, true);
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->SetLayer(BarLayer);
    bar->Open({CurrencyType::Decoration_Right}, false);
  }
}

// The click sounds even when the screen is already closed. This does not end an open row: the
// button bound to it is inactive then, and CloseTargetUI leads back to the bubbles first.
void FurnitureSkinUIManager::CloseUI() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (!IsOpenUI) return;
  IsOpenUI = false;
  if (CameraManager* camera = CameraManager::Instance()) camera->GridUIOnlyActivated = false;
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>(true)) pet->Hide(false, false);
  if (QuillbitGameManager* game = QuillbitGameManager::Instance()) game->SetPetActionIcon(false);
  if (QuestLoadUIManager::Instance())
    if (QuestTimer* timer = QuestTimer::Instance()) timer->Hide(false);
  SetActive(Go_UIExitBtn, false);
  SetActive(Go_BubbleUIExitBtn, false);
  SetActive(Go_CheckBtn, false);
  SetActive(Go_CenetSelectUI, false);
  HideBubbles();
  SetActive(Go_BubbleUI, false);
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->HideMainUI(false, true, true);
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->ShowPastType();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_lobby");
}

// Refused while a row is open, and also outside the bubble view unless a quest asks for it. A
// second tap on a bubble therefore cannot build a second row.
void FurnitureSkinUIManager::OpenTargetUI(FurnitureSkinItemType type, bool questMode) {
  if (IsOpenSkinUI || (!IsOpenUI && !questMode)) return;
  IsOpenSkinUI = true;
  if (!questMode) FrequencyFunction::OneShotAudio("Sounds/click_common");
  QuestMode = questMode;
  Target = SpotOf(type);
  // Both start at the equipped index, so confirming without a choice keeps what is worn.
  // EquipedIndex then stays fixed for the life of the row, as it is what a cancelled preview
  // returns to.
  TargetIndex = EquipedIndex = UserManager::GetCurrentEquipIndex(type);
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockTouchProcess = true;
  HideBubbles();
  SetActive(Go_BubbleUI, false);
  SetActive(Go_UIExitBtn, false);
  SetActive(Go_CheckBtn, true);
  // OpenUI may not have run for a quest, so the top bar is opened here. The back button stays off,
  // which leaves the check button as the way on.
  if (questMode) {
    if (TopInfoBar* bar = TopInfoBar::Instance()) {
      bar->SetLayer(BarLayer);
      bar->Open({CurrencyType::Decoration_Right}, false);
    }
    SetActive(Go_BubbleUIExitBtn, false);
  } else {
    SetActive(Go_BubbleUIExitBtn, true);
  }
  // A type without a spot gets no row, but the flags above are set already, so CloseTargetUI can
  // still undo them.
  if (!Target) return;
  SetActive(Go_CenetSelectUI, true);
  // Buttons become siblings of the list object, so its local height can be used for them directly.
  engine::Transform* parent = ScList_CenterBtns ? ScList_CenterBtns->parent() : nullptr;
  const float height = ScList_CenterBtns ? ScList_CenterBtns->localPosition().y : 0;
  const int count = Target->skinCount;
  for (int index = 0; index < count; ++index) {
    auto* button = engine::Resources::Instantiate<FurnitureSkinBtnContainer>(
        buttonTemplate ? buttonTemplate : FurnitureSkinBtnContainer::TemplatePath, parent);
    if (!button) continue;
    button->SetButton(type, index, EquipedIndex);
    currentContainers.push_back(button);
  }
  // Counts the buttons that were really made, not skinCount, so one that failed to load leaves no
  // gap in the row.
  const int n = static_cast<int>(currentContainers.size());
  for (int i = 0; i < n; ++i) {
    engine::Transform* tf = currentContainers[static_cast<std::size_t>(i)]->transform();
    // Centres the row on x = 0: with a spacing of 175, three buttons land at -175, 0 and 175, and
    // four at -262.5, -87.5, 87.5 and 262.5.
    tf->SetLocalPosition({ButtonSpacing * static_cast<float>(i) - ButtonSpacing / 2 * static_cast<float>(n - 1), height, -1});
    tf->SetLocalScale({1, 1, 1});
  }
}

// Only a preview: the spot and the button marks change, while ownership, equipment and
// EquipedIndex do not. Ignored when no row is open.
void FurnitureSkinUIManager::SetSkin(int index) {
  if (index < 0 || !IsOpenSkinUI) return;
  TargetIndex = index;
  if (Target) Target->SetSkin(index);
  for (FurnitureSkinBtnContainer* button : currentContainers) button->SetEquip(index);
}

// An owned skin is equipped at once. In quest mode a price of exactly zero skips the payment and
// is equipped too. Everything else goes through the currency request and ends in OnPurchase. A
// negative TargetIndex means nothing is chosen, and nothing happens but the click.
void FurnitureSkinUIManager::ConfirmBuyOrEquip() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (!Target || TargetIndex < 0) return;
  const FurnitureSkinItemType type = Target->type;
  if (UserManager::IsExistFurnitureSkin(type, TargetIndex)) {
    UserManager::EquipFurnitureSkin(type, TargetIndex, !QuestMode);
    CloseTargetUI(true);
    return;
  }
  const int price = UserCV::GetFurnitureSkinPrice(type, TargetIndex).count;
  if (QuestMode && price == 0) {
    UserManager::EquipFurnitureSkin(type, TargetIndex, false);
    CloseTargetUI(true);
    return;
  }
  // The callback keeps a Ref and tests it before touching the manager, since the answer need not
  // arrive within this call. The price is captured so that the logged amount is the one requested.
  engine::Ref<FurnitureSkinUIManager> self(this);
  UserManager::UseDecorationCurrency(
      price, [self, price](bool success) {
        if (self) self->OnPurchase(success, price);
      },
      ConfirmLayer, QuestMode, true);
}

// A failed payment opens the store and leaves the row, Target and the preview as they are, so the
// player can confirm again afterwards.
void FurnitureSkinUIManager::OnPurchase(bool success, int price) {
  if (!success) {
    PopupAdministrator::CreateStoreUI(StoreType::Candy, "screenview_furniture", 30000);
    return;
  }
  if (!Target) return;
  const FurnitureSkinItemType type = Target->type;
  if (QuestMode) {
    // The spend is not saved on its own in quest mode: the skin is owned and saved with it now, so a
    // save in between or a process ended before the quest's end loses neither.
    UserManager::AddFurnitureSkin(type, TargetIndex);
    // Remembered but not equipped yet; RealRegistredToQuestBuyItem does that later. Until then the
    // spot shows the skin only because a successful close leaves the preview in place.
    QuestBuySkin = FurnitureSkin(type, TargetIndex);
  } else {
    FrequencyFunction::OneShotAudio("Sounds/button_buy");
    UserManager::AddFurnitureSkin(type, TargetIndex);
    UserManager::EquipFurnitureSkin(type, TargetIndex, true);
  }
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    // The id has two digits for the type and two for the index counted from one: type 12 with
    // index 2 gives "skin1203".
    analytics->LogEvent("purchase_furniture", "furniture_id",
                        engine::Format("skin{0:D2}{1:D2}", static_cast<int>(type), TargetIndex + 1));
    analytics->GA_ResourceEvent(true, "candy", static_cast<float>(price), "buy", "furnitureSkin");
  }
  CloseTargetUI(true);
}

// The back button's handler: a cancel with a click sound.
void FurnitureSkinUIManager::CloseTargetUI() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  CloseTargetUI(false);
}

// The flag is cleared first, so a repeated call returns at once. With success the preview stays on
// the spot; without it the look from before the row comes back.
void FurnitureSkinUIManager::CloseTargetUI(bool success) {
  if (!IsOpenSkinUI) return;
  IsOpenSkinUI = false;
  // The preview is undone on the spot itself: the row counts as closed already.
  if (!success && Target) Target->SetSkin(EquipedIndex);
  Target = nullptr;
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockTouchProcess = false;
  // The list holds plain pointers, so it is emptied right after the objects are destroyed; SetSkin
  // and the next row would otherwise reach the old buttons.
  for (FurnitureSkinBtnContainer* button : currentContainers) engine::Destroy(button->gameObject());
  currentContainers.clear();
  SetActive(Go_CenetSelectUI, false);
  // A row opened from the bubble view returns to it. One opened by a quest on its own hides the
  // screen and lets the quest go on.
  if (IsOpenUI) {
    SetActive(Go_BubbleUI, true);
    ShowBubbles();
    SetActive(Go_UIExitBtn, true);
    SetActive(Go_BubbleUIExitBtn, false);
    SetActive(Go_CheckBtn, false);
  } else if (QuestMode) {
    SetActive(Go_UIExitBtn, false);
    SetActive(Go_BubbleUIExitBtn, false);
    SetActive(Go_CheckBtn, false);
    SetActive(Go_BubbleUI, false);
    if (QuestCallback) StartCoroutine(QuestNext());
    QuestMode = false;
  }
}

engine::Routine FurnitureSkinUIManager::QuestNext() {
  co_await engine::Seconds(QuestNextSeconds);
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  // The callback is moved out and the member emptied before the call, so the callback can itself
  // use SetCallback for a next step without that being wiped. The explicit null is needed because
  // a moved-from std::function has no guaranteed state.
  std::function<void()> next = std::move(QuestCallback);
  QuestCallback = nullptr;
  if (next) next();
}

// Replaces any earlier callback. It has to be set before the quest's row closes, as CloseTargetUI
// starts the wait only when one is present.
void FurnitureSkinUIManager::SetCallback(std::function<void()> nextQuestCallback) { QuestCallback = std::move(nextQuestCallback); }

// Acts only after a quest mode purchase; choosing an already owned skin leaves QuestBuySkin empty.
// The reset at the end makes a second call do nothing.
void FurnitureSkinUIManager::RealRegistredToQuestBuyItem() {
  if (!QuestBuySkin) return;
  // Already owned since the purchase; adding it again changes nothing.
  UserManager::AddFurnitureSkin(QuestBuySkin->type, QuestBuySkin->index);
  UserManager::EquipFurnitureSkin(QuestBuySkin->type, QuestBuySkin->index, true);
  QuestBuySkin.reset();
}
