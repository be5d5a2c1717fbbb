/*
 * Offers a continue when a run is out of time or customers or has met a fail condition, and
 * reports the answer once through a callback. Initialize picks the picture, texts and payment from
 * the retry type, then opens the popup. The buttons and the back key reach Buy, ShowAdvertise or
 * Exit by name. A yes comes from a used booster, spent jewels or a watched video, a no from Exit,
 * and all of them end in Answer, which sets answered_, calls back and closes. Later presses and
 * late callbacks see answered_ and do nothing.
 */
#include "tycoon_screens/TycoonGameRetry.h"

#include <string>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shop/AdvertiseManager.h"
#include "shop/StoreType.h"
#include "story/QuillbitTutorialManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;
constexpr const char* kScreen = "TycoonGameRetry";

// Builds the popup's tree and binds its parts to the fields. The handler names given to the
// buttons have to match the keys in Handlers, and the order of the sprite frames matters because
// Initialize selects them by number.
engine::GameObject* BuildRetry() {
  auto* root = PopupTemplates::Root("TycoonGameRetry");
  auto* offer = root->AddComponent<TycoonGameRetry>();
  engine::Transform* tf = root->transform();
  offer->back.Ps_TitleBack = parts::Sprite(tf, "Ps_TitleBack", {0, 240, -1}, {"title_normal", "title_hard"}, {520, 90});
  offer->back.Ps_Back = parts::Sprite(tf, "Ps_Back", {0, 0, 0.5f}, {"back_normal", "back_hard"}, {720, 520});
  offer->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 240, -2}, 40, {}, true);

  // The three icons share one position, as do Go_Goal and Go_Penalty below, and rely on Initialize
  // to show just the one that fits.
  offer->Go_Icon_Clock = parts::Group(tf, "Go_Icon_Clock", {0, 130, -1});
  parts::Sprite(offer->Go_Icon_Clock->transform(), "Ps_Clock", {0, 0, 0}, {"icon_retry_clock"}, {110, 110});
  offer->Go_Icon_Customer = parts::Group(tf, "Go_Icon_Customer", {0, 130, -1});
  parts::Sprite(offer->Go_Icon_Customer->transform(), "Ps_Customer", {0, 0, 0}, {"icon_retry_customer"}, {110, 110});
  offer->Go_Icon_Penalty = parts::Group(tf, "Go_Icon_Penalty", {0, 130, -1});
  parts::Sprite(offer->Go_Icon_Penalty->transform(), "Ps_PenaltyHead", {0, 0, 0}, {"icon_retry_penalty"}, {110, 110});

  // What is missing to the goal, in the goal's unit.
  offer->Go_Goal = parts::Group(tf, "Go_Goal", {0, 40, -1});
  // Initialize casts the game mode straight to a frame number, so this order has to follow the
  // numeric values of TycoonGameMode.
  offer->Ps_RemainIcon = parts::Sprite(offer->Go_Goal->transform(), "Ps_RemainIcon", {-50, 0, 0},
                                       {"icon_goal_score", "icon_goal_like", "icon_goal_relay"}, {60, 60});
  offer->Text_Remain = PopupTemplates::Text(offer->Go_Goal->transform(), "Text_Remain", {30, 0, 0}, 36, {}, true);
  // The fail condition that struck: a customer left, an item thrown away, an item broken.
  offer->Go_Penalty = parts::Group(tf, "Go_Penalty", {0, 40, -1});
  offer->Ps_Penalty = parts::Sprite(offer->Go_Penalty->transform(), "Ps_Penalty", {0, 0, 0},
                                    {"icon_penalty_leave", "icon_penalty_drop", "icon_penalty_broken"}, {70, 70});

  offer->Text_LackGuide = PopupTemplates::Text(tf, "Text_LackGuide", {0, -30, -1}, 28);
  offer->Text_GuideNote = PopupTemplates::Text(tf, "Text_GuideNote", {0, -80, -1}, 24);

  auto* pay = PopupTemplates::Button(tf, "Go_RetryBtn", {-140, -180, -1}, offer, "Buy");
  offer->Go_RetryBtn = pay->gameObject();
  parts::Sprite(pay->transform(), "Go_GemIcon", {-60, 0, -1}, {"icon_cash"}, {44, 44});
  offer->Text_CashPrice = PopupTemplates::Text(pay->transform(), "Text_CashPrice", {20, 0, -1}, 32, {}, true);
  offer->Go_UseText = PopupTemplates::Text(pay->transform(), "Go_UseText", {0, 0, -1}, 32, "UI_Use", true)->gameObject();
  offer->Go_Count = parts::Group(pay->transform(), "Go_Count", {100, 40, -2});
  parts::Sprite(offer->Go_Count->transform(), "Ps_CountBack", {0, 0, 0.5f}, {"badge_count"}, {56, 44});
  offer->Text_Count = PopupTemplates::Text(offer->Go_Count->transform(), "Text_Count", {0, 0, -1}, 24, {}, true);
  offer->Go_RetryAdBtn =
      PopupTemplates::Button(tf, "Go_RetryAdBtn", {140, -180, -1}, offer, "ShowAdvertise", "btn_video")->gameObject();

  PopupTemplates::Button(tf, "Btn_Close", {340, 230, -2}, offer, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(TycoonGameRetry::TemplatePath, BuildRetry);

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(engine::TextMesh* text, const std::string& value, std::string_view name) {
  if (parts::Bound(text, kScreen, name)) text->SetText(value);
}

}  // namespace

