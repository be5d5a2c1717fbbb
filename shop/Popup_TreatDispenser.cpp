/*
 * Builds the treat dispenser popup as a template and runs it on the current user's profile.
 * Refresh repaints the whole screen from the profile, while the reports of TreatDispenserTimer
 * update the countdown and the collect and skip buttons between repaints. Button presses change
 * the profile, save it and then call Refresh, so the screen follows the data and holds no counts
 * of its own. Spending jewels goes through PayJewels, which applies the purchase only after the
 * spend has succeeded. Initialize must run first, because Refresh depends on the button position,
 * the text format and the subscriptions it sets up.
 */
#include "shop/Popup_TreatDispenser.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyType.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/EffectListItem.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/TextMeshProTimer.h"
#include "shell/Utilities.h"
#include "shop/AdvertiseManager.h"
#include "shop/StoreType.h"
#include "shop/TreatDispenserTimer.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

constexpr const char* kScreen = "Popup_TreatDispenser";
// Where the level label sits beside its marker.
constexpr engine::Vec3 kLevelPivotOffset{50, 15, -2};

// Creates the object tree and stores each child in the popup's pointers. The handler names given
// to the buttons are plain strings and must match the keys in Handlers.
engine::GameObject* Build() {
  auto* root = PopupTemplates::Root(kScreen);
  auto* popup = root->AddComponent<Popup_TreatDispenser>();
  engine::Transform* tf = root->transform();
  if (engine::Transform* panel = tf->Find("Go_Panel"))
    if (auto* sprite = panel->gameObject()->GetComponent<engine::ui::PackedSprite>()) sprite->SetSize(1040, 600);
  PopupTemplates::Text(tf, "Text_Title", {0, 255, -1}, 44, "UI_TreatDispenserTitle", true);
  PopupTemplates::Button(tf, "Btn_Exit", {480, 255, -1}, popup, "Exit", "btn_close", {80, 80});

  // The machine, left: its count of held treats over the capacity, and one group per state.
  auto* machine = PopupTemplates::Group(tf, "Machine", {-250, 10, -1});
  engine::Transform* mt = machine->transform();
  auto* sk = PopupTemplates::Group(mt, "Sk_Treat", {0, 40, -1});
  popup->Sk_Treat = sk->AddComponent<engine::SkeletonAnimation>();
  popup->Sk_Treat->Initialize(Popup_TreatDispenser::SkeletonModel);
  PopupTemplates::Sprite(mt, "Ps_CountBack", {0, 190, -0.5f}, "popup_panel", {200, 50});
  popup->Text_CureOneCount = PopupTemplates::Text(mt, "Text_CureOneCount", {0, 190, -1}, 30, {}, true);

  popup->Go_ValidDispenserUI = PopupTemplates::Group(mt, "Go_ValidDispenserUI", {0, -120, -1});
  PopupTemplates::Text(popup->Go_ValidDispenserUI->transform(), "Text_NextCharge", {-60, 0, 0}, 24,
                       "UI_TreatDispenserNextCharge", true);
  popup->Text_Timer = PopupTemplates::Text(popup->Go_ValidDispenserUI->transform(), "Text_Timer", {80, 0, 0}, 30, {}, true);
  popup->Go_JustCollectUI = PopupTemplates::Group(mt, "Go_JustCollectUI", {0, -120, -1});
  PopupTemplates::Text(popup->Go_JustCollectUI->transform(), "Text_JustCollect", {0, 0, 0}, 26,
                       "UI_TreatDispenserReady", true);
  popup->Go_MaxDispenserUI = PopupTemplates::Group(mt, "Go_MaxDispenserUI", {0, -120, -1});
  PopupTemplates::Text(popup->Go_MaxDispenserUI->transform(), "Text_MaxNote", {0, 18, 0}, 24, "UI_TreatDispenserFull",
                       true);
  popup->Text_MaxDispenserCount =
      PopupTemplates::Text(popup->Go_MaxDispenserUI->transform(), "Text_MaxDispenserCount", {0, -18, 0}, 28, {}, true);

  // The buttons under the machine: collect and skip share a place; the video button beside them.
  auto* collect = PopupTemplates::Button(mt, "Tf_CollectBtn", {-110, -200, -1}, popup, "CollectTreats", "btn_common",
                                         {200, 80});
  popup->Tf_CollectBtn = collect->transform();
  // The two tutorial points repeat the coordinates of Sk_Treat and Tf_CollectBtn by hand, so
  // moving either of those means moving its point as well.
  popup->Tf_TutoPos1 = PopupTemplates::Group(mt, "Tf_TutoPos1", {0, 40, -1})->transform();
  popup->Tf_TutoPos2 = PopupTemplates::Group(mt, "Tf_TutoPos2", {-110, -200, -1})->transform();
  popup->Text_TreatCount = PopupTemplates::Text(collect->transform(), "Text_TreatCount", {0, 0, -1}, 26, {}, true);
  // Same place and size as the collect button, so at most one of the two may stay visible.
  // UpdateCollectBtn keeps that rule on each report.
  auto* skip = PopupTemplates::Button(mt, "Tf_SkipBtn", {-110, -200, -1}, popup, "SkipTreats", "btn_common", {200, 80});
  popup->Tf_SkipBtn = skip->transform();
  PopupTemplates::Sprite(skip->transform(), "Ps_Jewel", {-60, 0, -1}, "CashCurrency", {40, 40});
  popup->Text_SkipPrice = PopupTemplates::Text(skip->transform(), "Text_SkipPrice", {20, 0, -1}, 28, {}, true);
  auto* video = PopupTemplates::Button(mt, "Go_ShowAd", {110, -200, -1}, popup, "ShowVideo", "btn_common", {200, 80});
  popup->Go_ShowAd = video->gameObject();
  PopupTemplates::Sprite(video->transform(), "Ps_Icon", {-60, 0, -1}, "icon_video", {44, 44});
  PopupTemplates::Text(video->transform(), "Text_Free", {20, 0, -1}, 26, "UI_TreatDispenserVideo", true);
  // Lies exactly over the video button. UpdateAdvertiseBtn shows one and hides the other.
  popup->Go_WaitAd = PopupTemplates::Group(mt, "Go_WaitAd", {110, -200, -1});
  popup->Ps_WaitAdBack =
      popup->Go_WaitAd->AddComponent<engine::ui::PackedSprite>("btn_common", engine::Vec2{200, 80});
  auto* waitText = PopupTemplates::Text(popup->Go_WaitAd->transform(), "AdvertiseTimer", {0, 0, -1}, 28, {}, true);
  popup->AdvertiseTimer = waitText->gameObject()->AddComponent<TextMeshProTimer>();
  popup->AdvertiseTimer->TMPRO = waitText;
  popup->AdvertiseTimer->showSecondInHour = true;

  // The storage panel, right: six level markers on a bar, the level label beside the current one,
  // and the next level's capacity and price (or the top level's capacity).
  auto* storage = PopupTemplates::Group(tf, "Storage", {230, 10, -1});
  engine::Transform* st = storage->transform();
  PopupTemplates::Text(st, "Text_StorageTitle", {0, 180, -1}, 32, "UI_TreatStorageTitle", true);
  PopupTemplates::Sprite(st, "Ps_ProgressBack", {0, 110, -0.5f}, "popup_panel", {520, 24});
  for (int i = 0; i < Popup_TreatDispenser::StorageMarkerCount; ++i) {
    // Slots stand 100 units apart and centred on the bar: slot 0 at x -250, slot 5 at x 250, which
    // leaves 10 units of the 520-wide bar beyond each end.
    auto* slot = PopupTemplates::Group(st, "Slot" + std::to_string(i), {-250 + 100.f * static_cast<float>(i), 110, -1});
    PopupTemplates::Sprite(slot->transform(), "Ps_Empty", {0, 0, 0}, "white", {30, 30})
        ->GetComponent<engine::ui::PackedSprite>()
        ->SetColor({0.55f, 0.5f, 0.45f, 1});
    // The marker sits inside its slot at x 0 and y 0, so the position along the bar is the slot's.
    // Refresh therefore reads the parent's position when it places the level label.
    popup->Go_ProgressForStorage[static_cast<std::size_t>(i)] =
        PopupTemplates::Sprite(slot->transform(), "Go_ProgressForStorage", {0, 0, -0.5f}, "icon_check", {34, 34});
  }
  popup->Tf_StorageLevelPivot = PopupTemplates::Group(st, "Tf_StorageLevelPivot", {0, 0, 0})->transform();
  popup->Text_StorageLevel = PopupTemplates::Text(popup->Tf_StorageLevelPivot, "Text_StorageLevel", {0, 0, 0}, 22, {}, true);

  popup->Go_StorageUI = PopupTemplates::Group(st, "Go_StorageUI", {0, -40, -1});
  engine::Transform* su = popup->Go_StorageUI->transform();
  PopupTemplates::Text(su, "Text_Capacity", {0, 70, 0}, 24, "UI_TreatStorageCapacity", true);
  popup->Text_CurStorageLevelOfAmount = PopupTemplates::Text(su, "Text_CurStorageLevelOfAmount", {-80, 20, 0}, 34, {}, true);
  PopupTemplates::Text(su, "Text_Arrow", {0, 20, 0}, 34, {}, true)->SetText(">");
  popup->Text_NextStorageLevelOfAmount =
      PopupTemplates::Text(su, "Text_NextStorageLevelOfAmount", {80, 20, 0}, 34, {}, true);
  auto* buy = PopupTemplates::Button(su, "Btn_BuyStorage", {0, -160, 0}, popup, "BuyStorage", "btn_common", {240, 80});
  PopupTemplates::Sprite(buy->transform(), "Ps_Jewel", {-70, 0, -1}, "CashCurrency", {40, 40});
  popup->Text_StorageUpgradePrice = PopupTemplates::Text(buy->transform(), "Text_StorageUpgradePrice", {20, 0, -1}, 28, {}, true);
  popup->Go_MaxStorageUI = PopupTemplates::Group(st, "Go_MaxStorageUI", {0, -40, -1});
  PopupTemplates::Text(popup->Go_MaxStorageUI->transform(), "Text_MaxStorage", {0, 40, 0}, 26, "UI_TreatStorageMax", true);
  popup->Text_MaxStorageLevelOfAmount =
      PopupTemplates::Text(popup->Go_MaxStorageUI->transform(), "Text_MaxStorageLevelOfAmount", {0, -20, 0}, 40, {}, true);
  return root;
}
ENGINE_TEMPLATE(Popup_TreatDispenser::TemplatePath, Build);

