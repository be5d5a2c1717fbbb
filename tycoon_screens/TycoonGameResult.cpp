/*
 * Shows the outcome of a played stage, pays its rewards and leads back out of the scene.
 * Initialize stores the outcome, fills the success or failure half, arranges the currency rows and
 * starts Crediting, which pays jewels, gold and the key and then waits for IsExitFlag. Exit merely
 * raises that flag; the routine answers with the key or star flight, the final save and GameQuit,
 * in that order. Upgrade, Retry and the reward video run beside the waiting routine. OnDestroy
 * covers a star still owed when the scene goes before the final save.
 */
#include "tycoon_screens/TycoonGameResult.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyEffect.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/BGMManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/ObjectPunchScale.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shell/TextCounter.h"
#include "shop/AdvertiseManager.h"
#include "shop/Popup_BuyEnergy.h"
#include "story/MissionType.h"
#include "story/QuillbitTutorialManager.h"
#include "story/QuillbitTutorialTargetInformation.h"
#include "tycoon/ComboResultEffect.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/UpgradeRecommandMode.h"
#include "tycoon_screens/TycoonGameResultRewardEffector.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace {

namespace parts = tycoon_screen_parts;
using parts::Show;
using parts::Skeleton;
constexpr const char* kScreen = "TycoonGameResult";
constexpr int kHouseScene = 3;
constexpr int kKeyTutorial = 50;

template <typename T>
engine::GameObject* ObjectOf(T* part) {
  return part ? part->gameObject() : nullptr;
}

// A null object counts as hidden, so a row missing from the template is left out of the layout and
// the pop-in timing.
bool Active(const engine::GameObject* object) { return object && object->activeSelf(); }

void SetLocalX(engine::GameObject* object, float x) {
  if (!object) return;
  engine::Vec3 local = object->transform()->localPosition();
  local.x = x;
  object->transform()->SetLocalPosition(local);
}

// A flying icon of the template, resting where its row shows it.
CurrencyEffect* Icon(engine::Transform* parent, const char* name, engine::Vec3 local) {
  auto* object = CurrencyEffect::BuildNamed(name, parent);
  object->transform()->SetLocalPosition(local);
  return object->GetComponent<CurrencyEffect>();
}

// The host's skin for the entered chapter ("BONUS" over a bonus stage when asked); empty keeps it.
std::string HostSkin(bool bonusLook) {
  return TycoonGameStart::ChapterSkinName(StaticSetting::EnteredGameType, bonusLook && StaticSetting::IsEnterBonusMode);
}

// A flight of a currency from its row's icon to the bar; without the icon the amount is credited at
// once, so a template that lacks it loses nothing.
void Fly(CurrencyEffect* icon, const char* name, CurrencyType type, int amount, float endScale, std::function<void()> landed) {
  // Callers here pass Cash or Upgrade, the two types this fallback can credit; another type would
  // need its own case. The landed callback still runs, so code waiting for it is not left hanging.
  if (!icon) {
    parts::LogMissing(kScreen, name);
    switch (type) {
      case CurrencyType::Upgrade: UserManager::AddUpgradeCurrency(amount, true); break;
      case CurrencyType::Cash: UserManager::AddCashCurrency(amount, true); break;
      default: break;
    }
    if (landed) landed();
    return;
  }
  // The world position is read while the icon still hangs in its row. After detaching, it no
  // longer follows the row's movement, scale or visibility.
  const engine::Vec3 from = icon->transform()->position();
  icon->transform()->SetParent(nullptr);
  icon->gameObject()->SetActive(true);
  // Without its parent the icon also loses the inherited scale, so the screen's resolution scale
  // is applied directly.
  icon->transform()->SetLocalScale(ResolutionController::Scale());
  icon->Play(type, from, UserCV::RewardEffectTargetPosition(type), 1, endScale, amount, true, std::move(landed));
}

void Resource(const std::string& currency, int amount, const char* itemType, const char* itemId) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->GA_ResourceEvent(false, currency, static_cast<float>(amount), itemType, itemId);
}

// One currency row: its icon (a flying one, or a plain sprite) and its amount.
engine::GameObject* Row(engine::Transform* parent, const char* name) { return parts::Group(parent, name, {0, 0, -1}); }

engine::TextMesh* RowText(engine::GameObject* row, const char* name) {
  auto* text = PopupTemplates::Text(row->transform(), name, {35, 0, -1}, 34, {}, true);
  return text;
}

}  // namespace

