#pragma once
// The treat dispenser: a machine in the lobby that fills itself with treats while the player's own
// stock is low. The player collects what it holds, skips the wait with jewels, takes one treat for a
// video once an hour and buys larger storage. Opened online only; the refill rule is the profile's
// and the one-second ticker is TreatDispenserTimer, whose reports this popup shows.
#include <array>
#include <functional>
#include <string>

#include "profile/UserCV.h"
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class TextMeshProTimer;
class User;

class Popup_TreatDispenser : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_TreatDispenser";
  static constexpr const char* SkeletonModel = "TreatDispenser";
  // The machine's animations: full with treats to collect, filling, full from the stock alone.
  static constexpr const char* AnimJustCollect = "0";
  static constexpr const char* AnimFilling = "1";
  static constexpr const char* AnimFullFromStock = "2";
  static constexpr int StorageMarkerCount = 6;
  static constexpr int MaxStorageLevel = static_cast<int>(UserCV::TreatDispenserCounts.size()) - 1;

  // The machine's three states.
  engine::GameObject* Go_MaxDispenserUI = nullptr;
  engine::GameObject* Go_JustCollectUI = nullptr;
  engine::GameObject* Go_ValidDispenserUI = nullptr;
  engine::TextMesh* Text_MaxDispenserCount = nullptr;
  engine::TextMesh* Text_CureOneCount = nullptr;
  engine::TextMesh* Text_Timer = nullptr;
  engine::SkeletonAnimation* Sk_Treat = nullptr;
  engine::Transform* Tf_CollectBtn = nullptr;
  // The dispenser tutorial's two points: where the treats come out, and the collect button.
  engine::Transform* Tf_TutoPos1 = nullptr;
  engine::Transform* Tf_TutoPos2 = nullptr;
  engine::TextMesh* Text_TreatCount = nullptr;
  engine::Transform* Tf_SkipBtn = nullptr;
  engine::TextMesh* Text_SkipPrice = nullptr;
  // The video button, its waiting twin and the countdown on it.
  engine::GameObject* Go_ShowAd = nullptr;
  engine::GameObject* Go_WaitAd = nullptr;
  engine::ui::PackedSprite* Ps_WaitAdBack = nullptr;
  TextMeshProTimer* AdvertiseTimer = nullptr;
  // The storage panel.
  engine::GameObject* Go_MaxStorageUI = nullptr;
  engine::GameObject* Go_StorageUI = nullptr;
  std::array<engine::GameObject*, StorageMarkerCount> Go_ProgressForStorage{};
  engine::Transform* Tf_StorageLevelPivot = nullptr;
  engine::TextMesh* Text_StorageLevel = nullptr;
  engine::TextMesh* Text_MaxStorageLevelOfAmount = nullptr;
  engine::TextMesh* Text_CurStorageLevelOfAmount = nullptr;
  engine::TextMesh* Text_NextStorageLevelOfAmount = nullptr;
  engine::TextMesh* Text_StorageUpgradePrice = nullptr;

  float collectBtnOriginalPosX = 0;
  std::string btnText_CollectTreatCount;
  int skippedPrice = 0;
  bool IsPlayedAdvertiseTimer = false;

  void Initialize();
  // Always called with false; the argument is kept for the callers' sake.
  void Refresh(bool InitializeRefresh = false);
  void UpdateAdvertiseBtn();
  void UpdateCollectBtn(int remainSecond);
  void OnUpdateTreatDispenser(int remainSecond);
  void OnFinishTreatDispenser();

  void CollectTreats();
  void CollectTreatFunction(int collectedCount);
  void SkipTreats();
  void ShowVideo();
  void OpenRewardPopup();
  void BuyStorage();
  void Exit();

  void DieListener() override;
  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  // One log line for each bound child the template lacks; the steps that use it are skipped.
  void ReportMissingChildren() const;
  void Subscribe();
  void Unsubscribe();
  void ShowRewardEffect(int count);
  // Jewels through the spend confirmation; paid runs on the profile once they are spent, then the
  // screen refreshes and the spend is reported. Too few jewels: the jewel store.
  void PayJewels(int price, const char* itemType, std::function<void(User&)> paid);

  bool subscribed_ = false;
  int updateId_ = 0;
  int finishId_ = 0;
  // False after an offline report: the skip price would read 0 seconds.
  bool onlineReport_ = true;
};