// These helpers accept null, so a child that the template lacks costs only its own part of the
// screen. ReportMissingChildren has logged it by then.
void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(engine::Transform* tf, bool shown) {
  if (tf) tf->gameObject()->SetActive(shown);
}
void SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->SetText(value);
}

float MainCameraZ() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->transform()->position().z : 0;
}

int Capacity(const User& user) { return UserCV::GetMaxTreatDispenserCountRange(user.dispenserLevel); }
// Treats waiting in the machine count towards the limit as well as the player's stock. With a
// capacity of 10, a stock of 7 and 3 waiting is full, although the stock alone still has room.
bool IsFull(const User& user) { return user.item_CureOne_count + user.dispenserTreatCount >= Capacity(user); }

}  // namespace

// The table is built on the first call and shared by all instances. "Exit" serves both the close
// button and the back key that Initialize adds.
const engine::HandlerTable& Popup_TreatDispenser::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_TreatDispenser>({
      {"CollectTreats", &Popup_TreatDispenser::CollectTreats},
      {"SkipTreats", &Popup_TreatDispenser::SkipTreats},
      {"ShowVideo", &Popup_TreatDispenser::ShowVideo},
      {"BuyStorage", &Popup_TreatDispenser::BuyStorage},
      {"Exit", &Popup_TreatDispenser::Exit},
  });
  return table;
}