// Both outcome halves are built here and Initialize shows one of them. Buttons are bound by method
// name, so each name passed to PopupTemplates::Button has to appear in the Handlers table.
engine::GameObject* TycoonGameResult::Build() {
  auto* root = PopupTemplates::NewRoot(kScreen);
  auto* screen = root->AddComponent<TycoonGameResult>();
  engine::Transform* tf = root->transform();
  auto* block = parts::Group(tf, "Btn_Block", {0, 0, 5});
  block->AddComponent<engine::ui::PackedSprite>("popup_backblack", engine::Vec2{2560, 1440})->SetColor({0, 0, 0, 0.7f});

  parts::Sprite(tf, "Ps_Panel", {0, 0, 0}, {"popup_panel"}, {760, 560});
  // The frames run normal, hard, bonus, the order of the levels 0, 1 and 2 that Initialize passes
  // to SetLevel.
  screen->titleBack.Ps_TitleBack =
      parts::Sprite(tf, "Ps_TitleBack", {0, 250, -1}, {"title_back_normal", "title_back_hard", "title_back_bonus"}, {460, 84});
  screen->titleBack.Ps_Back = parts::Sprite(tf, "Ps_Back", {0, 0, 0.5f}, {"back_normal", "back_hard", "back_bonus"}, {760, 560});
  screen->titleBack.Text_Hard = PopupTemplates::Text(tf, "Text_Hard", {-280, 250, -2}, 24, {}, true);
  screen->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 250, -2}, 38, {}, true);
  screen->Sk_GarlandLeft = Skeleton(tf, "Sk_GarlandLeft", "TycoonStartGarland", {-300, 255, -1});
  screen->Sk_GarlandRight = Skeleton(tf, "Sk_GarlandRight", "TycoonStartGarland", {300, 255, -1});
  screen->Ps_RewardBackColor = parts::Sprite(tf, "Ps_RewardBackColor", {0, -88, -0.5f}, {"result_reward_back"}, {680, 140});
  screen->Go_RewardTitle = PopupTemplates::Text(tf, "Go_RewardTitle", {0, 2, -1}, 26, "UI_ResultRewards", true)->gameObject();

  // Success: the host, the reward panel, the video button and Next.
  auto* success = parts::Group(tf, "Go_SuccessItems", {0, 0, -1});
  screen->Go_SuccessItems = success;
  engine::Transform* st = success->transform();
  screen->Sk_SuccessJane = Skeleton(st, "Sk_SuccessJane", "TycoonResultHost", {-500, -60, -2});
  auto* panel = parts::Group(st, "effector", {0, 122, -1});
  auto* effector = panel->AddComponent<TycoonGameResultRewardEffector>();
  screen->effector = effector;
  effector->Go_CircleBack = parts::Sprite(panel->transform(), "Go_CircleBack", {0, 0, 0.5f}, {"result_circle_back"}, {180, 180})
                                ->gameObject();
  effector->effect_Star = Icon(panel->transform(), "effect_Star", {0, 0, -1});
  effector->Sk_Pet = Skeleton(panel->transform(), "Sk_Pet", "TycoonResultPet", {0, -10, -1});
  effector->Sk_Tresurebox = Skeleton(panel->transform(), "Sk_Tresurebox", "TycoonResultTreasureBox", {0, 0, -1});
  // The key count stands under the box and goes with it.
  engine::Transform* box = effector->Sk_Tresurebox->transform();
  // Both key parts are children of the box, so their positions are relative to it.
  auto* keyIcon = parts::Sprite(box, "Tf_KeyIcon", {-45, -70, -1}, {"icon_key"}, {40, 40});
  effector->Tf_KeyIcon = keyIcon->transform();
  effector->Text_KeyCounter = PopupTemplates::Text(box, "Text_KeyCounter", {20, -70, -1}, 28, {}, true);
  auto* video = PopupTemplates::Button(st, "Go_RewardBtn", {0, -250, -2}, screen, "ShowReward", "btn_video", {260, 90});
  PopupTemplates::Text(video->transform(), "Text_Reward", {20, 0, -1}, 26, "UI_ResultDoubleGold", true);
  screen->Go_RewardBtn = video->gameObject();
  auto* next = PopupTemplates::Button(st, "Go_NextBtn", {300, -250, -2}, screen, "Exit", "btn_next", {240, 90});
  PopupTemplates::Text(next->transform(), "Text_Next", {0, 0, -1}, 32, "UI_ResultNext", true);
  screen->Go_NextBtn = next->gameObject();

  // Failure: the host, the energy icon, the goal line and its condition, Retry.
  auto* fail = parts::Group(tf, "Go_FailItems", {0, 0, -1});
  screen->Go_FailItems = fail;
  engine::Transform* ft = fail->transform();
  screen->Sk_FailJane = Skeleton(ft, "Sk_FailJane", "TycoonResultHost", {-500, -60, -2});
  screen->Sk_FailIcon = Skeleton(ft, "Sk_FailIcon", "TycoonResultFailIcon", {-420, 150, -3});
  auto* goalBox = parts::Group(ft, "Go_GoalBox", {0, 120, -1});
  auto* goal = parts::Group(goalBox->transform(), "Tf_GoalParent", {0, 45, -1});
  screen->Tf_GoalParent = goal->transform();
  // The frame order is score, relay, like; ShowFailure picks 0, 1 or 2 by that order, so the two
  // must change together.
  screen->Ps_GoalModeIcon = parts::Sprite(goal->transform(), "Ps_GoalModeIcon", {-90, 0, -1},
                                          {"icon_goal_score", "icon_goal_relay", "icon_goal_like"}, {64, 64});
  screen->Text_Goal = PopupTemplates::Text(goal->transform(), "Text_Goal", {30, 0, -1}, 40, {}, true);
  auto* condition = parts::Group(goalBox->transform(), "Go_Condition", {0, -45, -1});
  // The frame order follows the numeric values 0 to 2 of TycoonGameFailType, which ShowFailure
  // casts straight to a frame.
  screen->Ps_Condition = parts::Sprite(condition->transform(), "Ps_Condition", {-40, 0, -1},
                                       {"icon_fail_leave", "icon_fail_drop", "icon_fail_broken"}, {60, 60});
  // Frame 0 is the failed mark and frame 1 the passed one, chosen from penaltyFail.
  screen->Ps_ConditionCheck =
      parts::Sprite(condition->transform(), "Ps_ConditionCheck", {40, 0, -1}, {"icon_check_fail", "icon_check_pass"}, {48, 48});
  auto* retry = PopupTemplates::Button(ft, "Go_RetryBtn", {300, -250, -2}, screen, "Retry", "btn_retry", {240, 90});
  PopupTemplates::Text(retry->transform(), "Text_Retry", {0, 0, -1}, 32, "UI_ResultRetry", true);
  screen->Go_RetryBtn = retry->gameObject();

  // After both outcomes: Upgrade and Exit.
  auto* upgrade = PopupTemplates::Button(tf, "Go_UpgradeBtn", {-300, -250, -3}, screen, "Upgrade", "btn_upgrade", {220, 90});
  // The second frame is the warning look, selected by SetRecommandUpgrade and put back to the
  // first by Upgrade.
  parts::Frames(upgrade, {"btn_upgrade", "btn_upgrade_warning"});
  screen->Go_UpgradeBtn = upgrade->gameObject();
  screen->Ps_UpgradeBtnBack = upgrade;
  PopupTemplates::Text(upgrade->transform(), "Text_Upgrade", {0, 0, -1}, 30, "UI_Upgrade", true);
  screen->Go_UpgradeAlert = parts::Sprite(upgrade->transform(), "Go_UpgradeAlert", {95, 35, -1}, {"badge_alert"}, {36, 36})->gameObject();
  screen->Go_UpgradeWarning =
      parts::Sprite(upgrade->transform(), "Go_UpgradeWarning", {95, 35, -1}, {"badge_warning"}, {36, 36})->gameObject();
  // Both badges start hidden because the advice is worked out after a failure or when the upgrade
  // screen closes, so a success screen begins without one.
  screen->Go_UpgradeAlert->SetActive(false);
  screen->Go_UpgradeWarning->SetActive(false);
  screen->Go_ExitBtn = PopupTemplates::Button(tf, "Go_ExitBtn", {350, 250, -3}, screen, "Exit", "btn_home", {80, 80})->gameObject();

  // The currency rows, laid out in one centred line by the screen.
  auto* rows = parts::Group(tf, "Go_CurrencyRows", {0, -80, -2});
  engine::Transform* rt = rows->transform();
  screen->Go_CashCurrency = Row(rt, "Go_CashCurrency");
  screen->effect_CashCurrency = Icon(screen->Go_CashCurrency->transform(), "effect_CashCurrency", {-40, 0, -1});
  screen->Text_CashCurrencyCount = RowText(screen->Go_CashCurrency, "Text_CashCurrencyCount");
  screen->Go_CandyCurrency = Row(rt, "Go_CandyCurrency");
  parts::Sprite(screen->Go_CandyCurrency->transform(), "Ps_CandyIcon", {-40, 0, -1}, {"icon_candy"}, {64, 64});
  screen->Text_DecorationCurrencyCount = RowText(screen->Go_CandyCurrency, "Text_DecorationCurrencyCount");
  screen->Go_UpgradeCurrency = Row(rt, "Go_UpgradeCurrency");
  screen->effect_UpgradeCurrency = Icon(screen->Go_UpgradeCurrency->transform(), "effect_UpgradeCurrency", {-40, 0, -1});
  // The counter component sits on the text's own object, which lets Crediting run the number up
  // instead of only setting it.
  screen->Text_UpgradeCurrency =
      RowText(screen->Go_UpgradeCurrency, "Text_UpgradeCurrency")->gameObject()->AddComponent<TextCounter>();
  screen->Go_KeyCurrency = Row(rt, "Go_KeyCurrency");
  screen->effect_KeyCurrency = Icon(screen->Go_KeyCurrency->transform(), "effect_KeyCurrency", {-40, 0, -1});
  // The text is fixed because a key reward is a single key, the same amount that Crediting adds.
  RowText(screen->Go_KeyCurrency, "Text_KeyCurrency")->SetText("1");

  // The video bonus row and the combo pop-up above the gold row.
  auto* bonus = parts::Group(tf, "Go_BonusUpgradeCurrency", {0, -138, -3});
  screen->Go_BonusUpgradeCurrency = bonus;
  screen->effect_UpgradeCurrency_ForAds = Icon(bonus->transform(), "effect_UpgradeCurrency_ForAds", {-40, 0, -1});
  screen->Text_BonusUpgradeCurrencyCount = RowText(bonus, "Text_BonusUpgradeCurrencyCount");
  auto* combo = parts::Group(tf, "comboCurrencyEffect", {0, -20, -6});
  screen->comboCurrencyEffect = combo->AddComponent<ComboResultEffect>();
  auto* scaler = parts::Group(combo->transform(), "scaler", {0, 0, 0});
  screen->comboCurrencyEffect->scaler = scaler->transform();
  screen->comboCurrencyEffect->Text_ComboTag = PopupTemplates::Text(scaler->transform(), "Text_ComboTag", {0, 40, -1}, 26, "UI_ResultComboBonus", true);
  screen->comboCurrencyEffect->Text_Gold = PopupTemplates::Text(scaler->transform(), "Text_Gold", {0, 0, -1}, 34, {}, true);
  screen->comboCurrencyEffect->Ps_GoldIcon =
      parts::Sprite(scaler->transform(), "Ps_GoldIcon", {0, 0, -2}, {"icon_gold"}, {78.5f, 78.5f});
  // A chapter scene's UI camera sees the UI layer only.
  root->SetLayerRecursively(engine::Layers::UI);
  return root;
}
ENGINE_TEMPLATE(TycoonGameResult::TemplatePath, TycoonGameResult::Build);

