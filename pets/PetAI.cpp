/*
 * Drives the walking pet: its loop of rest, move and sleep, its model and effects, and its answers
 * to care actions, interaction points and touches. ProcessStart or ProcessStartOfFrinedMode
 * attaches a model; AIProcess then picks a pose, Invoke waits, and MoveProcess sends the pet off,
 * whose arrival leads back to AIProcess. A change of plan goes through AIStop first, so new work
 * is started after it. myAnimState tells the touch methods what the pet is doing, and IsAction
 * keeps Run and Walk from starting a second move.
 */
#include "pets/PetAI.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ProgressBar.h"
#include "house/CameraManager.h"
#include "pets/Grid.h"
#include "pets/Pet.h"
#include "pets/PetAnimation.h"
#include "pets/PetInteractionItem.h"
#include "pets/PetInteractionManager.h"
#include "pets/PetManager.h"
#include "pets/PetMove.h"
#include "pets/PetSkinManager.h"
#include "pets/PetUIManager.h"
#include "pets/QuillbitGenerator.h"
#include "profile/UserManager.h"
#include "story/QuestLoadUIManager.h"

namespace {

// Ranges from which Invoke delays are drawn: the rest before the next move, the pause before
// falling asleep, and the sleep itself.
constexpr float kRestMin = 10, kRestMax = 30;
constexpr float kBeforeSleepMin = 2, kBeforeSleepMax = 10;
constexpr float kSleepMin = 30, kSleepMax = 60;
constexpr float kRunSpeed = 3, kWalkSpeed = 1;
constexpr float kQuestCheckSeconds = 1;
// Open-effect types of the pet record; it only ever sets type 0.
constexpr int kOpenEffectTypes = 1;

}  // namespace

// Invoke and CancelInvoke name their methods by these strings, so a method that is to be called
// after a delay needs an entry here.
const engine::HandlerTable& PetAI::Handlers() const {
  static const auto table = engine::MakeHandlers<PetAI>({{"MoveProcess", &PetAI::MoveProcess},
                                                         {"Sleep", &PetAI::Sleep},
                                                         {"SleepToWake", &PetAI::SleepToWake},
                                                         {"PetSelectControlEnd", &PetAI::PetSelectControlEnd}});
  return table;
}

void PetAI::Awake() {
  UI = PetUIManager::Instance();
  if (!move) move = GetComponent<PetMove>();
}

void PetAI::OnDestroy() { UnsubscribeRecord(); }

bool PetAI::Coin() { return engine::Random::Range(0, 2) == 1; }

bool PetAI::IsQuestRunning() {
  const QuestLoadUIManager* runner = QuestLoadUIManager::Instance();
  return runner && runner->DoingQuest;
}

bool PetAI::IsDog() const {
  return myPetCategory == PETCATEGORY::BigDog || myPetCategory == PETCATEGORY::SmallDog;
}

// For a pet of the roster the weak reference tells whether the record still exists; once it has
// expired, myPetData points to freed memory and null is returned. A record that was not found in
// the roster is returned as it was given.
Pet* PetAI::GetMyPet() const {
  if (inRoster_) return rosterPet_.expired() ? nullptr : myPetData;
  return myPetData;
}

void PetAI::UnsubscribeRecord() {
  if (!subscribed_) return;
  subscribed_ = false;
  // Goes through GetMyPet so that the listener is not removed from a record that is already gone.
  if (Pet* pet = GetMyPet()) pet->CheckPlayGame.Remove(checkPlayGameListener_);
}

void PetAI::StartModel(int kind) {
  anim = QuillbitGenerator::GetInstantiatedPetAnimation(kind, true);
  // The pet goes on without a model, which is why the other methods test anim before using it.
  if (!anim) return;
  if (!anim->IsInit) anim->Initialize(PetCV::GetCategory(kind));
  anim->SetSkin("normal");
  engine::Transform* model = anim->transform();
  model->SetParent(animationParent ? animationParent : transform(), false);
  model->SetLocalPosition({0, 0, 0});
  model->SetLocalRotation(engine::Quaternion::identity());
  model->SetLocalScale(1.0f);
}