void Popup_TreatDispenser::ReportMissingChildren() const {
  // Pointers of unrelated types fit in one list because only their being null matters here.
  const std::pair<const void*, const char*> children[] = {
      {Go_MaxDispenserUI, "Go_MaxDispenserUI"},
      {Go_JustCollectUI, "Go_JustCollectUI"},
      {Go_ValidDispenserUI, "Go_ValidDispenserUI"},
      {Text_MaxDispenserCount, "Text_MaxDispenserCount"},
      {Text_CureOneCount, "Text_CureOneCount"},
      {Text_Timer, "Text_Timer"},
      {Sk_Treat, "Sk_Treat"},
      {Tf_CollectBtn, "Tf_CollectBtn"},
      {Text_TreatCount, "Text_TreatCount"},
      {Tf_SkipBtn, "Tf_SkipBtn"},
      {Text_SkipPrice, "Text_SkipPrice"},
      {Go_ShowAd, "Go_ShowAd"},
      {Go_WaitAd, "Go_WaitAd"},
      {Ps_WaitAdBack, "Ps_WaitAdBack"},
      {AdvertiseTimer, "AdvertiseTimer"},
      {Go_MaxStorageUI, "Go_MaxStorageUI"},
      {Go_StorageUI, "Go_StorageUI"},
      {Tf_StorageLevelPivot, "Tf_StorageLevelPivot"},
      {Text_StorageLevel, "Text_StorageLevel"},
      {Text_MaxStorageLevelOfAmount, "Text_MaxStorageLevelOfAmount"},
      {Text_CurStorageLevelOfAmount, "Text_CurStorageLevelOfAmount"},
      {Text_NextStorageLevelOfAmount, "Text_NextStorageLevelOfAmount"},
      {Text_StorageUpgradePrice, "Text_StorageUpgradePrice"},
  };
  for (const auto& [child, name] : children)
    if (!child) tycoon_screen_parts::LogMissing(kScreen, name);
  // A marker without a parent is as useless as a missing one, since the level label takes its
  // place from the slot. One log line covers the whole array.
  for (engine::GameObject* marker : Go_ProgressForStorage)
    if (!marker || !marker->transform()->parent()) {
      tycoon_screen_parts::LogMissing(kScreen, "Go_ProgressForStorage");
      break;
    }
}