const engine::HandlerTable& TycoonGameRetry::Handlers() const {
  // These keys are also used as plain strings outside the template: AddBackKey takes "Exit" and
  // the tutorial target takes "Buy". Renaming a key means changing those too.
  static const auto table = engine::MakeHandlers<TycoonGameRetry>({{"Buy", &TycoonGameRetry::Buy},
                                                                   {"ShowAdvertise", &TycoonGameRetry::ShowAdvertise},
                                                                   {"Exit", &TycoonGameRetry::Exit}});
  return table;
}

void TycoonGameRetry::Initialize(bool hard, TycoonRetryType type, TycoonGameMode gameMode, TycoonGameFailType fail,
                                 int remain, std::function<void(bool)> callback) {
  hardLevel = hard;
  mode = gameMode;
  failType = fail;
  remainCount = remain;

  back.SetLevel(hard ? 1 : 0);
  Callback = std::move(callback);
  MyType = type;

  // A penalty has no booster: its branch hides the count badge and leaves IsUseRetry untouched.
  // The other types show the remaining amount and look up the booster of their kind.
  const bool penalty = type == TycoonRetryType::Penalty;
  Show(Go_Goal, !penalty);
  Show(Go_Penalty, penalty);
  Show(Go_Icon_Clock, type == TycoonRetryType::TimeOut);
  Show(Go_Icon_Customer, type == TycoonRetryType::CustomerOut);
  Show(Go_Icon_Penalty, penalty);

  if (penalty) {
    // Leave gives 0, Drop gives 1 and any other fail type gives 2. The number is both the sprite
    // frame and the end of the message key, so Drop shows icon_penalty_drop with
    // Message_Lack_Penalty1.
    const int n = fail == TycoonGameFailType::Leave ? 0 : fail == TycoonGameFailType::Drop ? 1 : 2;
    if (parts::Bound(Ps_Penalty, kScreen, "Ps_Penalty")) Ps_Penalty->SetFrame(n);
    Show(Go_Count, false);
    SetText(Text_LackGuide, engine::Format(Localization::Get(engine::Format("Message_Lack_Penalty{0}", n)), n),
            "Text_LackGuide");
    SetText(Text_Title, Localization::Get("TycoonLackPenalty"), "Text_Title");
    SetText(Text_GuideNote, Localization::Get("TycoonLackPenaltyDescription"), "Text_GuideNote");
    OpenAdvertiseButton(false);
  } else {
    if (parts::Bound(Ps_RemainIcon, kScreen, "Ps_RemainIcon")) Ps_RemainIcon->SetFrame(static_cast<int>(gameMode));
    SetText(Text_Remain, std::to_string(remain), "Text_Remain");
    SetText(Text_LackGuide, Localization::Get("Message_Lack"), "Text_LackGuide");
    const bool timeOut = type == TycoonRetryType::TimeOut;
    const int tutorial = timeOut ? 17 : 18;
    const TycoonItemType booster = BoosterOf(type);
    // The first continue after the early stages comes with one booster of the kind, and a guided touch.
    const bool gift = !UserManager::IsClearedTutorial(tutorial) && UserManager::CurStageIndex() > 4;
    // Added before the count is read below, so that the gift is part of it and the guided touch
    // can spend a booster instead of jewels. Stage index 4 is still too early; 5 is the first that
    // qualifies.
    if (gift) UserManager::AddTycoonItem(booster, "reward", "tutorial", 1);
    if (timeOut) {
      SetText(Text_Title, Localization::Get("TycoonLackTime"), "Text_Title");
      SetText(Text_GuideNote, engine::Format(Localization::Get("TycoonLackTimeDescription"), TycoonCV::RetryTime),
              "Text_GuideNote");
    } else {
      SetText(Text_Title, Localization::Get("TycoonLackCustomer"), "Text_Title");
      SetText(Text_GuideNote, Localization::Get("TycoonLackCustomerDescription"), "Text_GuideNote");
    }
    const int owned = UserManager::GetTycoonItemCount(booster);
    SetText(Text_Count, std::to_string(owned), "Text_Count");
    IsUseRetry = owned > 0;
    OpenAdvertiseButton(false);
    if (gift) ShowTutorial(tutorial);
  }

  // One button serves both payments: with a booster in hand it shows the use text in place of the
  // price. IsUseRetry has to be settled by now, and Buy later follows the same flag.
  if (Text_CashPrice) Text_CashPrice->gameObject()->SetActive(!IsUseRetry);
  if (!IsUseRetry) SetText(Text_CashPrice, std::to_string(TycoonCV::RetryPrice), "Text_CashPrice");
  Show(Go_UseText, IsUseRetry);

  AddBackKey("Exit");
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_continue");
  OpenPopup(true, true, nullptr);
}