// Expects StartModel to have run. True turns the bubble off, and its pivot is hung on the model's
// head so that the bubble follows the animation.
void PetAI::HandOverModel() {
  OpenPetActionIcon(true);
  if (move) move->Initialize(anim);
  if (anim && anim->Tf_headFront && Tf_PetEmotePivot) {
    Tf_PetEmotePivot->SetParent(anim->Tf_headFront, false);
    Tf_PetEmotePivot->SetLocalPosition({0, 0, 0});
  }
}

void PetAI::StartLoop() {
  if (Grid* grid = Grid::Instance()) myNode = grid->NodeFromWorldPoint(transform()->position());
  AIProcess(true, Coin());
}

// The model has to exist before CheckOpenEffect, which places the heart at its head point, and the
// category has to be set before the loop starts, since the poses depend on it.
void PetAI::ProcessStart(Pet& _myPet, bool ImmediatelyRun) {
  myPetData = &_myPet;
  for (const auto& owned : PetManager::Pets)
    if (owned.get() == myPetData) {
      rosterPet_ = owned;
      inRoster_ = true;
    }
  if (Go_InteractionProgressBar) Go_InteractionProgressBar->SetActive(false);
  HideArrow();
  // Runs before the listener is added, so a rest that has run out is reset first and the
  // CheckOpenEffect call below reads the settled state.
  _myPet.CheckCompletePlayedGame(true);
  StartModel(_myPet.Index);
  CheckOpenEffect();
  // The record can outlive this component, so the listener holds a Ref and tests it before use.
  engine::Ref<PetAI> self(this);
  checkPlayGameListener_ = _myPet.CheckPlayGame.Add([self] {
    if (PetAI* pet = self.get()) pet->CheckOpenEffect();
  });
  subscribed_ = true;
  myPetCategory = PetCV::GetCategory(_myPet.Index);
  HandOverModel();
  if (ImmediatelyRun)
    Run();
  else
    StartLoop();
}

// Shows a pet from plain indices, without setting a record or a listener, so the heart and
// particles are switched off here.
void PetAI::ProcessStartOfFrinedMode(int petIndex, int hatIndex, int necklaceIndex, int glassesIndex) {
  if (Go_InteractionProgressBar) Go_InteractionProgressBar->SetActive(false);
  HideArrow();
  StartModel(petIndex);
  if (Go_HeartEffect) Go_HeartEffect->SetActive(false);
  SetParticle(false);
  myPetCategory = PetCV::GetCategory(petIndex);
  HandOverModel();
  StartLoop();
  PetSkinManager* skins = PetSkinManager::Instance();
  if (!skins || !anim) return;
  skins->SetTarget(anim);
  const std::pair<PetSkinType, int> worn[] = {
      {PetSkinType::Hat, hatIndex}, {PetSkinType::Necklace, necklaceIndex}, {PetSkinType::Glasses, glassesIndex}};
  // A negative index means that nothing of that type is worn.
  for (const auto& [type, index] : worn)
    if (index >= 0) skins->Equip(anim, type, index, true);
}

void PetAI::Remove() {
  // A pet without a live record is left in the scene by this method.
  if (!GetMyPet()) return;
  AIStop();
  UnsubscribeRecord();
  engine::Destroy(gameObject());
}

// ---- The behaviour loop ----

void PetAI::AIProcess(bool isCheckAutoAI, bool isSitdown_Wake) {
  // The flag keeps later calls from starting a second waiter while the quest runs. WaitQuest
  // starts after AIStop, because AIStop would end it with the other coroutines.
  if (IsQuestRunning() && !IsAlreadyStartWaitQuest) {
    IsAlreadyStartWaitQuest = true;
    AIStop();
    StartCoroutine(WaitQuest());
  }
  if (isCheckAutoAI) {
    AICheck(isSitdown_Wake);
    return;
  }
  // Without the automatic loop the pet just stands, and no next step is scheduled.
  myAnimState = PetAnimState::Stand;
  if (anim) anim->Stand();
}

void PetAI::AICheck(bool isSitDown) {
  // The chance of sleep grows with the moves made since the last sleep. If min were 3 and max 7,
  // five moves would give (5 - 3) / (7 - 3) = 0.5; from max upwards sleep is certain, and below
  // min it is ruled out.
  constexpr int min = PetCV::SleepWait_MinimumCount, max = PetCV::SleepWait_MaximumCount;
  bool sleep = moveCount > max;
  if (!sleep && moveCount >= min)
    sleep = engine::Random::Value() <= static_cast<float>(moveCount - min) / static_cast<float>(max - min);
  if (!sleep) {
    Wakeup(false, isSitDown, nullptr);
    return;
  }
  moveCount = 0;
  engine::Ref<PetAI> self(this);
  // Passing a callback replaces the usual MoveProcess delay in Wakeup, so the next step is Sleep
  // and not another move.
  Wakeup(false, true, [self] {
    if (PetAI* pet = self.get()) pet->Invoke("Sleep", engine::Random::Range(kBeforeSleepMin, kBeforeSleepMax));
  });
}