// The order matters. The profile's values are updated before anything is drawn, and the
// subscription comes before Refresh so that the report Refresh triggers reaches this popup.
void Popup_TreatDispenser::Initialize() {
  ReportMissingChildren();
  if (UserManager::user) UserManager::user->UpdateTreatDispenserValues();
  if (Ps_WaitAdBack) Ps_WaitAdBack->material().SetFloat("_EffectAmount", 1.0f);
  // Must be read before the first Refresh, which may move the button to x 0. After that the
  // template's value could no longer be recovered from the button.
  if (Tf_CollectBtn) collectBtnOriginalPosX = Tf_CollectBtn->localPosition().x;
  btnText_CollectTreatCount = Localization::Get("UI_CollectTreatCount");
  Subscribe();
  Refresh(false);
  OpenPopup(true, true, nullptr);
  AddBackKey("Exit");
}

// The handlers hold a Ref and test it before use, because the timer is a separate object and may
// report after this popup has gone.
void Popup_TreatDispenser::Subscribe() {
  TreatDispenserTimer* timer = TreatDispenserTimer::Instance();
  // Only one pair of ids is kept. Subscribing twice would overwrite them and leave the first pair
  // of handlers impossible to remove.
  if (!timer || subscribed_) return;
  engine::Ref<Popup_TreatDispenser> self(this);
  updateId_ = timer->OnUpdateTreatDispenser.Add([self](int seconds) {
    if (self) self->OnUpdateTreatDispenser(seconds);
  });
  finishId_ = timer->OnFinishTreatDispenser.Add([self] {
    if (self) self->OnFinishTreatDispenser();
  });
  subscribed_ = true;
}