// The Next button, the home button and the back key all use "Exit", so every way out passes
// through the same flag.
const engine::HandlerTable& TycoonGameResult::Handlers() const {
  using R = TycoonGameResult;
  static const auto table = engine::MakeHandlers<R>({
      {"ShowReward", &R::ShowReward},
      {"Upgrade", &R::Upgrade},
      {"Retry", &R::Retry},
      {"Exit", &R::Exit},
  });
  return table;
}

// A success pays the whole sum: 120 base and 30 combo give 150. A failure multiplies it by
// FailGoldRate and rounds up, so any fraction becomes a full coin. The sum passes through float,
// which is exact for whole numbers up to 16,777,216.
int TycoonGameResult::GoldOf(bool success, int gold_base, int gold_combo) {
  const float rate = success ? 1.0f : FailGoldRate;
  const float product = static_cast<float>(gold_base + gold_combo) * rate;
  return static_cast<int>(std::ceil(product));
}

// A bonus stage in like mode pays one jewel per point, win or lose: a score of 12 gives 12.
// Elsewhere jewels come only from clearing sub-index 2, the third part of a stage.
int TycoonGameResult::JewelsOf(bool bonus, TycoonGameMode gameMode, int finalScore, bool success, int subStageIndex) {
  if (bonus && gameMode == TycoonGameMode::LikeMode) return finalScore;
  return success && subStageIndex == 2 ? TycoonCV::ClearCashValue : 0;
}

