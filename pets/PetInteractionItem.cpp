/*
 * Runs one pet's use of a furniture point from its placement to its leaving. SetInteraction stores
 * the pet in usingPet, places it by the point's type and starts one of the scripted sequences as a
 * coroutine. A sequence first tells the pet its expected length, then poses the pet, plays clips
 * and waits, and ends in ExitInteraction. The pet and the toy's remembered place are shared state,
 * so usingPet must be set before a sequence starts and is cleared when it ends or is cancelled.
 */
#include "pets/PetInteractionItem.h"

#include <algorithm>
#include <memory>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/Grid.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"

namespace {

// Points are placed in grid steps offset by half the house floor.
constexpr int kStartOffset = 23;
// Local z for each layer: a pet on layer 0 sits at -0.1 and on layer 2 at -0.3.
constexpr float kDepthStep = -0.1f;
constexpr float kToyDepth = -0.5f;
// Unscoped, so the values convert to the int that the Pose method takes; inside the class the name
// Pose means that method, not this enum.
enum Pose { Sleep, Sit, Stand };

}  // namespace

// An empty category list accepts no pet at all.
bool PetInteractionItem::IsUseValid(PETCATEGORY category) const {
  return std::find(UsePossibleCategories.begin(), UsePossibleCategories.end(), category) != UsePossibleCategories.end();
}

// The cast cuts fractions toward zero before the offset is added: a start point of (-3, 5) gives
// node (20, 28). Null without a grid.
Node* PetInteractionItem::InteractionStartNode() const {
  Grid* grid = Grid::Instance();
  if (!grid) return nullptr;
  return grid->TargetNode(static_cast<int>(interactionStartPoint.x) + kStartOffset,
                          static_cast<int>(interactionStartPoint.y) + kStartOffset);
}

bool PetInteractionItem::UsingDog() const {
  return usingPet && (usingPet->myPetCategory == PETCATEGORY::BigDog || usingPet->myPetCategory == PETCATEGORY::SmallDog);
}

// A pet whose category is not accepted is turned away before anything changes, so the point stays
// as it was.
void PetInteractionItem::SetInteraction(PetAI* target, int interactionNumber) {
  if (!target || !IsUseValid(target->myPetCategory)) return;
  usingPet = target;
  IsReservation = false;
  // Equal flags, both set or both unset, mean that no side is forced and the flip is drawn as 0 or
  // 1.
  const bool random = IsForcedPetFlipLeft == IsForcedPetFlipRight;
  target->SetFlip(random ? engine::Random::Range(0, 2) : (IsForcedPetFlipRight ? 1 : 0));
  engine::Transform* pet = target->transform();
  switch (MyType) {
    case InteractionItemType::Normal:
      pet->SetParent(transform(), false);
      pet->SetLocalPosition({0, 0, static_cast<float>(layer + 1) * kDepthStep});
      // Dogs draw only 0 or 1, other pets 0 to 2. UsingDog reads usingPet, so this must come after
      // the assignment above.
      if (interactionNumber < 0) interactionNumber = engine::Random::Range(0, UsingDog() ? 2 : 3);
      SetNormalInteraction(interactionNumber);
      break;
    case InteractionItemType::Toy:
      // The toy's parent and world position are noted before the sequence hangs it on the pet,
      // because ResetBiteTarget puts it back from these two values.
      if (Tf_BiteTarget) {
        Tf_BiteParent = Tf_BiteTarget->parent();
        biteTargetWaitPos = Tf_BiteTarget->position();
      }
      pet->SetParent(nullptr);
      pet->SetPosition(transform()->position());
      if (interactionNumber < 0) interactionNumber = engine::Random::Range(0, 2);
      SetToyInteraction(interactionNumber);
      break;
    case InteractionItemType::Tower:
      pet->SetParent(transform(), false);
      pet->SetLocalPosition({0, 0, kDepthStep});
      if (interactionNumber < 0) interactionNumber = engine::Random::Range(0, 2);
      SetTowerInteraction(interactionNumber);
      break;
  }
}

// A number other than 0 or 1 plays the third sequence, for a dog too when the caller asks for it.
void PetInteractionItem::SetNormalInteraction(int interactionNumber) {
  const bool dog = UsingDog();
  if (interactionNumber == 0)
    StartCoroutine(NormalInteraction1(dog));
  else if (interactionNumber == 1)
    StartCoroutine(NormalInteraction2(dog));
  else
    StartCoroutine(NormalInteraction3(dog));
}