// Called from both DieListener and OnDestroy. The flag turns the second call into a no-op, so the
// same ids are not removed twice.
void Popup_TreatDispenser::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (TreatDispenserTimer* timer = TreatDispenserTimer::Instance()) {
    timer->OnUpdateTreatDispenser.Remove(updateId_);
    timer->OnFinishTreatDispenser.Remove(finishId_);
  }
}

// Redraws the machine and the storage panel from the profile and may be called at any time after
// Initialize. Without a user the screen stays as it was.
void Popup_TreatDispenser::Refresh(bool /*InitializeRefresh*/) {
  User* user = UserManager::user.get();
  if (!user) return;
  const int capacity = Capacity(*user);
  const int level = user->dispenserLevel;
  // The player's stock over the capacity, without the treats still in the machine. A stock of 7
  // with 3 waiting and a capacity of 10 reads 7/10 even though the machine is full.
  const std::string held = engine::Format("{0}/{1}", user->item_CureOne_count, capacity);
  SetText(Text_CureOneCount, held);
  // All three state groups are hidden first, so each branch below has to show only its own.
  Show(Go_MaxDispenserUI, false);
  Show(Go_JustCollectUI, false);
  Show(Go_ValidDispenserUI, false);

  if (!IsFull(*user)) {
    if (Sk_Treat) Sk_Treat->state().SetAnimation(0, AnimFilling, true);
    Show(Go_ValidDispenserUI, true);
    Show(Tf_CollectBtn, true);
    Show(Tf_SkipBtn, true);
    Show(Go_ShowAd, true);
    // Returns collect to its place beside the video button after a full state has centred it. Skip
    // then takes its y and z from collect, which keeps the two aligned.
    for (engine::Transform* button : {Tf_CollectBtn, Tf_SkipBtn}) {
      if (!button || !Tf_CollectBtn) continue;
      const engine::Vec3 place = Tf_CollectBtn->localPosition();
      button->SetLocalPosition({collectBtnOriginalPosX, place.y, place.z});
    }
    // Its report sets the timer, collect and skip.
    user->UpdateTreatDispenserValues();
    // Has the last word on the video button shown above: if a wait is still running, the countdown
    // replaces it.
    UpdateAdvertiseBtn();
  } else {
    Show(Go_ShowAd, false);
    Show(Go_WaitAd, false);
    Show(Tf_SkipBtn, false);
    // A countdown left running would bring the video button back when it ended, although a full
    // dispenser hides it.
    if (AdvertiseTimer) AdvertiseTimer->StopTimer();
    IsPlayedAdvertiseTimer = false;
    // Full with nothing in the machine means the stock alone has reached the capacity, so there is
    // nothing to collect.
    if (user->dispenserTreatCount <= 0) {
      if (Sk_Treat) Sk_Treat->state().SetAnimation(0, AnimFullFromStock, false);
      Show(Go_MaxDispenserUI, true);
      Show(Tf_CollectBtn, false);
      SetText(Text_MaxDispenserCount, held);
    } else {
      if (Sk_Treat) Sk_Treat->state().SetAnimation(0, AnimJustCollect, false);
      Show(Go_JustCollectUI, true);
      Show(Tf_CollectBtn, true);
      if (Tf_CollectBtn) {
        const engine::Vec3 place = Tf_CollectBtn->localPosition();
        // Skip and video are both hidden in this state, so the collect button moves to the centre
        // of the machine.
        Tf_CollectBtn->SetLocalPosition({0, place.y, place.z});
      }
      SetText(Text_TreatCount, engine::Format(btnText_CollectTreatCount, user->dispenserTreatCount));
    }
  }

  // The storage panel.
  const int last = StorageMarkerCount - 1;
  // Lights each marker up to and including the current level: level 2 lights markers 0, 1 and 2.
  for (int i = 0; i < StorageMarkerCount; ++i) Show(Go_ProgressForStorage[static_cast<std::size_t>(i)], level >= i);
  // The clamp keeps the index inside the array even if the stored level lies outside the marker
  // range.
  engine::GameObject* marker = Go_ProgressForStorage[static_cast<std::size_t>(std::clamp(level, 0, last))];
  if (Tf_StorageLevelPivot && marker && marker->transform()->parent()) {
    const engine::Vec3 at = marker->transform()->parent()->localPosition();
    // The pivot and the slots share the storage panel as parent, so local positions can be added
    // directly. At level 2 the slot is at (-50, 110, -1) and the label lands at (0, 125, -3).
    Tf_StorageLevelPivot->SetLocalPosition(
        {at.x + kLevelPivotOffset.x, at.y + kLevelPivotOffset.y, at.z + kLevelPivotOffset.z});
  }
  // Levels are stored from 0 but shown from 1: level 0 reads "Lv. 1", level 4 reads "Lv. 5", and
  // level 5 reads "Max". This limit comes from the marker count, while the one below comes from
  // the capacity table, so the two sizes must be changed together.
  SetText(Text_StorageLevel, level < last ? engine::Format("Lv. {0}", level + 1) : std::string("Max"));
  const bool top = level >= MaxStorageLevel;
  Show(Go_StorageUI, !top);
  Show(Go_MaxStorageUI, top);
  if (!top) {
    SetText(Text_CurStorageLevelOfAmount, std::to_string(capacity));
    // Asking for level + 1 is valid only in this branch, where the level is below the last entry
    // of the table.
    SetText(Text_NextStorageLevelOfAmount, std::to_string(UserCV::GetMaxTreatDispenserCountRange(level + 1)));
    SetText(Text_StorageUpgradePrice, engine::FormatValue(UserCV::GetTreatDispenserLevelUpPrice(level + 1), "N0"));
  } else {
    SetText(Text_MaxStorageLevelOfAmount, std::to_string(capacity));
  }
}