// Sets a pose and then arranges one next step: the callback if there is one, otherwise MoveProcess
// after a rest. isWakeStart marks a wake from sleep, where isSitDown is ignored.
void PetAI::Wakeup(bool isWakeStart, bool isSitDown, Action forceNextActionCallback) {
  if (isWakeStart) {
    // Depends on the order of PETCATEGORY: ShortFurCat and the values after it sit up on waking,
    // and those before it stretch and then stand.
    if (static_cast<int>(myPetCategory) >= static_cast<int>(PETCATEGORY::ShortFurCat)) {
      myAnimState = PetAnimState::Sit;
      if (anim) anim->Sit();
    } else {
      myAnimState = PetAnimState::Cute;
      engine::Ref<PetAI> self(this);
      if (anim) anim->SetAnimation("stretch", false, [self] {
        if (PetAI* pet = self.get()) {
          pet->myAnimState = PetAnimState::Stand;
          pet->anim->Stand();
        }
      });
    }
  } else if (isSitDown && myPetCategory == PETCATEGORY::OthersSmall) {
    // OthersSmall is the one category that sits here. For the others isSitDown makes no difference
    // and they stand.
    myAnimState = PetAnimState::Sit;
    if (anim) anim->Sit();
  } else {
    myAnimState = PetAnimState::Stand;
    if (anim) anim->Stand();
  }
  if (forceNextActionCallback)
    forceNextActionCallback();
  else
    Invoke("MoveProcess", engine::Random::Range(kRestMin, kRestMax));
}

// Does nothing unless the pet sleeps. The pending SleepToWake is cancelled, since it would wake
// the pet a second time and schedule a further move.
void PetAI::Wakeup() {
  if (myAnimState != PetAnimState::Sleep) return;
  AIStop();
  CancelInvoke("SleepToWake");
  Wakeup(true, false, nullptr);
}

void PetAI::Sleep() {
  if (myAnimState == PetAnimState::Sleep) return;
  // Set before the stretch, so a touch during it already counts as waking the pet.
  myAnimState = PetAnimState::Sleep;
  // A dog stretches first half of the time, then plays idle_stand once and falls asleep. Other
  // pets fall asleep at once.
  if (!anim || !IsDog() || !Coin()) {
    FallAsleep();
    return;
  }
  engine::Ref<PetAI> self(this);
  anim->SetAnimation("stretch", false, [self] {
    PetAI* pet = self.get();
    if (!pet) return;
    pet->anim->SetAnimation("idle_stand", false, [self] {
      if (PetAI* sleeper = self.get()) sleeper->FallAsleep();
    });
  });
}

void PetAI::FallAsleep() {
  if (anim) anim->Sleep();
  OpenPetActionIcon(true);
  Invoke("SleepToWake", engine::Random::Range(kSleepMin, kSleepMax));
}

void PetAI::SleepToWake() { Wakeup(true, false, nullptr); }

void PetAI::MoveProcess() {
  // One draw in three tries an interaction point. If no point, start node or mover is found, the
  // pet takes an ordinary walk or run below.
  if (engine::Random::Range(0, 3) == 0) {
    const Pet* pet = GetMyPet();
    // The pet whose Index the care UI reports as current does not leave for a point. No next step
    // is scheduled, so the loop waits for another method to restart it.
    if (pet && pet->Index == (UI ? UI->GetCurrentPetIndex() : -1)) return;
    PetInteractionManager* registry = PetInteractionManager::Instance();
    engine::Ref<PetInteractionItem> point(registry ? registry->GetRandomInteractionPoint(myPetCategory) : nullptr);
    Node* startNode = point ? point->InteractionStartNode() : nullptr;
    if (point && startNode && move) {
      // Marked when the run starts, because SetInteraction is called only on arrival.
      point->IsReservation = true;
      if (anim) anim->Run();
      myNode = startNode;
      engine::Ref<PetAI> self(this);
      // Both the pet and the point are held by Ref, since either may be gone when the run ends.
      move->WalkToPosition(startNode->worldPosition, kRunSpeed, [self, point](bool arrived) {
        PetAI* ai = self.get();
        if (!ai) return;
        ai->IsAction = false;
        if (arrived && point) point->SetInteraction(ai, -1);
      }, false);
      return;
    }
  }
  if (Coin())
    Walk();
  else
    Run();
}