void PetInteractionItem::SetToyInteraction(int interactionNumber) {
  StartCoroutine(interactionNumber == 0 ? ToyInteraction1() : ToyInteraction2());
}

void PetInteractionItem::SetTowerInteraction(int interactionNumber) {
  StartCoroutine(interactionNumber == 0 ? TowerInteraction1() : TowerInteraction2());
}

// Gives 0 without a pet, model or skeleton, so the sums built from it then hold only the fixed
// waits.
float PetInteractionItem::D(const char* clip) const {
  const PetAnimation* anim = usingPet ? usingPet->GetMyAnim() : nullptr;
  return anim && anim->MySkel ? anim->MySkel->state().Duration(clip) : 0.0f;
}

// Only starts the pose and returns at once; the sequences hold it by waiting some seconds
// afterwards.
void PetInteractionItem::Pose(int pose) {
  PetAnimation* anim = usingPet ? usingPet->GetMyAnim() : nullptr;
  if (!anim) return;
  if (pose == Sleep)
    anim->Sleep();
  else if (pose == Sit)
    anim->Sit();
  else
    anim->Stand();
}

// Ends at once without a model, so a sequence then goes straight to its next step. Otherwise it
// resumes only after the model's callback has set the flag.
engine::Routine PetInteractionItem::Play(const char* clip, int count) {
  PetAnimation* anim = usingPet ? usingPet->GetMyAnim() : nullptr;
  if (!anim) co_return;
  // Shared with the model's callback, which may outlive this routine.
  auto done = std::make_shared<bool>(false);
  auto finished = [done] { *done = true; };
  if (count > 0)
    anim->SetAnimation(clip, count, finished);
  else
    anim->SetAnimation(clip, false, finished);
  // The wait holds a plain pointer, never the shared flag: a wait still queued when the engine shuts
  // down is destroyed after this routine's frame.
  const bool* flag = done.get();
  // The local `done` lives in this routine's frame and keeps the flag alive while the wait reads
  // it.
  co_await engine::Until([flag] { return *flag; });
}

// Like Play, but for the model's cute animation, with the change to sitting made inside the
// callback, before the flag lets the sequence go on.
engine::Routine PetInteractionItem::Cute(bool sitAfter) {
  PetAnimation* anim = usingPet ? usingPet->GetMyAnim() : nullptr;
  if (!anim) co_return;
  auto done = std::make_shared<bool>(false);
  // The callback can run after the model is gone, so it holds a Ref and tests it before use.
  engine::Ref<PetAnimation> model(anim);
  anim->PlayCuteAnimation([done, model, sitAfter] {
    if (sitAfter && model) model->Sit();
    *done = true;
  });
  const bool* flag = done.get();
  co_await engine::Until([flag] { return *flag; });
}

// Without a toy, a model or its Tf_Mouse the toy stays where it is, and the sequence still plays
// its bite clips.
void PetInteractionItem::ToyToMouth() {
  const PetAnimation* anim = usingPet ? usingPet->GetMyAnim() : nullptr;
  if (!Tf_BiteTarget || !anim || !anim->Tf_Mouse) return;
  Tf_BiteTarget->SetParent(anim->Tf_Mouse, false);
  Tf_BiteTarget->SetLocalPosition({0, 0, kToyDepth});
}

// The length given to InteractionStart must match the steps below it. For a dog the waits are 20 +
// 5 + 5 = 30, for other pets 15 + 5 + 5 = 25, and the cute animation is counted as one "lovely"
// clip.
engine::Routine PetInteractionItem::NormalInteraction1(bool IsDog) {
  if (IsDog) {
    usingPet->InteractionStart(D("stretch") + 30 + D("lovely"));
    Pose(Sleep);
    co_await engine::Seconds(20);
    co_await Play("stretch", 0);
    Pose(Stand);
    co_await engine::Seconds(5);
    co_await Cute(false);
    Pose(Sit);
    co_await engine::Seconds(5);
  } else {
    usingPet->InteractionStart(D("lovely") + 25);
    Pose(Sleep);
    co_await engine::Seconds(15);
    Pose(Sit);
    co_await engine::Seconds(5);
    co_await Cute(true);
    Pose(Sit);
    co_await engine::Seconds(5);
  }
  ExitInteraction();
}

