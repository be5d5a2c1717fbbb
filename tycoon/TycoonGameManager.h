#pragma once
// The controller of one running tycoon stage, one in every chapter scene, bound by the scene to the
// stage's parts: the in-game screen, the score manager, the chapter's station controller, the
// effects, the customer spawner and the station guide. It reads the stage record, sets the parts up,
// starts play when the opening effects end, picks the stage's first-play tutorial, pauses and
// resumes the parts, and ends the stage into the result.
//
// A stage whose file is missing or short does not start: an error names the file, GameStart does
// nothing and the scene goes back to the house.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "tycoon/TycoonGameEndType.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonGameObjectTypeForDrop.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"

class TycoonEffectManager;
class TycoonGameGuideManager;
class TycoonGameReceiverSpawner;
class TycoonGameScoreManager;
class TycoonGameUIManager;
class TycoonItemController;
namespace engine {
class Animator;
class SkeletonAnimation;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonGameManager : public engine::Component {
 public:
  // The running game, or nothing outside game scenes.
  static TycoonGameManager* Instance();
  // The first-play tutorial that sub-stage A of the stage plays, or -1 for none.
  static int FirstPlayTutorial(int stageIndex);

  // The backdrop: trigger "day", or "night" in bonus mode.
  engine::Animator* Background = nullptr;
  // Its material's "_EffectAmount" greys the button while pausing is not allowed.
  engine::ui::PackedSprite* Ps_PauseBtnImg = nullptr;
  TycoonGameUIManager* uiManager = nullptr;
  TycoonGameScoreManager* scoreManager = nullptr;
  TycoonItemController* controller = nullptr;
  TycoonEffectManager* effectManager = nullptr;
  TycoonGameReceiverSpawner* receiverSpawner = nullptr;
  TycoonGameGuideManager* guideManager = nullptr;

  // The stage record's columns as the loader gave them.
  std::vector<std::string> datas;
  // Game time when the stage was set up.
  double gameStartTime = 0;
  bool IsGame = false;
  bool IsPause = false;
  bool IsUsablePause = false;
  TycoonGameFailType FailType = TycoonGameFailType::Normal;
  bool IsFailFlag = false;
  int leaveCustomerCounter = 0;
  // The stage being played, 0-based (columns 0 and 1 minus 1).
  int StageIndex = 0;
  int StageSubIndex = 0;

  // ---- The stage record.
  TycoonGameType GameType() const { return static_cast<TycoonGameType>(Column(2)); }
  TycoonGameEndType EndType() const { return static_cast<TycoonGameEndType>(Column(3)); }
  int GameEndLimitValue() const { return Column(4); }
  int LimitCustomerCount() const { return EndType() == TycoonGameEndType::Customer ? Column(4) : 0; }
  int LimitTime() const { return EndType() == TycoonGameEndType::Time ? Column(4) : 0; }
  TycoonGameMode GoalType() const { return static_cast<TycoonGameMode>(Column(5)); }
  int GoalValue() const { return Column(6); }
  int GoalScore() const { return GoalType() == TycoonGameMode::ScoreMode ? Column(6) : 0; }
  int GoalRelayCount() const { return GoalType() == TycoonGameMode::RelayMode ? Column(6) : 0; }
  int GoalLikeCount() const { return GoalType() == TycoonGameMode::LikeMode ? Column(6) : 0; }
  std::string GameSequence_JSON() const { return datas.size() > 8 ? datas[8] : std::string(); }
  bool HardLevel() const { return Column(9) != 0; }
  bool BonusLevel() const { return Column(10) != 0; }
  int RewardIndex() const { return Column(11); }
  bool LeaveMode() const { return FailType == TycoonGameFailType::Leave; }
  bool NotUseTrashcanMode() const { return FailType == TycoonGameFailType::Drop; }
  bool DontFailMode() const { return FailType == TycoonGameFailType::Broken; }
  // The stage file was read and the parts are set up.
  bool HasStage() const { return hasStage_; }
  // The stage has ended (GameEnd ran), and whether it ended cleared. The developer harness reads
  // these, since with it no result screen opens.
  bool Ended() const { return ended_; }
  bool EndedCleared() const { return endedCleared_; }