void PetAI::Run() {
  // A move already under way goes on; AIStop is the way to clear IsAction and start another.
  if (IsAction) return;
  if (anim) anim->Run();
  WalkTo(kRunSpeed);
}

void PetAI::Walk() {
  if (IsAction) return;
  if (anim) anim->Walk();
  WalkTo(kWalkSpeed);
}

void PetAI::WalkTo(float speed) {
  IsAction = true;
  ++moveCount;
  myAnimState = PetAnimState::Move;
  Grid* grid = Grid::Instance();
  Node* node = grid ? grid->GetMoveValidNode() : nullptr;
  if (!node || !move) {
    // Without a node or a mover no callback will come, so the flag is cleared here or later runs
    // would be refused.
    IsAction = false;
    return;
  }
  myNode = node;
  engine::Ref<PetAI> self(this);
  move->WalkToPosition(node->worldPosition, speed, [self](bool arrived) {
    PetAI* ai = self.get();
    if (!ai) return;
    ai->IsAction = false;
    // A failed path ends the loop here: the pet keeps its clip until something restarts it.
    if (arrived) ai->AIProcess(true, Coin());
  }, false);
}

// Leaves myAnimState as it was, so the caller sets the new state itself or through Wakeup.
void PetAI::AIStop() {
  if (CameraManager* camera = CameraManager::Instance()) camera->Summoning = false;
  if (move) move->ForcedStop();
  if (anim) {
    PetAnimation* model = anim;
    model->ImmediatelyCancelAnimation(true, [model] { model->Stand(); });
  }
  // Ends this component's coroutines and pending Invokes, so a caller must start its own routine
  // or delay after AIStop, not before.
  StopAllCoroutines();
  CancelInvoke();
  // A stopped run or walk never reports, so nothing else would clear it and the pet could never
  // move again.
  IsAction = false;
}

// With autoAI the running loop is stopped first and resumes on arrival; without it the pet stands
// on arrival and waits for the next order.
void PetAI::Managing_Moving(bool isRun, bool autoAI, engine::Vec3 targetPosition, Action callback) {
  if (autoAI) {
    // AIStop also ends a summons; the one the caller has just started is kept.
    CameraManager* camera = CameraManager::Instance();
    const bool summoning = camera && camera->Summoning;
    AIStop();
    if (camera) camera->Summoning = summoning;
  }
  IsAction = true;
  myAnimState = PetAnimState::Move;
  if (anim) isRun ? anim->Run() : anim->Walk();
  if (Grid* grid = Grid::Instance()) myNode = grid->NodeFromWorldPoint(targetPosition);
  engine::Ref<PetAI> self(this);
  auto ended = [self, autoAI, callback = std::move(callback)](bool arrived) {
    PetAI* ai = self.get();
    if (!ai) return;
    ai->IsAction = false;
    if (arrived) ai->AIProcess(autoAI, Coin());
    // Called after a failed walk too, but not once the pet has been destroyed.
    if (callback) callback();
  };
  if (!move) {
    // Nothing to walk with: the pet is there at once.
    transform()->SetPosition(targetPosition);
    ended(true);
    return;
  }
  move->WalkToPosition(targetPosition, isRun ? kRunSpeed : kWalkSpeed, std::move(ended), !autoAI);
}

void PetAI::Managing_EatAnimation(Action animend_callback, Action end_callback) {
  AIStop();
  StartCoroutine(EatRoutine(std::move(animend_callback), std::move(end_callback)));
}

// Eats for one second, sits and reports through animend_callback, and one second later restarts
// the loop before calling end_callback. An AIStop in between ends the routine, and the callbacks
// still due are not called.
engine::Routine PetAI::EatRoutine(Action animend_callback, Action end_callback) {
  if (anim) anim->Eat();
  co_await engine::Seconds(1);
  if (anim) anim->Sit();
  if (animend_callback) animend_callback();
  co_await engine::Seconds(1);
  AIProcess(true, Coin());
  if (end_callback) end_callback();
}

