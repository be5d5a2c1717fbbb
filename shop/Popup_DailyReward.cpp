/*
 * Builds a board of seven covers in code and pays out the current day. Initialize reads the user's
 * board and day, fills the covers and keeps today's cover as target. Receive locks the board and
 * starts ReceiveSequence, which plays the cover's animation, grants and saves the reward, and then
 * shows a reveal whose callback closes the board. A finished video grants nothing by itself: it
 * sets X2Flag, which the same sequence reads when it works out the amount.
 */
#include "shop/Popup_DailyReward.h"

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/EffectListItem.h"
#include "shell/EffectListObject.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shop/AdvertiseManager.h"
#include "shop/DailyCover.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

using tycoon_screen_parts::Bound;
constexpr const char* kScreen = "Popup_DailyReward";
constexpr float kCoverSpacing = 140;

DailyCover* Cover(engine::Transform* parent, int index) {
  // The 3 is the middle index of seven covers: index 0 lands at -420, index 3 at 0 and index 6 at
  // 420. Another DayCount would need another middle.
  const float x = (static_cast<float>(index) - 3) * kCoverSpacing;
  auto* object = PopupTemplates::Group(parent, "DailyCover" + std::to_string(index + 1), {x, 30, -1});
  auto* cover = object->AddComponent<DailyCover>();
  engine::Transform* tf = object->transform();
  cover->Go_NormalBack = PopupTemplates::Sprite(tf, "Go_NormalBack", {0, 0, 0}, "popup_panel", {126, 190});
  cover->Go_TodayBack = PopupTemplates::Sprite(tf, "Go_TodayBack", {0, 0, 0}, "btn_skin_back_selected", {132, 196});
  cover->Go_CurDayEffect = PopupTemplates::Sprite(tf, "Go_CurDayEffect", {0, 0, 0.5f}, "white", {150, 214});
  cover->Go_CurDayEffect->GetComponent<engine::ui::PackedSprite>()->SetColor({1.0f, 0.9f, 0.4f, 0.45f});
  cover->Text_Day = PopupTemplates::Text(tf, "Text_Day", {0, 70, -1}, 26, {}, true);
  engine::GameObject* item = EffectListObject::Build(RewardType::Currency_Cash, true);
  item->SetName("Item");
  item->transform()->SetParent(tf, false);
  item->transform()->SetLocalPosition({0, 5, -1});
  item->transform()->SetLocalScale({0.8f, 0.8f, 1});
  cover->Item = item->GetComponent<EffectListObject>();
  auto* stamp = PopupTemplates::Sprite(tf, "Stamp", {0, 0, -3}, "icon_check", {90, 90});
  cover->stampAnimator = stamp->AddComponent<engine::Animator>();
  cover->stampAnimator->Initialize(DailyCover::StampController);
  return cover;
}

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root(kScreen);
  auto* popup = root->AddComponent<Popup_DailyReward>();
  engine::Transform* tf = root->transform();
  // The panel comes from the shared root and is looked up by name. The outer covers reach 420 + 66
  // = 486 from the centre, which fits within half of the 1060 width.
  if (engine::Transform* panel = tf->Find("Go_Panel"))
    if (auto* sprite = panel->gameObject()->GetComponent<engine::ui::PackedSprite>()) sprite->SetSize(1060, 520);
  PopupTemplates::Text(tf, "Text_Title", {0, 215, -1}, 44, "UI_DailyRewardTitle", true);
  // The array index is the zero-based day. Initialize relies on this order to pair covers with
  // rewards and to pick today's cover.
  for (int i = 0; i < Popup_DailyReward::DayCount; ++i) popup->dailyCovers[static_cast<std::size_t>(i)] = Cover(tf, i);
  auto* receive = PopupTemplates::Button(tf, "Tf_NormalBtn", {-150, -185, -1}, popup, "Receive", "btn_common", {260, 90});
  PopupTemplates::Text(receive->transform(), "Text_Receive", {0, 0, -1}, 32, "UI_Receive", true);
  popup->Tf_NormalBtn = receive->transform();
  auto* twice = PopupTemplates::Button(tf, "Go_DoubleBtn", {150, -185, -1}, popup, "ReceiveX2", "btn_common", {260, 90});
  PopupTemplates::Sprite(twice->transform(), "Ps_Icon", {-85, 0, -1}, "icon_video", {50, 50});
  PopupTemplates::Text(twice->transform(), "Text_Double", {20, 0, -1}, 32, "UI_DailyRewardDouble", true);
  popup->Go_DoubleBtn = twice->gameObject();
  return root;
}
ENGINE_TEMPLATE(Popup_DailyReward::TemplatePath, Build);

// Falls back to 0 without a main camera, so the reveal still gets a usable position.
float MainCameraZ() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->transform()->position().z : 0;
}

}  // namespace

const engine::HandlerTable& Popup_DailyReward::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_DailyReward>(
      {{"Receive", &Popup_DailyReward::Receive}, {"ReceiveX2", &Popup_DailyReward::ReceiveX2}});
  return table;
}