void Popup_TreatDispenser::OnUpdateTreatDispenser(int remainSecond) {
  // Offline the rule reports 0 seconds, which would price the skip at one jewel.
  onlineReport_ = BackendManager::IsConnectedInternet();
  SetText(Text_Timer, Utilities::ConvertToTime(remainSecond, false, true));
  UpdateCollectBtn(remainSecond);
}

// Chooses between collect and skip. Waiting treats win over everything else; otherwise skip
// appears only while the dispenser has room and the last report was made online.
void Popup_TreatDispenser::UpdateCollectBtn(int remainSecond) {
  const User* user = UserManager::user.get();
  if (!user) return;
  if (user->dispenserTreatCount > 0) {
    Show(Tf_SkipBtn, false);
    Show(Tf_CollectBtn, true);
    SetText(Text_TreatCount, engine::Format(btnText_CollectTreatCount, user->dispenserTreatCount));
    return;
  }
  Show(Tf_CollectBtn, false);
  if (IsFull(*user) || !onlineReport_) {
    Show(Tf_SkipBtn, false);
    return;
  }
  Show(Tf_SkipBtn, true);
  // Kept as well as shown, because SkipTreats charges this stored value. The player pays the price
  // last displayed, not one worked out again at the click.
  skippedPrice = UserCV::GetTimeSkipPrice(remainSecond);
  SetText(Text_SkipPrice, engine::FormatValue(skippedPrice, "N0"));
}

// Finishing a charge can change the machine's state, animation and button positions, so it needs
// the full repaint and not just the button update.
void Popup_TreatDispenser::OnFinishTreatDispenser() { Refresh(false); }