void PetAI::Managing_PlayingAnimation(Action end_callback) {
  if (anim) anim->SetAnimation("play", false, std::move(end_callback));
}

// On cuts the current clip short and loops the stroke clip; off passes smoothly into a looping
// idle_stand. The behaviour loop is not stopped here.
void PetAI::Managing_StrokingAnimation(bool On) {
  if (!anim) return;
  PetAnimation* model = anim;
  if (On)
    model->ImmediatelyCancelAnimation(false, [model] { model->SetAnimation("stroke", true, nullptr); });
  else
    model->SmoothCancelAnimation("idle_stand", true);
}

void PetAI::FreeAction(const std::vector<::FreeAction>& actions, Action callback) {
  AIStop();
  // The caller carries on while the pet performs.
  if (callback) callback();
  StartCoroutine(FreeActionRoutine(actions));
}

// Takes the list by value because the routine outlives the call that starts it, while FreeAction
// holds just a reference.
engine::Routine PetAI::FreeActionRoutine(std::vector<::FreeAction> actions) {
  constexpr float kCheckSeconds = 0.1f;
  std::string remembered;
  const int count = static_cast<int>(actions.size());
  for (int n = 0; n < count; ++n) {
    const ::FreeAction* step = nullptr;
    // Steps are played by their index field, not by their place in the list: indices 2, 0, 1 play
    // as 0, 1, 2. A missing index is skipped, the first of two equal ones is used, and an index at
    // or above the list's size is not reached.
    for (const ::FreeAction& action : actions)
      if (action.index == n) {
        step = &action;
        break;
      }
    if (!step) continue;
    const std::string clip = ::FreeAction::Clip(step->actionIndex, myPetCategory);
    // A step without a clip for this category repeats the last clip found; before the first one it
    // is skipped.
    if (!clip.empty()) remembered = clip;
    if (!anim || remembered.empty()) continue;
    // Shared with the clip's callback, which may still run after AIStop has ended this routine.
    auto done = std::make_shared<bool>(false);
    anim->SetAnimation(remembered, step->repeatCount, [done] { *done = true; });
    while (!*done) co_await engine::Seconds(kCheckSeconds);
  }
  // The last clip keeps looping until another method changes the pet's animation.
  if (anim && !remembered.empty()) anim->SetAnimation(remembered, true, nullptr);
}

// Brings the pet to the centre of a node and sits it down there, even if the walk fails. The
// callback comes at once when there is no node or mover, or when the pet already stands there.
void PetAI::SetRegularPositioning(Node* curNode, Action callback) {
  if (myAnimState == PetAnimState::Move) IsAction = false;
  if (!curNode || !move || transform()->position() == curNode->worldPosition) {
    if (callback) callback();
    return;
  }
  if (anim) anim->Walk();
  engine::Ref<PetAI> self(this);
  move->WalkToPosition(curNode->worldPosition, kWalkSpeed, [self, callback = std::move(callback)](bool) {
    if (PetAI* ai = self.get(); ai && ai->anim) ai->anim->Sit();
    if (callback) callback();
  }, false);
}

void PetAI::StartManaging() {
  if (PetUIManager* care = PetUIManager::Instance()) care->UIStart(this, true);
}

void PetAI::AIReset() {
  AIStop();
  AIProcess(true, Coin());
}

engine::Routine PetAI::WaitQuest() {
  // Looks once a second and holds the runner by Ref, so the wait also ends when the runner is
  // gone.
  engine::Ref<QuestLoadUIManager> runner(QuestLoadUIManager::Instance());
  while (runner && runner->DoingQuest) co_await engine::Seconds(kQuestCheckSeconds);
  // A pet busy at an interaction point is not disturbed; InteractionStop sends it off again.
  if (!IsInteraction) {
    AIStop();
    AIProcess(true, Coin());
  }
  IsAlreadyStartWaitQuest = false;
}

// ---- Interaction points ----

void PetAI::InteractionStart(float doingTime) {
  // A second start during an interaction is ignored, so the progress is not restarted.
  if (IsInteraction) return;
  IsInteraction = true;
  AIStop();
  // Must follow AIStop, which would end the progress routine.
  OpenInteractionProgress(doingTime);
}

