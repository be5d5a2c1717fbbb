// The customer slot: set-up, arrival, walking, the looks of the pet and leaving.
#include "tycoon/Tycoon_Receiver.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/PackedSprite.h"
#include "pets/Pet.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetSkinManager.h"
#include "pets/QuillbitGenerator.h"
#include "shell/FrequencyFunction.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shell/Utilities.h"
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/TycoonData.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGamePetDestination.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"

namespace {

constexpr float kSlotZ = 100;
// Share of the screen width between the middle and a walk's outer end. At a width of 1000
// customers start at -600 or 600, beyond the half width of 500.
constexpr float kEdge = 0.6f;
// Pet kinds a customer without a pet is drawn from.
constexpr int kHarnessKinds = 26;

}  // namespace

float Tycoon_Receiver::ScreenWidth() { return static_cast<float>(engine::Screen::width); }

bool Tycoon_Receiver::NarrowScreen() { return ResolutionController::ScreenRatio() < NarrowScreenRatio; }

// Runs once, guarded by started_, because In also calls it in case a customer arrives before the
// engine has started the component. A second run would scale LocalYPos again. With a scale of 2
// the default 200 becomes 400, and on a narrow screen 400 - 200 = 200.
void Tycoon_Receiver::Start() {
  if (started_) return;
  started_ = true;
  const float scale = ResolutionController::Scale();
  LocalYPos *= scale;
  if (NarrowScreen()) LocalYPos -= 100 * scale;
  if (Tf_Pack) Tf_Pack->gameObject()->SetActive(false);
  for (ReceiverQuestionUI* bubble : QuestionUI)
    if (bubble) bubble->Initialize();
  for (ReceiverQuestionMover* mover : QuestionMoveUI)
    if (mover) mover->Initialize();
  if (Ps_QuestBack && StaticSetting::IsEnterBonusMode) Ps_QuestBack->PlayAnim(1);
  DataQuestionClear();
  ShowQuestion(0, false);
}

void Tycoon_Receiver::SetPosition(float x) { transform()->SetLocalPosition({x, LocalYPos, kSlotZ}); }

