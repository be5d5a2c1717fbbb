#pragma once
// The result screen of a stage: it works out and pays the run's rewards (gold, jewels, candy, a
// section key or a story star), offers a video that pays the gold again, shows a failed run's goal
// and how far the player got, recommends station upgrades, counts the daily missions, sends the
// run's analytics, and leads on to the house, the stage's start screen or the upgrade screen.
//
// The crediting routine runs on game time from the opening to the departure; the screen leaves only
// once every reward is paid. A star earned here is paid however the screen ends: should the scene
// change before its flight (a new game from the start screen over the result), it is added and saved
// without the flight.
#include <functional>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "shell/PopupManager.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon_screens/TycoonUIBackground.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class ComboResultEffect;
class CurrencyEffect;
class ObjectPunchScale;
class TextCounter;
class TycoonGameResultRewardEffector;

class TycoonGameResult : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGameResult";
  // Gold after a failure is this share of the run's gold, rounded up.
  static constexpr float FailGoldRate = 0.3f;
  // Distance between two currency rows.
  static constexpr float RowSpacing = 200;
  static constexpr float KeyLeaveSeconds = 2.5f;
  static constexpr float StarLeaveSeconds = 2.0f;

  // The ten values the stage ended with, as given.
  bool hardMode = false;
  int rewardIndex = 0;
  bool bonusMode = false;
  bool successGame = false;
  TycoonGameMode mode = TycoonGameMode::ScoreMode;
  bool penaltyFail = false;
  int score = 0;
  int upgradeCurrency_base = 0;
  int upgradeCurrency_combo = 0;
  int playTime = 0;

  // Title.
  engine::SkeletonAnimation* Sk_GarlandLeft = nullptr;
  engine::SkeletonAnimation* Sk_GarlandRight = nullptr;
  TycoonUIBackground titleBack;
  engine::TextMesh* Text_Title = nullptr;
  // Shown on success.
  engine::GameObject* Go_SuccessItems = nullptr;
  engine::SkeletonAnimation* Sk_SuccessJane = nullptr;
  TycoonGameResultRewardEffector* effector = nullptr;
  engine::GameObject* Go_NextBtn = nullptr;
  engine::GameObject* Go_RewardBtn = nullptr;
  // Shown on failure.
  engine::GameObject* Go_FailItems = nullptr;
  engine::SkeletonAnimation* Sk_FailJane = nullptr;
  engine::SkeletonAnimation* Sk_FailIcon = nullptr;
  engine::GameObject* Go_RetryBtn = nullptr;
  engine::Transform* Tf_GoalParent = nullptr;
  engine::TextMesh* Text_Goal = nullptr;
  engine::ui::PackedSprite* Ps_GoalModeIcon = nullptr;
  engine::ui::PackedSprite* Ps_Condition = nullptr;
  engine::ui::PackedSprite* Ps_ConditionCheck = nullptr;
  // The upgrade button.
  engine::GameObject* Go_UpgradeBtn = nullptr;
  engine::GameObject* Go_UpgradeAlert = nullptr;
  engine::GameObject* Go_UpgradeWarning = nullptr;
  engine::ui::PackedSprite* Ps_UpgradeBtnBack = nullptr;
  // Currency rows.
  engine::GameObject* Go_UpgradeCurrency = nullptr;
  TextCounter* Text_UpgradeCurrency = nullptr;
  engine::GameObject* Go_CashCurrency = nullptr;
  engine::TextMesh* Text_CashCurrencyCount = nullptr;
  engine::GameObject* Go_CandyCurrency = nullptr;
  engine::TextMesh* Text_DecorationCurrencyCount = nullptr;
  engine::GameObject* Go_KeyCurrency = nullptr;
  // Bonus.
  ComboResultEffect* comboCurrencyEffect = nullptr;
  engine::GameObject* Go_BonusUpgradeCurrency = nullptr;
  engine::TextMesh* Text_BonusUpgradeCurrencyCount = nullptr;
  engine::ui::PackedSprite* Ps_RewardBackColor = nullptr;
  // Flying icons.
  CurrencyEffect* effect_UpgradeCurrency = nullptr;
  CurrencyEffect* effect_UpgradeCurrency_ForAds = nullptr;
  CurrencyEffect* effect_CashCurrency = nullptr;
  CurrencyEffect* effect_KeyCurrency = nullptr;
  // Other.
  engine::GameObject* Go_ExitBtn = nullptr;
  engine::GameObject* Go_RewardTitle = nullptr;

  // Run state.
  bool IsExitFlag = false;
  bool IsWatchingVideo = false;
  int curUpgradeCurrencyValue = 0;
  // The jewels of this result.
  int cashCurrencyValue = 0;
  engine::Ref<ObjectPunchScale> UpgradeBtnEffectObject;
  // The key has left for the panel (the house follows 2.5 s later).
  bool IsKeyFlightStarted = false;
  // The routine made its last local save; the scene change that follows is the screen's own.
  bool IsFinalSaveDone = false;

  // Gold U: the run's gold times 1 (success) or 0.3 (failure), in single precision, rounded up.
  static int GoldOf(bool successGame, int gold_base, int gold_combo);
  // Jewels: a like-goal bonus stage pays its score on either outcome; otherwise a cleared sub-stage 2
  // pays the clear value.
  static int JewelsOf(bool bonusMode, TycoonGameMode mode, int score, bool successGame, int subStageIndex);

  void Initialize(bool hardMode, int rewardIndex, bool bonusMode, bool successGame, TycoonGameMode mode,
                  bool penaltyFail, int score, int upgradeCurrency_base, int upgradeCurrency_combo, int playTime);

  // Buttons and the back key.
  void ShowReward();
  void Upgrade();
  void Retry();
  // The first call marks the wish to leave; the routine leaves once the rewards are paid.
  void Exit();
  // Callbacks.
  void GetReward();
  void UpgradeUIDieCallback();

  void SetAdvertiseInformation(bool successGame);
  void SetRecommandUpgrade(int stageIndex);
  void SuccessPopupAnimation(int rewardIndex);
  void AddWallet(int rewardIndex, bool clear, int gold_base, int gold_combo, int cash_currency);
  void KeyTutorial(std::function<void()> completeCallback);
  void GameQuit(int sceneIndex);
  void DieListener() override;
  void OnDestroy() override;

  const engine::HandlerTable& Handlers() const override;

  // The template's tree.
  static engine::GameObject* Build();

 private:
  engine::Routine Crediting(int rewardIndex, bool clear, int gold_base, int gold_combo, int cash_currency);
  void LayOutRows();
  void ShowFailure(int stageIndex);
  void StartKeyFlight();
  // The played stage: the session's when there is one, else the entered one.
  int PlayedStageIndex() const;
  int PlayedStageSubIndex() const;

  bool initialized_ = false;
  bool countEnded_ = false;
};