// Both branches wait 20 seconds in all: 5 + 10 + 5 for a dog and 10 + 5 + 5 for other pets.
engine::Routine PetInteractionItem::NormalInteraction2(bool IsDog) {
  if (IsDog) {
    usingPet->InteractionStart(D("stretch") + 20 + 2 * D("bark"));
    Pose(Sit);
    co_await engine::Seconds(5);
    Pose(Sleep);
    co_await engine::Seconds(10);
    co_await Play("stretch", 0);
    co_await Play("bark", 2);
    Pose(Stand);
    co_await engine::Seconds(5);
  } else {
    usingPet->InteractionStart(D("wink") + 20);
    Pose(Sleep);
    co_await engine::Seconds(10);
    Pose(Sit);
    co_await engine::Seconds(5);
    co_await Play("wink", 0);
    Pose(Sit);
    co_await engine::Seconds(5);
  }
  ExitInteraction();
}

// The fixed part is 2 + 5 + 5 = 12 seconds, besides four "press" clips and one "wink".
engine::Routine PetInteractionItem::NormalInteraction3(bool /*IsDog*/) {
  usingPet->InteractionStart(D("wink") + 4 * D("press") + 12);
  co_await Play("press", 4);
  Pose(Stand);
  co_await engine::Seconds(2);
  co_await Play("wink", 0);
  Pose(Sit);
  co_await engine::Seconds(5);
  Pose(Stand);
  co_await engine::Seconds(5);
  ExitInteraction();
}

// "bite_00" runs twice before and twice after "bite_01", hence the factor 4. The toy is put back
// before the pet stands and barks.
engine::Routine PetInteractionItem::ToyInteraction1() {
  usingPet->InteractionStart(4 * D("bite_00") + 2 + 3 * D("bite_01") + 2 * D("bark"));
  ToyToMouth();
  co_await Play("bite_00", 2);
  co_await Play("bite_01", 3);
  co_await Play("bite_00", 2);
  ResetBiteTarget();
  Pose(Stand);
  co_await engine::Seconds(2);
  co_await Play("bark", 2);
  ExitInteraction();
}

// "bite_01" runs 3 + 2 = 5 times and the waits add up to 2 + 10 + 2 = 14 seconds.
engine::Routine PetInteractionItem::ToyInteraction2() {
  usingPet->InteractionStart(2 * D("bite_00") + 14 + 5 * D("bite_01"));
  ToyToMouth();
  co_await Play("bite_01", 3);
  co_await Play("bite_00", 2);
  co_await Play("bite_01", 2);
  ResetBiteTarget();
  Pose(Stand);
  co_await engine::Seconds(2);
  Pose(Sit);
  co_await engine::Seconds(10);
  Pose(Stand);
  co_await engine::Seconds(2);
  ExitInteraction();
}

engine::Routine PetInteractionItem::TowerInteraction1() {
  usingPet->InteractionStart(6 * D("scratch") + 5 + D("lovely"));
  co_await Play("scratch", 6);
  Pose(Sit);
  co_await engine::Seconds(5);
  co_await Cute(true);
  ExitInteraction();
}

engine::Routine PetInteractionItem::TowerInteraction2() {
  usingPet->InteractionStart(6 * D("scratch") + 8 + D("wink"));
  Pose(Sit);
  co_await engine::Seconds(8);
  co_await Play("scratch", 6);
  co_await Play("wink", 0);
  ExitInteraction();
}

// Each sequence calls this as its last statement, so no step is left when the coroutines are
// stopped. The pet is told to leave before usingPet is cleared, and a second call finds no pet and
// returns.
void PetInteractionItem::ExitInteraction() {
  if (!usingPet) return;
  PetAI* pet = usingPet.get();
  pet->InteractionStop(InteractionStartNode());
  StopAllCoroutines();
  usingPet = nullptr;
  ResetBiteTarget();
}

// Unlike ExitInteraction it never calls InteractionStop. It also runs without a pet, and then just
// stops the coroutines and puts the toy back.
void PetInteractionItem::CancelInteraction() {
  StopAllCoroutines();
  if (usingPet)
    if (PetAnimation* anim = usingPet->GetMyAnim()) anim->StopAnimationRoutines();
  usingPet = nullptr;
  ResetBiteTarget();
}

// The parent comes first: the stored position is a world position, so it has to be set under the
// final parent. Calling it twice in a row leaves the toy in the same place.
void PetInteractionItem::ResetBiteTarget() {
  if (!Tf_BiteTarget) return;
  Tf_BiteTarget->SetParent(Tf_BiteParent, false);
  Tf_BiteTarget->SetPosition(biteTargetWaitPos);
}
