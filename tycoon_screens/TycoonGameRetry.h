#pragma once
// The continue offer of a stage about to fail: the time or the customers ran out before the goal,
// or the stage's extra fail condition struck. The player continues with an owned continue booster,
// or for jewels, or by video; or declines. Every offer answers the session exactly once.
#include <functional>

#include "shell/PopupManager.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/TycoonRetryType.h"
#include "tycoon_screens/TycoonUIBackground.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class TycoonGameRetry : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGameRetry";

  TycoonUIBackground back;
  engine::TextMesh* Text_Title = nullptr;
  engine::GameObject* Go_Goal = nullptr;
  engine::ui::PackedSprite* Ps_RemainIcon = nullptr;
  engine::TextMesh* Text_Remain = nullptr;
  engine::GameObject* Go_Penalty = nullptr;
  engine::ui::PackedSprite* Ps_Penalty = nullptr;
  engine::TextMesh* Text_LackGuide = nullptr;
  engine::TextMesh* Text_GuideNote = nullptr;
  engine::GameObject* Go_Icon_Clock = nullptr;
  engine::GameObject* Go_Icon_Customer = nullptr;
  engine::GameObject* Go_Icon_Penalty = nullptr;
  engine::GameObject* Go_RetryBtn = nullptr;
  engine::GameObject* Go_RetryAdBtn = nullptr;
  engine::TextMesh* Text_CashPrice = nullptr;
  engine::GameObject* Go_UseText = nullptr;
  engine::GameObject* Go_Count = nullptr;
  engine::TextMesh* Text_Count = nullptr;

  TycoonRetryType MyType = TycoonRetryType::NotRetry;
  // An owned continue booster is spent; never for a fail-condition offer.
  bool IsUseRetry = false;
  std::function<void(bool)> Callback;

  // What the offer was opened with, as the session handed it over.
  bool hardLevel = false;
  TycoonGameMode mode = TycoonGameMode::ScoreMode;
  TycoonGameFailType failType = TycoonGameFailType::Normal;
  int remainCount = 0;

  // For a time-out or customer-out the session passes failType Normal and what is missing to the
  // goal; for a fail condition the stage's fail type and 0.
  void Initialize(bool hardLevel, TycoonRetryType type, TycoonGameMode mode, TycoonGameFailType failType,
                  int remainCount, std::function<void(bool)> callback);
  void OpenAdvertiseButton(bool state);
  void ShowTutorial(int tuto_index);

  void Buy();
  void ShowAdvertise();
  void ShowAdCallback();
  void DoProcess(int price);
  void Exit();

  // Answers the session once and closes; later calls do nothing.
  void Answer(bool yes);
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  // The continue booster of a time-out or customer-out offer.
  static TycoonItemType BoosterOf(TycoonRetryType type) {
    return type == TycoonRetryType::TimeOut ? TycoonItemType::AddTime : TycoonItemType::AddCustomer;
  }

 private:
  bool answered_ = false;
};