// Used when no video is ready and again after one has paid out. Hiding the double button in the
// second case keeps the player from watching another video for the same day.
void Popup_DailyReward::CentreReceiveButton() {
  if (Go_DoubleBtn) Go_DoubleBtn->SetActive(false);
  if (!Tf_NormalBtn) return;
  const engine::Vec3 at = Tf_NormalBtn->localPosition();
  Tf_NormalBtn->SetLocalPosition({0, at.y, at.z});
}

void Popup_DailyReward::Initialize() {
  Bound(Tf_NormalBtn, kScreen, "Tf_NormalBtn");
  Bound(Go_DoubleBtn, kScreen, "Go_DoubleBtn");
  const AdvertiseManager* ads = AdvertiseManager::Instance();
  if (!ads || !ads->IsReadyToRewardAd()) CentreReceiveButton();
  const User* user = UserManager::user.get();
  const int board = user ? user->DailyRewardBoardNumber : 0;
  const int today = user ? user->DailyRewardDoingDay : 0;
  for (int i = 0; i < DayCount; ++i) {
    DailyCover* cover = dailyCovers[static_cast<std::size_t>(i)];
    if (!Bound(cover, kScreen, "dailyCovers")) continue;
    // The first argument counts from 1, while today and the reward index count from 0: a today of
    // 2 means the cover that is given day number 3.
    cover->SetItem(i + 1, today, UserCV::GetDailyRewardType(board, i), TodayFontColor);
  }
  // A day outside 0 to 6 leaves target null, which is why the animation and the video callback
  // both test it.
  if (today >= 0 && today < DayCount) target = dailyCovers[static_cast<std::size_t>(today)];
  AddBackKey("Receive");
  OpenPopup(true, true, nullptr);
}

void Popup_DailyReward::ReceiveX2() {
  // Once receiving has begun the amount is about to be fixed, so no video may start any more.
  if (IsStartReceiveAction) return;
  if (AdvertiseManager* ads = AdvertiseManager::Instance())
    ads->ShowRewardVideo(
        [self = engine::Ref<Popup_DailyReward>(this)] {
          if (self) self->ShowVideoCallback();
        },
        "");
}

// Returns before setting X2Flag when there is no cover for today. Otherwise the bonus is shown on
// the cover, and the player still has to press receive to get it.
void Popup_DailyReward::ShowVideoCallback() {
  if (!target) return;
  X2Flag = true;
  target->OpenBonusCount();
  CentreReceiveButton();
}

void Popup_DailyReward::Receive() {
  if (IsStartReceiveAction) return;
  // Set before the coroutine starts, because the sequence waits before it grants: a second tap or
  // the back key in that time would otherwise start a second grant.
  IsStartReceiveAction = true;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  StartCoroutine(ReceiveSequence());
}

engine::Routine Popup_DailyReward::ReceiveSequence() {
  if (target) target->ReceiveAnimation();
  co_await engine::Seconds(0.5f);
  FrequencyFunction::OneShotAudio("Sounds/star_use");
  co_await engine::Seconds(0.25f);
  // Tested after the two waits, 0.75 seconds in all, because the user record may have gone during
  // them.
  if (!UserManager::user) co_return;
  const User& user = *UserManager::user;
  // Must be read before ReceiveDailyReward uses up the day, since user refers to the live record
  // and not to a copy.
  const DailyRewardItemType reward = UserCV::GetDailyRewardType(user.DailyRewardBoardNumber, user.DailyRewardDoingDay);
  // A reward of 50 pays 100 after a video; the same amount goes to the grant, the analytics event
  // and the reveal.
  const int amount = X2Flag ? reward.amount * 2 : reward.amount;
  // The grant and the day it uses up go into one save (ReceiveDailyReward's, with the cloud copy),
  // before anything is shown: a game that ends while the reveal is up cannot offer the day again.
  UserManager::AddItemForRewardType(reward.rewardType, amount, "reward", "daily_reward", false, false);
  UserManager::ReceiveDailyReward();
  const std::string_view currency = AnalyticsCatalog::CurrencyName(reward.rewardType);
  // Reward types without a currency name are granted all the same but not reported.
  if (!currency.empty())
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(false, std::string(currency), static_cast<float>(amount), "reward", "dailyConnectReward");
  auto* reveal = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath);
  // Shared by both endings below. The currency updates run even if the board is already gone; only
  // Die needs it.
  auto close = [self = engine::Ref<Popup_DailyReward>(this)] {
    UserManager::UpdateCashCurrency();
    UserManager::UpdateUpgradeCurrency();
    if (self) self->Die(true);
  };
  // Without a reveal nothing would call close later, and the board would stay open with its
  // buttons locked.
  if (!reveal) {
    close();
    co_return;
  }
  reveal->transform()->SetLocalPosition({0, 0, MainCameraZ() + 50});
  reveal->Initialize(nullptr, EffectListItem(reward.rewardType, amount), true, close, 0.7f, "");
}

void Popup_DailyReward::DieListener() { RemoveBackKeyAndDestroy(); }