void TycoonGameRetry::OpenAdvertiseButton(bool /*state*/) {
  // Whatever is asked, the pay button stands alone in the middle; the video continue is reachable
  // only through its handler.
  if (parts::Bound(Go_RetryBtn, kScreen, "Go_RetryBtn")) {
    engine::Transform* tf = Go_RetryBtn->transform();
    // Only x changes: from the template's {-140, -180, -1} the button moves to {0, -180, -1}.
    const engine::Vec3 at = tf->localPosition();
    tf->SetLocalPosition({0, at.y, at.z});
  }
  Show(Go_RetryAdBtn, false);
}

void TycoonGameRetry::ShowTutorial(int tuto_index) {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay) return;
  // The price label marks the spot on the pay button, even though Initialize hides it when a
  // booster is used. Without the label the popup's own position serves.
  const engine::Vec3 at = Text_CashPrice ? Text_CashPrice->transform()->position() : transform()->position();
  overlay->PlayTutorial(-1400, tuto_index, {QuillbitTutorialTargetInformation(at, this, "Buy", 0)});
}

void TycoonGameRetry::Buy() {
  if (answered_) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (IsUseRetry) {
    // A booster answers at once and bypasses DoProcess, so no jewel event is logged for it.
    UserManager::UseTycoonItem(BoosterOf(MyType));
    Answer(true);
    return;
  }
  const int price = TycoonCV::RetryPrice;
  UserManager::UseCashCurrency(
      price,
      [self = engine::Ref<TycoonGameRetry>(this), price](bool spent) {
        TycoonGameRetry* offer = self.get();
        if (!offer || offer->answered_) return;
        if (spent)
          offer->DoProcess(price);
        else
          PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_continue", 30000);
      },
      transform()->position().z - 50, true);
}

void TycoonGameRetry::ShowAdvertise() {
  if (answered_) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  AdvertiseManager* ads = AdvertiseManager::Instance();
  if (!ads) return;
  ads->ShowRewardVideo(
      [self = engine::Ref<TycoonGameRetry>(this)] {
        if (TycoonGameRetry* offer = self.get()) offer->ShowAdCallback();
      },
      "retry");
}

void TycoonGameRetry::ShowAdCallback() {
  if (answered_) return;
  // Counts continues by video alone; those paid with jewels or a booster leave it as it is.
  engine::CheckedPrefs::SetInt("DailyRetryCount", engine::CheckedPrefs::GetInt("DailyRetryCount", 0) + 1);
  DoProcess(0);
}

// Shared end of the jewel and video continues. The price is what was spent, so a video logs its
// event with 0 jewels.
void TycoonGameRetry::DoProcess(int price) {
  if (answered_) return;
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->GA_ResourceEvent(true, "jewel", static_cast<float>(price), "buy", "reTryTycoonGame");
  Answer(true);
}

void TycoonGameRetry::Exit() {
  if (answered_) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Answer(false);
}

void TycoonGameRetry::Answer(bool yes) {
  if (answered_) return;
  // Set before the callback runs, so anything it triggers that comes back to Buy, Exit or Answer
  // stops at the check.
  answered_ = true;
  // Moved to a local and then cleared, since a moved-from std::function is left in an unspecified
  // state. Die comes last, so the popup has not yet been told to close while the callback runs.
  if (auto answer = std::move(Callback)) {
    Callback = nullptr;
    answer(yes);
  }
  Die(true);
}

// Counterpart of AddBackKey in Initialize: the back key is released together with the popup.
void TycoonGameRetry::DieListener() { RemoveBackKeyAndDestroy(); }