  void Start() override;
  void Initialize();
  void SetController();
  // Starts the stage once its start banner has shown; ignored while a game runs.
  void GameStart();
  void SetTutorial();
  void GuideOn(TycoonObjectType type, int index);
  void GuideOff();
  // A goal icon's flight; in LikeMode only for a customer whose order is complete.
  void PlayGoalEffect(TycoonGameMode mode, engine::Vec3 start, engine::Vec3 end, bool isAllClear);

  // The internal pause of failures, continue offers and the automatic treat; only where pausing is
  // allowed. Skeletons freeze, except the tutorial finger and alert icons.
  void Pause();
  void Resume();
  void ManagerPause(bool state);
  // The end of the stage, once: the armed boosters are spent, the parts stop, and the result opens
  // (or, for a live-ops game, the curtain goes back to the event). A later call does nothing.
  void GameEnd(bool clear, bool isTouchedPenalty, TycoonGameMode mode, int score, int gold_base, int gold_combo);
  // Spends one booster of each armed kind (NotBreak, DoubleUpgradeCurrency, ImmediatelyCreate, in
  // that order) and disarms all three.
  static void SpendArmedBoosters();

  // A failure of the stage's extra condition: one spotlight at a time, then the paid continue.
  // Customers who left are counted for the continue that gives them back, also while another
  // failure shows; nothing at all happens in bonus mode.
  struct FailCall {
    TycoonGameFailType type = TycoonGameFailType::Normal;
    TycoonGameObjectTypeForDrop dropType = TycoonGameObjectTypeForDrop::None;
  };
  void GameFail(TycoonGameFailType type, TycoonGameObjectTypeForDrop dropType);
  // Every failure reported outside bonus mode, shown or not.
  std::vector<FailCall> failCalls;
  // The answer to the penalty continue; ignored once the stage has ended.
  void PenaltyAnswer(bool answer);

  // Treats on the customers, flying from start. One treat goes to the least patient waiting
  // customer and UseSuccess runs once it has landed; a special treat fills every waiting customer
  // and UseSuccess runs at once. Neither runs UseSuccess when nobody waits. RetryCure refills every
  // waiting customer after a continue, which makes them wait more slowly; nothing is spent.
  void UseCureOneItem(engine::Vec3 start, std::function<void()> UseSuccess);
  void UseCureAllItem(engine::Vec3 start, std::function<void()> UseSuccess);
  void RetryCure();

  // The pause button: freezes everything and opens the pause panel, unless pausing is not allowed,
  // the game does not run, it is paused already or a chapter tutorial runs.
  void PauseButton();
  // The app sent to the background opens the panel as the button does (not under the harness).
  void OnApplicationPause(bool paused) override;

  // Freezes the game while a tutorial step shows (true) and lets it run on (false), whether pausing
  // is allowed or not; asking for the state it is already in does nothing.
  void TutorialPause(bool state);

  // Leaves the chapter scene for another behind the loading curtain, after delay seconds.
  static void LeaveTo(int sceneIndex, float delay = 1.0f);

  const engine::HandlerTable& Handlers() const override;

 private:
  int Column(int index) const { return index >= 0 && index < static_cast<int>(columns_.size()) ? columns_[index] : 0; }
  // Reads the number columns; false (with an error naming the file) for a missing or short file.
  bool ReadStage(int stageIndex, int subIndex);
  TycoonGameFailType ChooseFailType(int column) const;
  void SetSkeletonsFrozen(bool frozen);
  // The pause panel was closed to play on.
  void ResumeFromPanel();
  // The failure's spotlight has gone: the continue offer.
  void FailShown(TycoonGameFailType type);

  std::array<int, 12> columns_{};
  bool hasStage_ = false;
  bool ended_ = false;
  bool endedCleared_ = false;
  // The skeletons the pause panel froze, given back exactly when it closes.
  std::vector<engine::Ref<engine::SkeletonAnimation>> panelFrozen_;
};