// Resets what the last customer left, builds the order, sets up the bar, dresses the pet and
// starts the walk in. IsAnimated stays true from here until the walk's callback, and meanwhile
// Receive refuses items and an unforced Out does nothing. A call during any walk is ignored, so
// the slot never holds two customers.
void Tycoon_Receiver::In(TycoonGameType gameType, TycoonGameMode mode, int stageIndex, int stageSubIndex, Pet* pet,
                         TycoonGamePetDestination& destination, const TycoonData& sequenceTable) {
  if (IsAnimated) return;
  Start();
  // From here on, bubble landings that belong to the previous customer no longer match and are
  // dropped by OnLanded.
  ++arrival_;
  IsClear_ForWaitBarQuit = false;
  IsAnimated = true;
  IsUse = true;
  waitSpeedRate = 1;
  IsUse_ImmediatlyCheck = true;
  IsLimit_PetAnimation = false;
  IsUseCureItem = false;
  DataQuestionClear();

  // Has to follow DataQuestionClear, since the entries are appended. The extra seconds lengthen
  // the table's own time: 20 with 6 extra gives a patience of 26.
  const int extra = SetListToData(gameType, stageIndex, stageSubIndex, sequenceTable);
  int patience = extra + sequenceTable.waitTime;
  if (!sequenceTable.isInfinityWait && patience < 1) {
    // A missing or zero patience would fill the bar or divide by zero; such a customer waits 1 s.
    const TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance();
    engine::Log::Warning("Tycoon_Receiver: stage " + std::to_string(stageIndex + 1) + "-" +
                         std::to_string(stageSubIndex + 1) + ", sequence entry " +
                         std::to_string(spawner ? spawner->spawnedIndex : -1) + ": a customer's patience of " +
                         std::to_string(sequenceTable.waitTime) + " s counts as 1 s");
    patience = 1;
  }
  PgBar_Wait.Init(patience, sequenceTable.isInfinityWait, mode == TycoonGameMode::LikeMode);

  myDestinationIndex = destination.index;
  PetIndex = pet ? pet->Index : Utilities::RandomValue(0, kHarnessKinds);

  anim = QuillbitGenerator::GetInstantiatedPetAnimation(PetIndex, false);
  SetScale();
  if (anim) {
    engine::Transform* model = anim->transform();
    model->SetParent(Tf_AnimParent ? Tf_AnimParent : transform(), false);
    model->SetLocalScale(1);
    const PETSIZE size = PetCV::GetSize(PetIndex);
    model->SetLocalPosition(size == PETSIZE::L || size == PETSIZE::XL ? engine::Vec3{0.062f, -0.23f, 0}
                                                                       : engine::Vec3{0, 0, 0});
  }

  // Places 0 and 1 are entered from the left, the others from the right. The sign of startX is
  // kept for the whole visit, as Out uses it to choose the exit side.
  startX = (myDestinationIndex < 2 ? -kEdge : kEdge) * ScreenWidth();
  if (anim) anim->Flip(startX < 0);

  // Hung on the pet's head so that it moves with it. The end of Out takes it back before the model
  // is destroyed.
  if (Sk_Butterfly && anim && anim->Tf_headFront) {
    Sk_Butterfly->transform()->SetParent(anim->Tf_headFront, false);
    Sk_Butterfly->transform()->SetLocalPosition({0, 0, 0});
  }
  if (Sk_Butterfly) Sk_Butterfly->SetSkin("normal");
  if (pet && anim) {
    if (PetSkinManager* skins = PetSkinManager::Instance()) {
      for (const PetSkin& skin : pet->skins) {
        if (!skin.equip) continue;
        const PetSkinAsset* asset = skins->GetSkinAsset(skin.type, skin.index);
        skins->SetTarget(anim);
        skins->Equip(anim->visualTarget, asset, true);
      }
    }
  }

  SetPosition(startX);
  const float targetX = destination.x_pos;
  // The callback runs only after the walk, when the referenced table entry may be gone, so the two
  // values it needs are copied.
  const int waitTime = patience;
  const bool infinite = sequenceTable.isInfinityWait;
  StartCoroutine(Walk(false, targetX, [this, waitTime, infinite] {
    // Forced, because the flag was already reset to false above and an unforced call would see no
    // change and leave the walk animation running.
    SetPetWaitAnimation(false, true);
    if (anim) anim->Flip(false);
    RefreshQuestionUI();
    ShowQuestion(NarrowScreen() ? 0.8f : 1.0f, true);
    // Cleared before the waiting starts, since the bar drains only while IsAnimated is false.
    IsAnimated = false;
    // An endless customer gets a full bar and no Patience routine, so nothing drains and it leaves
    // only when served or forced out.
    if (infinite)
      PgBar_Wait.SetValue(1);
    else
      Wait(waitTime);
  }));
}

// Sizes the pet's parent by category and screen shape; a category not listed keeps a scale of 1.
// PetIndex has to be set before the call.
void Tycoon_Receiver::SetScale() {
  if (!Tf_AnimParent) return;
  const bool narrow = NarrowScreen();
  float s = 1;
  bool moveX = false;
  switch (PetCV::GetCategory(PetIndex)) {
    case PETCATEGORY::BigDog:
    case PETCATEGORY::OthersBig:
      s = narrow ? 200 : 225;
      moveX = true;
      break;
    case PETCATEGORY::SmallDog:
    case PETCATEGORY::ShortFurCat:
    case PETCATEGORY::OthersSmall: s = narrow ? 220 : 250; break;
    case PETCATEGORY::LongFurCat: s = narrow ? 210 : 235; break;
  }
  Tf_AnimParent->SetLocalScale({s, s, 1});
  if (moveX) {
    engine::Vec3 position = Tf_AnimParent->localPosition();
    position.x = 44;
    Tf_AnimParent->SetLocalPosition(position);
  }
}

// Moves the slot in a straight line to targetX over WalkTime seconds, then runs endCallback once.
// An impatient customer uses the spaceout run with the butterfly, unless ForceDefaultAnimation
// asks for the plain walk, as Out does for a completed order. If the routine is stopped midway,
// the callback does not run.
engine::Routine Tycoon_Receiver::Walk(bool ForceDefaultAnimation, float targetX, std::function<void()> endCallback) {
  if (anim) {
    if (IsLimit_PetAnimation && !ForceDefaultAnimation) {
      anim->SetAnimation("spaceout_run", true, nullptr);
      if (Sk_Butterfly) {
        Sk_Butterfly->gameObject()->SetActive(true);
        Sk_Butterfly->state().SetAnimation(0, "spaceout_run", true);
      }
    } else {
      anim->Walk();
      if (Sk_Butterfly) Sk_Butterfly->gameObject()->SetActive(false);
    }
  }
  const float fromX = transform()->localPosition().x;
  double elapsed = 0;
  // Paused frames count in both sums, so they cancel out and the walk stands still. With 1.5 s
  // elapsed and 0.5 s of it paused, t = (1.5 - 0.5) / 2 = 0.5, half way.
  double paused = 0;
  while (true) {
    co_await engine::NextFrame();
    const double dt = engine::Time::deltaTime();
    elapsed += dt;
    if (IsPause) paused += dt;
    const float t = static_cast<float>(std::clamp((elapsed - paused) / WalkTime, 0.0, 1.0));
    SetPosition(fromX + (targetX - fromX) * t);
    // The position is set before this test, so the last frame lands on the target. The small
    // tolerance keeps rounding in the summed frame times from costing one more frame.
    if (elapsed >= WalkTime + paused - 1e-6) break;
  }
  if (endCallback) endCallback();
}

