#pragma once
// One customer slot of a stage. It holds one pet customer at a time: the customer walks in from the
// screen edge to its standing place, shows its order of up to three items in bubbles, waits while
// its patience drains on the waiting bar, takes the items that match its order and walks out again,
// satisfied with a bag when the order is complete, disappointed when its patience ran out. The
// spawner fills the slot and routes items to it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "tycoon/PgBarWaitPet.h"
#include "tycoon/TycoonCompleteItemType.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameType.h"

namespace engine {
class SkeletonAnimation;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class Pet;
class PetAnimation;
class ReceiverQuestionMover;
class ReceiverQuestionUI;
struct TycoonData;
struct TycoonGamePetDestination;

class Tycoon_Receiver : public engine::Component {
 public:
  // (effect start position, order complete, item taken, waiting value)
  using ReceiveAnswer = std::function<void(engine::Vec3, bool, bool, float)>;

  static constexpr float WalkTime = 2.0f;
  static constexpr float NarrowScreenRatio = 1.75f;

  float LocalYPos = 200;
  engine::Transform* Tf_QuestionParent = nullptr;
  PgBarWaitPet PgBar_Wait;
  engine::Transform* Tf_AnimParent = nullptr;
  engine::SkeletonAnimation* Sk_Butterfly = nullptr;
  engine::Transform* EffectStart = nullptr;
  engine::Transform* Tf_Pack = nullptr;
  engine::ui::PackedSprite* Ps_QuestBack = nullptr;
  std::vector<ReceiverQuestionUI*> QuestionUI;
  std::vector<ReceiverQuestionMover*> QuestionMoveUI;
  bool IsAnimated = false;
  bool IsUse = false;
  bool IsUse_ImmediatlyCheck = false;
  bool IsUseCureItem = false;
  PetAnimation* anim = nullptr;
  float startX = 0;
  int myDestinationIndex = 0;
  int PetIndex = 0;
  bool IsPause = false;
  bool IsClear_ForWaitBarQuit = false;
  bool IsLimit_PetAnimation = false;
  std::vector<TycoonGameQuestionData> QuestionData;
  float waitSpeedRate = 1;

  void Start() override;

  // A customer arrives; pet is null under the developer harness (a random kind then comes).
  void In(TycoonGameType gameType, TycoonGameMode mode, int stageIndex, int stageSubIndex, Pet* pet,
          TycoonGamePetDestination& destination, const TycoonData& sequenceTable);
  // Offers an item lying at targetPosition; callback runs before this returns.
  void Receive(engine::Vec3 targetPosition, TycoonCompleteItemType type, const std::string& data,
               const ReceiveAnswer& callback, float startScale);
  void Out(bool forcedOut, bool isClear);
  void Wait(int waitTime);
  void Pause(bool state) { IsPause = state; }
  void WaitForCure() { IsUseCureItem = true; }
  void Cure();
  void CureAll();
  void RetryCure();

  void SetPetWaitAnimation(bool _isLimit, bool forceChange);
  void ShowQuestion(float size, bool isAnimation);
  void RefreshQuestionUI();
  void DataQuestionClear();
  void SetScale();

  // The order builders: the entries of a sequence entry (returns the extra waiting time), one entry
  // by its 1-based number (returns its text, "" when none is added), and the extra time of one item.
  int SetListToData(TycoonGameType gameType, int stageIndex, int stageSubIndex, const TycoonData& table);
  std::string SetDataAndGetData(TycoonGameType gameType, int stageIndex, int stageSubIndex, int item);
  static int AdditionalWaitTime(TycoonGameType type, const std::string& data);

  // Readers.
  bool OrderComplete() const;
  bool IsAutoCure() const { return isAutoCure_; }
  bool IsPackShown() const;

 private:
  engine::Routine Walk(bool ForceDefaultAnimation, float targetX, std::function<void()> endCallback);
  engine::Routine Patience(int waitTime);
  void Cured(bool overwhelming);
  void OnLanded(int entry, bool complete, int arrival);
  void SetPosition(float x);
  static float ScreenWidth();
  static bool NarrowScreen();

  bool isAutoCure_ = false;
  bool started_ = false;
  // Counts arrivals, so a late bubble landing never touches the next customer.
  int arrival_ = 0;
};