// Stops any earlier countdown before deciding, so repeated calls from Refresh don't leave an old
// one running beside the new state.
void Popup_TreatDispenser::UpdateAdvertiseBtn() {
  if (AdvertiseTimer) AdvertiseTimer->StopTimer();
  IsPlayedAdvertiseTimer = false;
  const double wait = (UserCV::GetDispenserWaitEndDate() - BackendManager::DateTimeNow()).TotalSeconds();
  // No stored end reads as now: no wait.
  if (wait <= 0) {
    Show(Go_ShowAd, true);
    Show(Go_WaitAd, false);
    return;
  }
  Show(Go_WaitAd, true);
  Show(Go_ShowAd, false);
  if (!AdvertiseTimer) return;
  IsPlayedAdvertiseTimer = true;
  // The cast drops the fraction, so a wait of 90.7 seconds counts down from 90. When it ends, the
  // callback swaps the buttons itself without a Refresh.
  AdvertiseTimer->Init(static_cast<int>(wait), [self = engine::Ref<Popup_TreatDispenser>(this)] {
    if (!self) return;
    Show(self->Go_ShowAd, true);
    Show(self->Go_WaitAd, false);
    self->IsPlayedAdvertiseTimer = false;
  });
}

void Popup_TreatDispenser::CollectTreats() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  const User* user = UserManager::user.get();
  if (!user || user->dispenserTreatCount <= 0) return;
  // A stock already at the capacity has no room: everything stored would be lost.
  const int room = std::max(Capacity(*user) - user->item_CureOne_count, 0);
  // With a capacity of 10, a stock of 8 and 5 waiting, room is 2, so the player is asked first.
  // Yes adds 2 and gives up the other 3; no changes nothing.
  if (user->dispenserTreatCount <= room) {
    CollectTreatFunction(user->dispenserTreatCount);
    return;
  }
  // Below the top level and at the top level the player gets different warning texts.
  const char* warning = user->dispenserLevel < MaxStorageLevel ? "UI_MaxTreatWarning" : "UI_MaxTreatWarning_Max";
  PopupAdministrator::CreateYesNoPopup("", Localization::Get(warning), Localization::Get("UI_Yes"),
                                       Localization::Get("UI_No"), {0, 0, transform()->position().z - 50},
                                       [self = engine::Ref<Popup_TreatDispenser>(this), room](bool yes) {
                                         if (yes && self) self->CollectTreatFunction(room);
                                       },
                                       false, false);
}

// Empties the machine whatever the count, so treats beyond collectedCount are given up here. The
// caller must already have limited the count to the free room and obtained consent for any loss.
void Popup_TreatDispenser::CollectTreatFunction(int collectedCount) {
  User* user = UserManager::user.get();
  if (!user) return;
  user->item_CureOne_count += collectedCount;
  user->dispenserTreatCount = 0;
  // When this collection fills the stock to the capacity, the charge period is restarted from the
  // present moment.
  if (user->item_CureOne_count >= Capacity(*user)) user->treatDispenserLastChargingTime = BackendManager::DateTimeNow();
  UserManager::Save(false);
  Refresh(false);
  ShowRewardEffect(collectedCount);
}

// Purely visual: the treats are already credited and saved before this runs, so a failed
// instantiation costs the player nothing.
void Popup_TreatDispenser::ShowRewardEffect(int count) {
  auto* reveal = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath);
  if (!reveal) return;
  reveal->transform()->SetLocalPosition({0, 0, MainCameraZ() + 50});
  reveal->Initialize(nullptr, EffectListItem(RewardType::Item_CureOne, count), false, nullptr, 0.7f, "");
}