// A running session takes precedence; the entered values in StaticSetting serve when there is no
// TycoonGameManager.
int TycoonGameResult::PlayedStageIndex() const {
  if (const TycoonGameManager* session = TycoonGameManager::Instance()) return session->StageIndex;
  return StaticSetting::EnteredStageIndex;
}

int TycoonGameResult::PlayedStageSubIndex() const {
  if (const TycoonGameManager* session = TycoonGameManager::Instance()) return session->StageSubIndex;
  return StaticSetting::EnteredStageSubIndex;
}

void TycoonGameResult::Initialize(bool hard, int reward, bool bonus, bool success, TycoonGameMode gameMode, bool penalty,
                                  int finalScore, int goldBase, int goldCombo, int seconds) {
  hardMode = hard;
  rewardIndex = reward;
  bonusMode = bonus;
  successGame = success;
  mode = gameMode;
  penaltyFail = penalty;
  score = finalScore;
  upgradeCurrency_base = goldBase;
  upgradeCurrency_combo = goldCombo;
  playTime = seconds;
  // From here on OnDestroy may pay an owed star. A screen destroyed before this point has no
  // outcome to settle.
  initialized_ = true;
  const int stageIndex = PlayedStageIndex();
  const int subIndex = PlayedStageSubIndex();

  // This one value feeds the failure text, the gold flight and the video bonus, so the amount
  // shown and the amount paid cannot drift apart.
  curUpgradeCurrencyValue = GoldOf(success, goldBase, goldCombo);

  for (engine::SkeletonAnimation* garland : {Sk_GarlandLeft, Sk_GarlandRight})
    if (garland) garland->state().SetAnimation(0, bonus ? "on" : "off", false);
  titleBack.SetLevel(bonus ? 2 : (hard ? 1 : 0));

  // The play counters change once per result, which relies on Initialize being called once per
  // screen.
  SetAdvertiseInformation(success);

  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->SetLayer(-1400);
    bar->Open({CurrencyType::Upgrade, CurrencyType::Cash, CurrencyType::Story}, false);
  }

  // Computed before the rows are filled, because the jewel text, the row's visibility and the
  // credit all read it.
  cashCurrencyValue = JewelsOf(bonus, gameMode, finalScore, success, subIndex);

  if (parts::Bound(Text_Title, kScreen, "Text_Title"))
    Text_Title->SetText(success ? Localization::Get("Congratulation")
                                : engine::Format(Localization::Get("TycoonGameStageSubNumber"), stageIndex + 1, subIndex + 1));

  Show(Go_SuccessItems, success);
  Show(ObjectOf(effector), success);
  Show(Go_FailItems, !success);
  // A success starts at 0 because Crediting counts the number up. A failure has no count, so it
  // shows its final amount straight away.
  if (parts::Bound(Text_UpgradeCurrency, kScreen, "Text_UpgradeCurrency"))
    Text_UpgradeCurrency->SetText(success ? 0 : curUpgradeCurrencyValue);
  // The combo pop-up and the bonus row stay hidden until Crediting and GetReward turn them on.
  Show(ObjectOf(comboCurrencyEffect), false);
  Show(Go_BonusUpgradeCurrency, false);

  for (CurrencyEffect* icon : {effect_UpgradeCurrency, effect_UpgradeCurrency_ForAds, effect_CashCurrency, effect_KeyCurrency}) {
    if (!icon) continue;
    icon->Initialize();
    icon->SetSpeed(1.2f);
  }
  if (effect_UpgradeCurrency) effect_UpgradeCurrency->Set(CurrencyType::Upgrade, false, false);
  if (effect_UpgradeCurrency_ForAds) {
    effect_UpgradeCurrency_ForAds->Set(CurrencyType::Upgrade, false, false);
    // The video icon stays off until its bonus is paid; Fly switches it on again for the flight.
    effect_UpgradeCurrency_ForAds->gameObject()->SetActive(false);
  }
  if (effect_CashCurrency) effect_CashCurrency->Set(CurrencyType::Cash, false, false);
  if (effect_KeyCurrency) effect_KeyCurrency->Set(CurrencyType::Key, false, false);

  // The stage music stops before the jingle, so that the two do not sound together.
  if (BGMManager* music = BGMManager::Instance()) music->Stop();
  FrequencyFunction::OneShotAudio(success ? "Sounds/BGM/bgm_clear" : "Sounds/BGM/bgm_gameover");

  if (success) {
    if (parts::Bound(effector, kScreen, "effector")) effector->Initialize(stageIndex, reward);
    if (parts::Bound(Sk_SuccessJane, kScreen, "Sk_SuccessJane")) {
      Sk_SuccessJane->state().SetAnimation(0, "clear_start", false);
      // The looping pose is queued behind the one-shot start, so the host settles into it when the
      // first animation is done.
      Sk_SuccessJane->state().AddAnimation(0, "clear_end", true, 0);
      const std::string skin = HostSkin(true);
      if (!skin.empty()) Sk_SuccessJane->SetSkin(skin);
    }
    Show(ObjectOf(Sk_FailJane), false);
    if (Text_CashCurrencyCount) Text_CashCurrencyCount->SetText(std::to_string(cashCurrencyValue));
    if (Text_DecorationCurrencyCount) Text_DecorationCurrencyCount->SetText(std::to_string(TycoonCV::ClearDecorationValue));
    FrequencyFunction::OneShotAudio("Sounds/star_get");
    const AdvertiseManager* ads = AdvertiseManager::Instance();
    // ShowAdvertiseStage counts from one and stageIndex from zero, hence the -1: a value of 10
    // offers the video from index 9. Bonus stages and an ad that is not ready rule it out.
    const bool offerVideo = !bonus && stageIndex >= TycoonCV::ShowAdvertiseStage - 1 && ads && ads->IsReadyToRewardAd();
    Show(Go_RewardBtn, offerVideo);
    // Without the video button beside it, Next moves to the centre; GetReward does the same once
    // the video is used.
    if (!offerVideo) SetLocalX(Go_NextBtn, 0);
    if (Ps_RewardBackColor)
      Ps_RewardBackColor->SetColor(bonus ? engine::Color{0.7882f, 0.8431f, 1, 1} : engine::Color::White());
    // Has to follow the decision on the video button, since the pop-in order depends on whether
    // that button is active.
    SuccessPopupAnimation(reward);
  } else {
    ShowFailure(stageIndex);
  }

  // Row visibility is settled here, ahead of both LayOutRows and AddWallet, which read it back.
  // Candy belongs to a cleared sub-index 1 outside bonus stages, and a key to a success with
  // reward 1.
  Show(Go_CashCurrency, cashCurrencyValue > 0);
  Show(Go_UpgradeCurrency, !bonus);
  Show(Go_CandyCurrency, success && subIndex == 1 && !bonus);
  Show(Go_KeyCurrency, success && reward == 1);
  LayOutRows();

  // Bonus stages pass zero gold, so the count-up is skipped. The candy row must already be shown
  // or hidden, because AddWallet decides the candy payment by it.
  AddWallet(reward, success, bonus ? 0 : goldBase, bonus ? 0 : goldCombo, cashCurrencyValue);

  AddBackKey("Exit");

  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    // Events use numbers from one: index 4 with sub-index 1 is sent as "B0005-2", the letter
    // repeating the sub-stage.
    const int s = stageIndex + 1, b = subIndex + 1;
    const char* letter = subIndex == 0 ? "A" : (subIndex == 1 ? "B" : "C");
    analytics->GA_ProgressionEvent(success ? GAProgressionStatus::Complete : GAProgressionStatus::Fail,
                                   engine::Format("{0}{1:D4}-{2}", letter, s, b));
    // Indices 0 to 19, the first twenty stages, also get an event name of their own, such as
    // "level_clear_0005-2".
    if (stageIndex <= 19)
      analytics->LogEvent(engine::Format(success ? "level_clear_{0:D4}-{1}" : "level_fail_{0:D4}-{1}", s, b));
    analytics->LogEvent(success ? "screenview_result_success" : "screenview_result_fail");
    analytics->LogEvent(success ? "level_clear" : "level_fail", "level_number", engine::Format("{0}-{1}", s, b));
    if (success && subIndex == 0) engine::Prefs::SetInt("StageFirstInFlag", 0);
  }

  // Both missions are counted after a failure too. Without a session or score manager the combo
  // mission receives 0.
  UserManager::AddDailyMissionCount(DailyMissionType::GamePlay, 1);
  const TycoonGameManager* session = TycoonGameManager::Instance();
  const int fiveCombos = session && session->scoreManager ? session->scoreManager->five_combo_count : 0;
  UserManager::AddDailyMissionCount(DailyMissionType::FiveCombo, fiveCombos);

  // Opening comes last, when texts, rows and visibility are already in place.
  OpenPopup(true, true, nullptr);
}