// With forceChange the argument is ignored and the current look is played again. Without it only a
// real change gets through, which matters because Patience calls this on every step and would
// otherwise restart the loop each time.
void Tycoon_Receiver::SetPetWaitAnimation(bool _isLimit, bool forceChange) {
  if (forceChange) {
    _isLimit = IsLimit_PetAnimation;
  } else {
    if (IsLimit_PetAnimation == _isLimit) return;
    IsLimit_PetAnimation = _isLimit;
  }
  if (anim) anim->SetAnimation(_isLimit ? "spaceout" : "idle_sit", true, nullptr);
  if (Sk_Butterfly) {
    Sk_Butterfly->gameObject()->SetActive(_isLimit);
    if (_isLimit) Sk_Butterfly->state().SetAnimation(0, "spaceout", true);
  }
}

// An unforced leave is refused during a walk, and it plays the pet's sound and reports the
// customer to the score. A forced one skips all that and may interrupt a walk. The slot becomes
// free only in the callback at the end of the walk out.
void Tycoon_Receiver::Out(bool forcedOut, bool isClear) {
  if (!forcedOut) {
    if (IsAnimated) return;
    IsAnimated = true;
    FrequencyFunction::OneShotAudio(PetCV::PetSoundPath(PetIndex));
    if (TycoonGameManager* session = TycoonGameManager::Instance())
      if (session->scoreManager) session->scoreManager->OutCustomer();
  }
  // Ends the patience routine and a walk still under way, so neither can act on the leaving
  // customer. It has to come before the new walk is started, or it would stop that one too.
  StopAllCoroutines();
  // The routine that waited for this flag has just been stopped, so it is reset here.
  isAutoCure_ = false;
  ShowQuestion(0, true);
  if (!anim) return;

  anim->Flip(startX > 0);
  IsUse_ImmediatlyCheck = false;
  // The bag is carried only on an unforced leave without the impatient look, hung on Tf_Mouse or,
  // lacking that, on the model itself.
  if (Tf_Pack && !forcedOut && !IsLimit_PetAnimation) {
    Tf_Pack->SetParent(anim->Tf_Mouse ? anim->Tf_Mouse : anim->transform(), false);
    Tf_Pack->SetLocalPosition({0, 0, -0.5f});
    Tf_Pack->gameObject()->SetActive(true);
  }
  // The customer goes back to the side it came from: a startX of -600 gives a target of -600, and
  // the flip is the reverse of the one on arrival.
  const float targetX = (startX > 0 ? kEdge : -kEdge) * ScreenWidth();
  StartCoroutine(Walk(isClear, targetX, [this] {
    if (TycoonGameReceiverSpawner* spawner = TycoonGameReceiverSpawner::Instance())
      spawner->ReleaseReceiver(myDestinationIndex);
    // The butterfly and the bag hang on the pet's model, so both return to the slot before the
    // model is destroyed and are there for the next customer.
    if (Sk_Butterfly) {
      Sk_Butterfly->transform()->SetParent(transform(), false);
      Sk_Butterfly->gameObject()->SetActive(false);
    }
    if (Tf_Pack) {
      Tf_Pack->SetParent(transform(), false);
      Tf_Pack->gameObject()->SetActive(false);
    }
    if (anim) engine::Destroy(anim->gameObject());
    anim = nullptr;
    IsAnimated = false;
    IsUse = false;
  }));
}

// Tests the whole parent chain, so a bag under a hidden parent counts as not shown.
bool Tycoon_Receiver::IsPackShown() const { return Tf_Pack && Tf_Pack->gameObject()->activeInHierarchy(); }