void PetAI::OpenInteractionProgress(float doingTime) {
  // The routine runs even when the bar stays hidden, so a bar shown later by Hide has the right
  // value.
  if (Go_InteractionProgressBar) Go_InteractionProgressBar->SetActive(!IsHide && !IsQuestRunning());
  StartCoroutine(InteractionProgress(doingTime));
}

engine::Routine PetAI::InteractionProgress(float doingTime) {
  const double start = engine::Time::time();
  while (true) {
    co_await engine::FixedStep();
    const float elapsed = static_cast<float>(engine::Time::time() - start);
    // Tested before the division below, so a doingTime of zero ends here. With 12 seconds, 3
    // elapsed give 3 / 12 = 0.25. This routine drives the bar alone and does not end the
    // interaction.
    if (elapsed >= doingTime) {
      if (Go_InteractionProgressBar) Go_InteractionProgressBar->SetActive(false);
      co_return;
    }
    if (Go_InteractionProgressBar && Go_InteractionProgressBar->activeInHierarchy() && PgBar_Interaction)
      PgBar_Interaction->SetValue(elapsed / doingTime);
  }
}

void PetAI::InteractionStop(Node* outPoint) {
  if (!IsInteraction) return;
  IsInteraction = false;
  AIStop();
  transform()->SetParent(nullptr);
  if (outPoint) transform()->SetPosition(outPoint->worldPosition);
  // Run refuses to start while IsAction is set; AIStop above has cleared it.
  Run();
}

void PetAI::InteractionForceStop(bool endRun) {
  // Cleared even if no point below turns out to hold this pet.
  IsInteraction = false;
  PetInteractionManager* registry = PetInteractionManager::Instance();
  if (!registry) return;
  const bool quest = IsQuestRunning();
  for (PetInteractionItem* point : registry->Items) {
    // Closed points are passed over unless a quest is running. The first point used by this pet is
    // released and the search ends there.
    if (!point || (!quest && !point->IsOpen) || point->usingPet != this) continue;
    point->CancelInteraction();
    AIStop();
    if (Go_InteractionProgressBar) Go_InteractionProgressBar->SetActive(false);
    transform()->SetParent(nullptr);
    if (Grid* grid = Grid::Instance()) transform()->SetPosition(grid->GetMoveValidVector());
    if (endRun) Run();
    return;
  }
}

// ---- Bubble, effects, arrow, visibility ----