void TycoonGameResult::ShowFailure(int stageIndex) {
  // Upgrade advice is given on the failure path; a success does not reach this call.
  SetRecommandUpgrade(stageIndex);
  const std::string skin = HostSkin(false);
  if (parts::Bound(Sk_FailJane, kScreen, "Sk_FailJane")) {
    Sk_FailJane->state().SetAnimation(0, "fail_start", false);
    Sk_FailJane->state().AddAnimation(0, "fail_end", true, 0);
    if (!skin.empty()) Sk_FailJane->SetSkin(skin);
  }
  // The energy icon is hidden while at least 1 unit of unlimited-play time remains. A missing user
  // counts as having none.
  const bool energyOut = !UserManager::user || UserManager::user->RemainTime_InfinityGamePlayCurrency() < 1;
  Show(ObjectOf(Sk_FailIcon), energyOut);
  if (energyOut && Sk_FailIcon) {
    Sk_FailIcon->state().SetAnimation(0, "start", false);
    Sk_FailIcon->state().AddAnimation(0, "idle", true, 0);
  }
  Show(ObjectOf(Sk_SuccessJane), false);

  const TycoonGameManager* session = TycoonGameManager::Instance();
  int goal = 0;
  // Frame 2 is the like icon, so LikeMode sets only its goal and the other two modes replace the
  // frame.
  int modeFrame = 2;
  switch (mode) {
    case TycoonGameMode::ScoreMode:
      goal = session ? session->GoalScore() : 0;
      modeFrame = 0;
      break;
    case TycoonGameMode::LikeMode:
      goal = session ? session->GoalLikeCount() : 0;
      break;
    case TycoonGameMode::RelayMode:
      goal = session ? session->GoalRelayCount() : 0;
      modeFrame = 1;
      break;
  }
  // A score of 340 against a goal of 500 reads "340/500". Without a session the goal part is 0.
  if (parts::Bound(Text_Goal, kScreen, "Text_Goal")) Text_Goal->SetText(engine::Format("{0}/{1}", score, goal));
  if (Ps_GoalModeIcon) Ps_GoalModeIcon->SetFrame(modeFrame);

  const TycoonGameFailType failType = session ? session->FailType : TycoonGameFailType::Normal;
  const int condition = static_cast<int>(failType);
  // Values 0 to 2 have a matching condition frame. The range check keeps any other fail type from
  // being used as a frame number.
  if (condition >= 0 && condition <= 2) {
    if (Ps_Condition) {
      Ps_Condition->gameObject()->SetActive(true);
      Ps_Condition->SetFrame(condition);
    }
    if (Ps_ConditionCheck) Ps_ConditionCheck->SetFrame(penaltyFail ? 0 : 1);
  } else {
    // With no condition to show, the goal line drops from y 45 to 0, the middle of its box.
    if (Tf_GoalParent) Tf_GoalParent->SetLocalPosition({0, 0, -1});
    if (Ps_Condition) {
      // The condition's own holder goes with it (its check beside it).
      engine::Transform* holder = Ps_Condition->transform()->parent();
      // If the icon hangs directly under the screen, hiding its parent would hide the whole
      // result, so then only the icon goes.
      Show(holder && holder != transform() ? holder->gameObject() : Ps_Condition->gameObject(), false);
    }
  }
}

