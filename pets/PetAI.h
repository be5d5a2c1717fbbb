#pragma once
// The behaviour of one walking pet in a house: an endless loop of resting, running or walking to
// free grid nodes, visiting furniture points and sleeping, driven by named delayed calls; its care
// bubble, heart and particles, selection arrow and interaction progress bar; and the hooks by which
// interaction points, care mode, touch routing and the quest runner stop it, move it and give it back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "pets/FreeAction.h"
#include "pets/PetAnimState.h"
#include "pets/PetCV.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
namespace ui {
class ProgressBar;
}
}  // namespace engine
class Node;
class Pet;
class PetAnimation;
class PetMove;
class PetUIManager;

class PetAI : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Transform* animationParent = nullptr;
  engine::Transform* Tf_PetEmotePivot = nullptr;
  engine::SkeletonAnimation* PetActionIcon = nullptr;
  engine::Transform* Tf_PetSelectPivot = nullptr;
  engine::SkeletonAnimation* PetSelectIcon = nullptr;
  engine::GameObject* Go_HeartEffect = nullptr;
  std::vector<engine::GameObject*> Go_Particles;
  engine::GameObject* Go_InteractionProgressBar = nullptr;
  engine::ui::ProgressBar* PgBar_Interaction = nullptr;
  bool IsAction = false;
  PetAnimation* anim = nullptr;
  PetMove* move = nullptr;
  PetUIManager* UI = nullptr;
  PetAnimState myAnimState = PetAnimState::Stand;
  bool IsHide = false;
  PETCATEGORY myPetCategory = PETCATEGORY::BigDog;
  bool IsInteraction = false;
  bool IsPetSelectControl = false;
  Node* myNode = nullptr;
  int moveCount = 0;
  bool IsAlreadyStartWaitQuest = false;

  void Awake() override;
  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;

  void ProcessStart(Pet& _myPet, bool ImmediatelyRun);
  void ProcessStartOfFrinedMode(int petIndex, int hatIndex, int necklaceIndex, int glassesIndex);
  void Remove();

  void AIProcess(bool isCheckAutoAI, bool isSitdown_Wake);
  void AICheck(bool isSitDown);
  void Wakeup(bool isWakeStart, bool isSitDown, Action forceNextActionCallback);
  void Wakeup();
  void Sleep();
  void SleepToWake();
  void MoveProcess();
  void Run();
  void Walk();
  void AIStop();
  void AIReset();
  // Outside control. A guided move: automatic (stopped first, a normal path, handed back to the loop
  // on arrival) or forced (not stopped, a forced path, left standing); the callback comes when the
  // walk ends, arrived or not.
  void Managing_Moving(bool isRun, bool autoAI, engine::Vec3 targetPosition, Action callback);
  // Eats for 1 s, sits (animend_callback) for 1 s, then goes back to its loop (end_callback).
  void Managing_EatAnimation(Action animend_callback, Action end_callback);
  void Managing_PlayingAnimation(Action end_callback);
  // On: "stroke" loops from now; off: the stroke finishes its clip, then "idle_stand" loops.
  void Managing_StrokingAnimation(bool On);
  // Calls back at once, then plays the actions in their order; the last clip is left looping.
  void FreeAction(const std::vector<::FreeAction>& actions, Action callback);
  void SetRegularPositioning(Node* curNode, Action callback);
  // Opens care mode on this pet as a tap would.
  void StartManaging();

  void InteractionStart(float doingTime);
  void OpenInteractionProgress(float doingTime);
  void InteractionStop(Node* outPoint);
  void InteractionForceStop(bool endRun);

  bool OpenPetActionIcon(bool forceSetOff);
  void CheckOpenEffect();
  void SetParticle(bool on);
  void Hide(bool state, bool isQuest);
  void ShowArrow();
  void PetSelectControlEnd();
  void HideArrow();

  void Action_Touch(Action callback);
  void Action_TouchHold(Action callback);
  void Action_UpSwipe(Action callback);
  void Action_DownSwipe(Action callback);

  // The record, or null for a pet of another player's house (or a record the roster dropped).
  Pet* GetMyPet() const;
  PetAnimState GetMyAnimState() const { return myAnimState; }
  PetAnimation* GetMyAnim() const { return anim; }
  engine::SkeletonAnimation* GetPetSkel() const;
  engine::Transform* GetWashBubbleParent() const;
  engine::Transform* GetPetHeadFrontPoint() const;
  engine::Transform* GetPetHeadParent() const;
  bool Equals(const std::string& code) const;
  void SetAnimLayer(int level);
  void SetFlip(int flip);
  bool IsFlipRight() const;
  void GoAutoInteraction() {}

  // The walking-pet template: the behaviour with its path follower, model parent, bubble and arrow
  // with their skeletons, heart, one particle object per open-effect type and the progress bar.
  static engine::GameObject* Build();

 private:
  // A model of the kind under animationParent, initialised and in skin "normal".
  void StartModel(int kind);
  // The bubble hidden, the model handed to the path follower, the bubble pivot on its head.
  void HandOverModel();
  // On the node under the pet, into the behaviour loop.
  void StartLoop();
  void FallAsleep();
  void WalkTo(float speed);
  // Plays a clip once as a reaction, then hands the pet back to its loop and calls back.
  void React(const std::string& clip, Action callback);
  void UnsubscribeRecord();
  engine::Routine WaitQuest();
  engine::Routine EatRoutine(Action animend_callback, Action end_callback);
  engine::Routine FreeActionRoutine(std::vector<::FreeAction> actions);
  engine::Routine InteractionProgress(float doingTime);
  static bool Coin();
  static bool IsQuestRunning();
  bool IsDog() const;

  Pet* myPetData = nullptr;
  // Set when the record belongs to the roster, so a reloaded roster leaves no dangling record.
  std::weak_ptr<Pet> rosterPet_;
  bool inRoster_ = false;
  engine::Event<>::Id checkPlayGameListener_ = 0;
  bool subscribed_ = false;
};