bool PetAI::OpenPetActionIcon(bool forceSetOff) {
  // Holds one skin name for each care still to be done. A pet without a live record has none and
  // so shows no bubble.
  std::vector<const char*> candidates;
  if (const Pet* pet = GetMyPet()) {
    if (!pet->IsCompleteEatGame) candidates.push_back("food");
    if (!pet->IsCompleteWashGame) candidates.push_back("shower");
    if (!pet->IsCompletePlayGame) candidates.push_back(IsDog() ? "play_dog" : "play_cat");
    if (!pet->IsCompleteStrokeGame) candidates.push_back("touch");
  }
  // The bubble needs an open care, no interaction under way and a player who has reached the stage
  // for pets.
  const bool show = !candidates.empty() && !forceSetOff && !IsInteraction &&
                    UserManager::CurStageIndex() >= PetCV::PetAccessValidStage;
  if (!PetActionIcon) return show;
  PetActionIcon->gameObject()->SetActive(show);
  if (!show) return false;
  PetActionIcon->SetSkin(candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
  PetActionIcon->state().SetAnimation(0, "on", false);
  return true;
}

void PetAI::CheckOpenEffect() {
  // ProcessStart calls this once, and afterwards it runs whenever the record raises CheckPlayGame.
  const Pet* pet = GetMyPet();
  if (!Go_HeartEffect || !pet) return;
  if (!pet->IsOpenPlayedGameEffect) {
    Go_HeartEffect->SetActive(false);
    return;
  }
  Go_HeartEffect->SetActive(true);
  if (anim && anim->Tf_headPoint) Go_HeartEffect->transform()->SetLocalPosition(anim->Tf_headPoint->localPosition());
  if (pet->OpenEffectType >= 0) SetParticle(true);
}

void PetAI::SetParticle(bool on) {
  const Pet* pet = GetMyPet();
  const int type = pet ? pet->OpenEffectType : -1;
  // Switches on the particle whose place in the list equals OpenEffectType: type 0 lights entry 0.
  // Type -1, or on being false, switches them all off.
  for (std::size_t i = 0; i < Go_Particles.size(); ++i)
    if (Go_Particles[i]) Go_Particles[i]->SetActive(on && static_cast<int>(i) == type);
}

// Showing the pet again brings back the particle of its current effect, and the bar if an
// interaction is under way outside a quest. The bubble is turned off when hiding outside a quest
// and is not reopened here.
void PetAI::Hide(bool state, bool isQuest) {
  IsHide = state;
  if (anim) anim->Hide(state);
  SetParticle(!state);
  if (Go_InteractionProgressBar) Go_InteractionProgressBar->SetActive(!state && IsInteraction && !IsQuestRunning());
  if (state && !isQuest) OpenPetActionIcon(true);
}

void PetAI::ShowArrow() {
  if (!anim || !anim->Tf_headPoint || !PetSelectIcon || !Tf_PetSelectPivot) return;
  Tf_PetSelectPivot->SetParent(anim->Tf_headPoint, false);
  Tf_PetSelectPivot->SetLocalPosition({0, 0, 0});
  // Clearing the tracks and the pose lets the clip start from its beginning when the arrow is
  // already showing.
  PetSelectIcon->state().ClearTracks();
  PetSelectIcon->SetToSetupPose();
  PetSelectIcon->state().SetAnimation(0, "on", false);
  IsPetSelectControl = true;
  // Drops the end set by an earlier call. If the clip lasts 1 second and the arrow is shown again
  // after 0.6, control ends at 1.6 and not at 1.0.
  CancelInvoke("PetSelectControlEnd");
  Invoke("PetSelectControlEnd", PetSelectIcon->state().Duration("on"));
}

void PetAI::PetSelectControlEnd() { IsPetSelectControl = false; }

// Does not touch IsPetSelectControl, which PetSelectControlEnd clears when its delay is over.
void PetAI::HideArrow() {
  if (!PetSelectIcon) return;
  PetSelectIcon->state().ClearTracks();
  PetSelectIcon->SetToSetupPose();
  PetSelectIcon->state().SetAnimation(0, "off", false);
}

// ---- Touch reactions ----

void PetAI::React(const std::string& clip, Action callback) {
  // Callers make sure that anim exists. The Cute state makes the touch methods ignore further
  // gestures until the clip ends and the loop resumes.
  AIStop();
  myAnimState = PetAnimState::Cute;
  engine::Ref<PetAI> self(this);
  anim->SetAnimation(clip, false, [self, callback] {
    if (PetAI* pet = self.get()) pet->AIProcess(true, false);
    if (callback) callback();
  });
}

void PetAI::Action_Touch(Action callback) {
  // A pet without a model is treated as Sick, which no case handles, so just the callback is
  // called.
  switch (anim ? myAnimState : PetAnimState::Sick) {
    case PetAnimState::Stand:
    case PetAnimState::Sit:
      // Half of the touches give lovely; the other half give stretch for a dog and wink for other
      // pets.
      React(Coin() ? (IsDog() ? "stretch" : "wink") : "lovely", std::move(callback));
      return;
    case PetAnimState::Sleep:
      AIStop();
      CancelInvoke("SleepToWake");
      Wakeup(true, false, nullptr);
      break;
    case PetAnimState::Move: {
      AIStop();
      myAnimState = PetAnimState::Cute;
      IsAction = false;
      Grid* grid = Grid::Instance();
      const Node* node = grid ? grid->NodeFromWorldPoint(transform()->position()) : nullptr;
      // The callback waits for this short walk, and the loop resumes whether or not the node was
      // reached.
      if (node && move && transform()->position() != node->worldPosition) {
        // Back onto the middle of its node, in its standing pose.
        engine::Ref<PetAI> self(this);
        move->WalkToPosition(node->worldPosition, kWalkSpeed, [self, callback](bool) {
          if (PetAI* pet = self.get()) pet->AIProcess(true, false);
          if (callback) callback();
        }, false);
        return;
      }
      AIProcess(true, false);
      break;
    }
    default:
      break;
  }
  if (callback) callback();
}

void PetAI::Action_TouchHold(Action callback) {
  if (anim && (myAnimState == PetAnimState::Stand || myAnimState == PetAnimState::Sit)) {
    React("stroke", std::move(callback));
    return;
  }
  if (callback) callback();
}

void PetAI::Action_UpSwipe(Action callback) {
  // A standing dog jumps. A sitting pet restarts its loop with the sit argument false and so gets
  // up, unless AICheck decides on sleep.
  if (anim && myAnimState == PetAnimState::Stand && IsDog()) {
    React("jump_success", std::move(callback));
    return;
  }
  if (anim && myAnimState == PetAnimState::Sit) {
    AIStop();
    AIProcess(true, false);
  }
  if (callback) callback();
}

void PetAI::Action_DownSwipe(Action callback) {
  if (anim && myAnimState == PetAnimState::Stand) {
    AIStop();
    // Asks for the sitting pose, which Wakeup grants to OthersSmall; other standing pets stay on
    // their feet and their rest begins anew.
    AIProcess(true, true);
  }
  if (callback) callback();
}

// ---- Read access ----

engine::SkeletonAnimation* PetAI::GetPetSkel() const { return anim ? anim->MySkel : nullptr; }
engine::Transform* PetAI::GetWashBubbleParent() const { return anim ? anim->Tf_wsahGameBubbleParent : nullptr; }
engine::Transform* PetAI::GetPetHeadFrontPoint() const { return anim ? anim->Tf_headFront : nullptr; }
engine::Transform* PetAI::GetPetHeadParent() const { return anim ? anim->Tf_headPoint : nullptr; }

bool PetAI::Equals(const std::string& code) const {
  // A pet without a live record matches no code.
  const Pet* pet = GetMyPet();
  return pet && pet->Code == code;
}

void PetAI::SetAnimLayer(int level) {
  if (anim) anim->SetAnimLayer(level);
}

void PetAI::SetFlip(int flip) {
  // A positive value passes true to Flip; zero and negative values pass false.
  if (anim) anim->Flip(flip > 0);
}

bool PetAI::IsFlipRight() const { return anim && anim->IsFlipRight(); }

// ---- The walking-pet template ----

engine::GameObject* PetAI::Build() {
  // Builds the object without a model. ProcessStart or ProcessStartOfFrinedMode has to follow,
  // which loads one under animationParent.
  auto* root = engine::GameObject::Create("PetAI");
  auto* ai = root->AddComponent<PetAI>();
  ai->move = root->AddComponent<PetMove>();
  ai->animationParent = engine::GameObject::Create("animationParent", root->transform())->transform();

  // Starts under the root; HandOverModel moves it to the model's head.
  ai->Tf_PetEmotePivot = engine::GameObject::Create("Tf_PetEmotePivot", root->transform())->transform();
  auto* bubble = engine::GameObject::Create("PetActionIcon", ai->Tf_PetEmotePivot);
  ai->PetActionIcon = bubble->AddComponent<engine::SkeletonAnimation>();
  ai->PetActionIcon->Initialize("PetActionIcon");

  // Also starts under the root, until ShowArrow hangs it on the head point.
  ai->Tf_PetSelectPivot = engine::GameObject::Create("Tf_PetSelectPivot", root->transform())->transform();
  auto* arrow = engine::GameObject::Create("PetSelectIcon", ai->Tf_PetSelectPivot);
  ai->PetSelectIcon = arrow->AddComponent<engine::SkeletonAnimation>();
  ai->PetSelectIcon->Initialize("PetSelectArrow");

  ai->Go_HeartEffect = engine::GameObject::Create("Go_HeartEffect", root->transform());
  ai->Go_HeartEffect->AddComponent<engine::ParticleSystem>();
  ai->Go_HeartEffect->SetActive(false);
  // The order of creation matters, because SetParticle compares the place in Go_Particles with the
  // effect type.
  for (int type = 0; type < kOpenEffectTypes; ++type) {
    auto* particle = engine::GameObject::Create("Go_Particle_" + std::to_string(type), root->transform());
    particle->AddComponent<engine::ParticleSystem>();
    particle->SetActive(false);
    ai->Go_Particles.push_back(particle);
  }
  ai->Go_InteractionProgressBar = engine::GameObject::Create("Go_InteractionProgressBar", root->transform());
  ai->Go_InteractionProgressBar->transform()->SetLocalPosition({0, 1.3f, 0});
  ai->PgBar_Interaction = ai->Go_InteractionProgressBar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{1.0f, 0.12f});
  // Stays off until OpenInteractionProgress or Hide switches it on.
  ai->Go_InteractionProgressBar->SetActive(false);
  return root;
}