void TycoonGameResult::LayOutRows() {
  std::vector<engine::GameObject*> shown;
  for (engine::GameObject* row : {Go_CashCurrency, Go_CandyCurrency, Go_UpgradeCurrency, Go_KeyCurrency})
    if (Active(row)) shown.push_back(row);
  const float n = static_cast<float>(shown.size());
  // Row i stands at ((1 - n) / 2 + i) * RowSpacing, which keeps the line centred. Three rows lie
  // at -1, 0 and 1 spacings, two at -0.5 and 0.5, and a single row at 0. With no rows the loop
  // does not run.
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->transform()->SetLocalPosition({(1 - n) * RowSpacing * 0.5f + static_cast<float>(i) * RowSpacing, 0, -1});
}

// GamePlayCount rises with either outcome and goes back to 0 when a video bonus is paid; the clear
// and fail counts are left alone there.
void TycoonGameResult::SetAdvertiseInformation(bool success) {
  if (success)
    ++StaticSetting::GameClearCount;
  else
    ++StaticSetting::GameFailCount;
  ++StaticSetting::GamePlayCount;
}

// Parts grow from zero one after another, each in 0.2 seconds, with starts 0.1 apart. With reward
// 2, a jewel row and a video, the panel starts at 0, jewels at 0.1, gold at 0.2, Next at 0.3,
// video at 0.4 and Exit at 0.5. Absent steps close up rather than leaving a gap.
void TycoonGameResult::SuccessPopupAnimation(int reward) {
  const bool video = Active(Go_RewardBtn);
  auto pop = [](engine::GameObject* object, float delay) {
    if (!object) return;
    object->transform()->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(object->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::Linear).SetDelay(delay);
  };
  float d = 0;
  if (reward == 2) {
    pop(ObjectOf(effector), 0);
    d = 0.1f;
  }
  if (Active(Go_CashCurrency)) {
    pop(Go_CashCurrency, d);
    d += 0.1f;
  }
  pop(Go_UpgradeCurrency, d);
  pop(Go_NextBtn, d + 0.1f);
  if (video) pop(Go_RewardBtn, d + 0.2f);
  pop(Go_ExitBtn, video ? d + 0.3f : d + 0.2f);
}

// Candy has no flight and is credited at once. The other rewards follow in the routine, spread
// over time.
void TycoonGameResult::AddWallet(int reward, bool clear, int gold_base, int gold_combo, int cash_currency) {
  if (Active(Go_CandyCurrency)) UserManager::AddDecorationCurrency(TycoonCV::ClearDecorationValue, true);
  StartCoroutine(Crediting(reward, clear, gold_base, gold_combo, cash_currency));
}