void Popup_TreatDispenser::SkipTreats() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The price shown after an offline report is not a price.
  if (!UserManager::user || !onlineReport_ || !Tf_SkipBtn || !Tf_SkipBtn->gameObject()->activeSelf()) return;
  // Fills the machine rather than the stock, so the player still has to collect. The charge period
  // restarts too, since the skipped one has been paid for.
  PayJewels(skippedPrice, "skip", [](User& user) {
    user.dispenserTreatCount = UserCV::TreatDispenserChargingCount;
    user.treatDispenserLastChargingTime = BackendManager::DateTimeNow();
    UserManager::Save(false);
  });
}

// The itemType pointer is kept until the spend is answered and is not copied here, so it must
// outlive the call. Both callers pass string literals.
void Popup_TreatDispenser::PayJewels(int price, const char* itemType, std::function<void(User&)> paid) {
  UserManager::UseCashCurrency(
      price,
      [self = engine::Ref<Popup_TreatDispenser>(this), price, itemType, paid = std::move(paid)](bool spent) {
        if (!self) return;
        if (!spent) {
          PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_treatdispenser",
                                            PopupAdministrator::NoPopupLayer);
          return;
        }
        // The profile is fetched again when the answer arrives, not carried over from the moment
        // of the click.
        User* user = UserManager::user.get();
        if (!user) return;
        // Runs before Refresh so that the repaint shows what was bought. The paid callbacks save
        // the profile themselves; nothing here does it for them.
        paid(*user);
        self->Refresh(false);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
          analytics->GA_ResourceEvent(true, std::string(AnalyticsCatalog::CurrencyName(CurrencyType::Cash)),
                                      static_cast<float>(price), itemType, "dispenser");
      },
      transform()->position().z - 50, true);
}

// Grants nothing by itself. The treat is added in OpenRewardPopup, when the advertising manager
// calls back.
void Popup_TreatDispenser::ShowVideo() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (AdvertiseManager* ads = AdvertiseManager::Instance())
    ads->ShowRewardVideo(
        [self = engine::Ref<Popup_TreatDispenser>(this)] {
          if (self) self->OpenRewardPopup();
        },
        "treat");
}

void Popup_TreatDispenser::OpenRewardPopup() {
  User* user = UserManager::user.get();
  if (!user) return;
  // The reward goes straight into the player's stock and leaves the machine's content and charge
  // time alone.
  user->item_CureOne_count += 1;
  UserManager::Save(false);
  // Must come before Refresh, which reads this date through UpdateAdvertiseBtn. In the other order
  // the video button would be offered again at once.
  UserCV::SetDispenserWaitEndDate();
  Refresh(false);
  ShowRewardEffect(1);
}

void Popup_TreatDispenser::BuyStorage() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  const User* owner = UserManager::user.get();
  // At the top level there is no next entry, so this check also keeps the price lookup below
  // within the table.
  if (!owner || owner->dispenserLevel >= MaxStorageLevel) return;
  PayJewels(UserCV::GetTreatDispenserLevelUpPrice(owner->dispenserLevel + 1), "upgrade", [](User& user) {
    // Taken before the level rises, because the larger capacity would change the answer. A stock
    // of 10 is full at a capacity of 10 but no longer at 15, and the timer needs to know the state
    // before the upgrade.
    const bool full = IsFull(user);
    user.dispenserLevel += 1;
    UserManager::Save(false);
    // A full dispenser starts a new charge period now; otherwise the running one continues.
    if (TreatDispenserTimer* timer = TreatDispenserTimer::Instance()) timer->StartTimer(full);
  });
}

void Popup_TreatDispenser::Exit() { ClickAndDie(); }

// Takes back what Initialize registered, the timer handlers and the back key, before the object is
// destroyed. The lobby's alert is set on the way out, after any changes made in the popup.
void Popup_TreatDispenser::DieListener() {
  Unsubscribe();
  RemoveBackKey();
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetTreatDispenserAlert();
  engine::Destroy(gameObject());
}

// Covers a destruction that does not pass through DieListener, so the timer keeps no handlers for
// a dead popup.
void Popup_TreatDispenser::OnDestroy() { Unsubscribe(); }