// Pressing Exit does not cancel this routine; it only shortens the counts, so the payments before
// the final wait are still made. The step order is the payment order, and the save comes after the
// last of them.
engine::Routine TycoonGameResult::Crediting(int reward, bool clear, int gold_base, int gold_combo, int cash_currency) {
  co_await engine::Seconds(0.4f);
  if (cash_currency > 0) {
    Fly(effect_CashCurrency, "effect_CashCurrency", CurrencyType::Cash, cash_currency, 1, {});
    Resource("jewel", cash_currency, "clear", "tycoonGameResult");
  }
  // This block animates the number and reports it to analytics. The gold itself is credited by the
  // flight further down.
  if (clear && !StaticSetting::IsEnterBonusMode) {
    if (gold_base > 0) {
      const int total = gold_base + gold_combo;
      co_await engine::Seconds(0.1f);
      // The flag is lowered before each count, otherwise the wait would pass on the result of the
      // previous one.
      countEnded_ = false;
      if (Text_UpgradeCurrency)
        Text_UpgradeCurrency->Counting(0.2f, 0, gold_base, "", "", 0, [this] { countEnded_ = true; });
      else
        countEnded_ = true;
      // Either the finished count or a press on Exit ends the wait, so a player who leaves early
      // is not held up by the animation.
      co_await engine::Until([this] { return countEnded_ || IsExitFlag; });
      // An interrupted count would stop at a partial number, so the text jumps to the full total.
      if (IsExitFlag && Text_UpgradeCurrency) Text_UpgradeCurrency->SetText(total);
      // The combo is added in a second run: with 100 base and 20 combo the text counts 0 to 100,
      // then 100 to 120 once the pop-up calls back.
      if (gold_combo > 0) {
        countEnded_ = false;
        auto countCombo = [this, gold_base, total] {
          // Exit may have been pressed while the pop-up played. Starting a count then would
          // overwrite the total that was just set.
          if (IsExitFlag || !Text_UpgradeCurrency) {
            countEnded_ = true;
            return;
          }
          Text_UpgradeCurrency->Counting(0.2f, gold_base, total, "", "", 0, [this] { countEnded_ = true; });
        };
        FrequencyFunction::OneShotAudio("Sounds/star_use");
        if (comboCurrencyEffect) {
          comboCurrencyEffect->gameObject()->SetActive(true);
          comboCurrencyEffect->Play(gold_combo, countCombo);
        } else {
          // Without the pop-up the count starts directly, so the wait below still has something to
          // end it.
          countCombo();
        }
        co_await engine::Until([this] { return countEnded_ || IsExitFlag; });
        if (IsExitFlag && Text_UpgradeCurrency) Text_UpgradeCurrency->SetText(total);
      }
      co_await engine::Seconds(0.1f);
    }
    Resource("gold", gold_base + gold_combo, "clear", "tycoonGameResult");
  }
  // The flight carries the final amount for both outcomes, already reduced after a failure. It
  // comes after the count, because Fly takes the icon out of its row.
  if (curUpgradeCurrencyValue > 0 && !StaticSetting::IsEnterBonusMode)
    Fly(effect_UpgradeCurrency, "effect_UpgradeCurrency", CurrencyType::Upgrade, curUpgradeCurrencyValue, 1, {});
  // The key is added before the wait for Exit, while its flight to the box plays only after it.
  if (clear && reward == 1) UserManager::AddKeyCurrency(1, false);

  // The routine rests here for as long as the player stays on the screen, including while a video
  // or the upgrade screen is open.
  co_await engine::Until([this] { return IsExitFlag; });

  // The buttons go so that nothing new can be started during the farewell flight.
  Show(Go_NextBtn, false);
  Show(Go_RewardBtn, false);
  // With neither key nor star to fly, the screen saves and leaves right away.
  if (!clear || reward == 0) {
    UserManager::Save(false);
    // Raised right after the save and before leaving, so OnDestroy does not pay or save a second
    // time.
    IsFinalSaveDone = true;
    GameQuit(kHouseScene);
    co_return;
  }
  if (reward == 1) {
    // The tutorial may finish after the screen is gone, so its callback checks a Ref before
    // starting the flight.
    KeyTutorial([self = engine::Ref<TycoonGameResult>(this)] {
      if (self) self->StartKeyFlight();
    });
    // The wait is on the flight's start, not on the tutorial, so the leave delay is measured from
    // the moment the key sets off.
    co_await engine::Until([this] { return IsKeyFlightStarted; });
    co_await engine::Seconds(KeyLeaveSeconds);
  } else {
    // The panel normally pays the star along with its flight. Without the panel the star is
    // credited directly, and only for reward 2.
    if (parts::Bound(effector, kScreen, "effector"))
      effector->AddStoryCurrency();
    else if (reward == 2)
      UserManager::AddStoryCurrency(1, true);
    co_await engine::Seconds(StarLeaveSeconds);
  }
  // The save has to follow the star's payment above and precede the scene change.
  UserManager::Save(false);
  IsFinalSaveDone = true;
  GameQuit(kHouseScene);
}

void TycoonGameResult::StartKeyFlight() {
  // The flight runs once, however often the tutorial's callback arrives.
  if (IsKeyFlightStarted) return;
  // Raised before the parts are checked, so that Crediting moves on even when an icon is missing
  // and no flight takes place.
  IsKeyFlightStarted = true;
  FrequencyFunction::OneShotAudio("Sounds/star_start");
  const int stageIndex = PlayedStageIndex();
  // The stage index is copied because the landing comes later. The box's count is refreshed only
  // if the screen and its panel still exist.
  auto landed = [self = engine::Ref<TycoonGameResult>(this), stageIndex] {
    FrequencyFunction::OneShotAudio("Sounds/star_use");
    if (self && self->effector) self->effector->UpdateKeyCount(stageIndex);
  };
  // With a part missing the landing step runs at once, so the sound and the new count are not
  // lost.
  if (!effect_KeyCurrency || !effector || !effector->Tf_KeyIcon) {
    parts::LogMissing(kScreen, "effect_KeyCurrency");
    landed();
    return;
  }
  // Both ends are read in world space before the icon leaves its row. The target is then shifted
  // by -1 in z from the key icon.
  const engine::Vec3 from = effect_KeyCurrency->transform()->position();
  engine::Vec3 to = effector->Tf_KeyIcon->position();
  to.z -= 1;
  effect_KeyCurrency->transform()->SetParent(nullptr);
  effect_KeyCurrency->Play(CurrencyType::Key, from, to, 1, 0.6f, 1, true, landed);
}

// The callback is the only thing that starts the key flight, so each path either runs it at once
// or hands it to the overlay. Losing it would leave Crediting waiting.
void TycoonGameResult::KeyTutorial(std::function<void()> completeCallback) {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  // With another tutorial running the overlay would ignore the request; the key goes on at once.
  if (!overlay || UserManager::IsClearedTutorial(kKeyTutorial) || overlay->DoingTutorial) {
    if (completeCallback) completeCallback();
    return;
  }
  // The highlight points at the key row, or at the screen's own position if the template has no
  // such row.
  const engine::Vec3 target = Go_KeyCurrency ? Go_KeyCurrency->transform()->position() : transform()->position();
  overlay->PlayTutorial(-1300, kKeyTutorial, {QuillbitTutorialTargetInformation(target, nullptr, "", 0)}, {},
                        std::move(completeCallback), false);
}

// Reached after the final save. The back key is released here, so the leaving screen no longer
// answers it.
void TycoonGameResult::GameQuit(int sceneIndex) {
  TycoonGameManager::LeaveTo(sceneIndex, 0);
  RemoveBackKey();
}

// Only raises the flag; Crediting does the saving and leaving. A repeated press returns early,
// without a second click sound.
void TycoonGameResult::Exit() {
  if (IsExitFlag) return;
  IsExitFlag = true;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
}

void TycoonGameResult::ShowReward() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  AdvertiseManager* ads = AdvertiseManager::Instance();
  if (!ads) return;
  ads->ShowRewardVideo(
      [self = engine::Ref<TycoonGameResult>(this)] {
        if (self) self->GetReward();
      },
      "double_coin");
}

void TycoonGameResult::GetReward() {
  // IsWatchingVideo is not lowered again in this class, so the bonus is paid once per screen. An
  // open energy popup also turns the reward away.
  if (engine::FindObjectOfType<Popup_BuyEnergy>() || IsWatchingVideo) return;
  IsWatchingVideo = true;
  if (Go_BonusUpgradeCurrency) {
    Go_BonusUpgradeCurrency->SetActive(true);
    // The row starts at scale zero so that the tween makes it spring in from nothing.
    Go_BonusUpgradeCurrency->transform()->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(Go_BonusUpgradeCurrency->transform(), 1.0f, 0.2f)->SetEase(engine::Ease::OutBack);
  }
  if (Text_BonusUpgradeCurrencyCount)
    Text_BonusUpgradeCurrencyCount->SetText(engine::FormatGroupedForDevice(curUpgradeCurrencyValue));
  // The bonus equals the gold already earned, which doubles it: after 150 from the stage another
  // 150 flies to the bar.
  Fly(effect_UpgradeCurrency_ForAds, "effect_UpgradeCurrency_ForAds", CurrencyType::Upgrade, curUpgradeCurrencyValue, 1, {});
  Resource("gold", curUpgradeCurrencyValue, "reward", "watchedAds");
  StaticSetting::GamePlayCount = 0;
  Show(Go_RewardBtn, false);
  SetLocalX(Go_NextBtn, 0);
}

void TycoonGameResult::SetRecommandUpgrade(int stageIndex) {
  if (!parts::Bound(Go_UpgradeBtn, kScreen, "Go_UpgradeBtn")) return;
  // Indices 0 to 3, the first four stages, get no upgrade button, and Retry takes the centre
  // instead.
  if (stageIndex <= 3) {
    Go_UpgradeBtn->SetActive(false);
    SetLocalX(Go_RetryBtn, 0);
    return;
  }
  const UpgradeRecommandMode t = TycoonStageDataLoader::CheckUpgradeAlertType(stageIndex);
  Show(Go_UpgradeAlert, t == UpgradeRecommandMode::Recommand);
  Show(Go_UpgradeWarning, t == UpgradeRecommandMode::Warning);
  if (Ps_UpgradeBtnBack) Ps_UpgradeBtnBack->SetFrame(t == UpgradeRecommandMode::Warning ? 1 : 0);
  // With nothing to advise, the pulse is removed and its Ref cleared, so a later recommendation
  // can create a new one.
  if (t == UpgradeRecommandMode::None) {
    if (UpgradeBtnEffectObject) engine::Destroy(UpgradeBtnEffectObject.get());
    UpgradeBtnEffectObject = {};
    return;
  }
  // This method runs again each time the upgrade screen closes; a pulse already in place is kept,
  // so they do not stack on the button.
  if (UpgradeBtnEffectObject) return;
  auto* pulse = parts::AdvicePulse(Go_UpgradeBtn->transform());
  UpgradeBtnEffectObject = engine::Ref<ObjectPunchScale>(pulse);
}

void TycoonGameResult::Upgrade() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // The advice is cleared as soon as the button is pressed, and worked out afresh in
  // UpgradeUIDieCallback.
  Show(Go_UpgradeAlert, false);
  Show(Go_UpgradeWarning, false);
  if (Ps_UpgradeBtnBack) Ps_UpgradeBtnBack->SetFrame(0);
  const TycoonGameManager* session = TycoonGameManager::Instance();
  // The chapter comes from the running session, or from the entered type when there is none.
  const TycoonGameType chapter = session ? session->GameType() : StaticSetting::EnteredGameType;
  PopupAdministrator::CreateTycoonUpgradeUI({0, 0, transform()->position().z - 50}, chapter,
                                            [self = engine::Ref<TycoonGameResult>(this)] {
                                              if (self) self->UpgradeUIDieCallback();
                                            },
                                            false, false);
}

// Purchases may have changed the advice, so it is evaluated again for the same stage.
void TycoonGameResult::UpgradeUIDieCallback() { SetRecommandUpgrade(PlayedStageIndex()); }

// IsExitFlag is left alone here, so Crediting goes on waiting and the result screen remains under
// the popup.
void TycoonGameResult::Retry() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  const engine::Vec3 at{0, 0, transform()->position().z - 50};
  const User* user = UserManager::user.get();
  // One unit of energy or an unlimited period is enough to open the start popup. Without a user
  // the energy popup appears instead.
  if (user && (user->gamePlayCurrency > 0 || user->IsInfinityGameplayCurrency())) {
    if (Sk_FailJane)
      engine::Tweens::MoveX(Sk_FailJane->transform(), 0.8f * static_cast<float>(engine::Screen::width), 0.3f);
    PopupAdministrator::CreateTycoonGameStart(at, StaticSetting::EnteredStageIndex, true);
  } else {
    PopupAdministrator::CreateEnergyPopup(at);
  }
}

void TycoonGameResult::DieListener() { RemoveBackKeyAndDestroy(); }

void TycoonGameResult::OnDestroy() {
  // The screen goes with its scene. A star earned here and not yet saved (the scene changed before
  // the routine's flight or its last save) is paid now, with the save the routine would have made.
  if (!initialized_ || IsFinalSaveDone || !successGame || rewardIndex != 2 || !UserManager::user) return;
  // While the engine itself is shutting down, or no longer exists, nothing is paid or saved from
  // here.
  const engine::Engine* running = engine::Engine::TryCurrent();
  if (!running || running->tearingDown()) return;
  // No flight can play on a screen being destroyed, so the star is paid directly, and before the
  // save so that the save includes it.
  if (effector) effector->PayStoryCurrencyAtOnce();
  UserManager::Save(false);
}
