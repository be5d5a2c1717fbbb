/*
 * Runs a chopping board that refills a batch of garnish pieces. Start records where the pieces
 * rest and hides them, GoExposure starts a timed chop that brings back the missing ones, and
 * UseGarnish hides one as it is taken. Whether a piece is available is stored only in its active
 * flag, while chopping_ keeps two chops from overlapping.
 */
#include "tycoon/chapters/GardenPartyGame_ChickenGarnish1.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "shell/CircleProgressBar.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonStationState.h"

using tycoon_station::Show;

namespace {

void PlayClip(engine::SkeletonAnimation* skeleton, const char* clip, bool loop) {
  if (skeleton) skeleton->state().SetAnimation(0, clip, loop);
}

bool SessionPaused() {
  TycoonGameManager* session = TycoonGameManager::Instance();
  return session && session->IsPause;
}

}  // namespace

engine::GameObject* GardenPartyGame_ChickenGarnish1::IsExistAndReturnObj() const {
  if (!IsInit) return nullptr;
  for (engine::GameObject* piece : Go_Garnishes)
    if (piece && piece->activeSelf()) return piece;
  return nullptr;
}

// Null entries are ignored, so after Start an empty batch counts as full and GoExposure starts
// nothing.
bool GardenPartyGame_ChickenGarnish1::IsAllExposure() const {
  if (!IsInit) return false;
  for (engine::GameObject* piece : Go_Garnishes)
    if (piece && !piece->activeSelf()) return false;
  return true;
}

void GardenPartyGame_ChickenGarnish1::Start() {
  GarnishEndPoses.clear();
  for (engine::GameObject* piece : Go_Garnishes) {
    // Must be read before any flight moves the pieces. A null piece still gets a zero entry, which
    // keeps index i the same in both lists.
    GarnishEndPoses.push_back(piece ? piece->transform()->localPosition() : engine::Vec3{});
    Show(piece, false);
  }
  Show(ProgressBar, false);
  PlayClip(Sk_Animation, "idle", false);
  IsInit = true;
}

void GardenPartyGame_ChickenGarnish1::SetActive(bool state) {
  StopAllCoroutines();
  // A chop cut short leaves no bar and lets the next touch chop again.
  chopping_ = false;
  Show(ProgressBar, false);
  Show(Go_Parent, state);
}

void GardenPartyGame_ChickenGarnish1::GoExposure() {
  if (IsAllExposure() || chopping_) return;
  StartCoroutine(Chop());
}

void GardenPartyGame_ChickenGarnish1::UseGarnish() { Show(IsExistAndReturnObj(), false); }

engine::Routine GardenPartyGame_ChickenGarnish1::Chop() {
  chopping_ = true;
  const float duration = TycoonCV::GardenPartyGameChickenGarnish1CreatedTime();
  const double start = engine::Time::time();
  double paused = 0;
  Show(ProgressBar, true);
  PlayClip(Sk_Animation, "slice", true);
  if (OneShot_Audio* running = _audio.get()) running->Die();
  _audio = FrequencyFunction::GetOneShotAudio("Sounds/Chapter06/chopping_4times");
  // Paused time extends the deadline. With a duration of 4 seconds and 1 second paused, the chop
  // ends 5 seconds after its start; 3 seconds in, the bar stands at 1 - (3 - 1) / 4 = 0.5.
  while (engine::Time::time() - start < duration + paused && tycoon_station::GameRunning()) {
    if (SessionPaused())
      paused += engine::Time::fixedDeltaTime();
    else if (ProgressBar && duration > 0)
      ProgressBar->SetValue(1 - static_cast<float>((engine::Time::time() - start - paused) / duration));
    // One pass per fixed step, which is why a paused pass adds exactly fixedDeltaTime.
    co_await engine::FixedStep();
  }
  Show(ProgressBar, false);
  FrequencyFunction::OneShotAudio("Sounds/bell_done_short");
  for (std::size_t i = 0; i < Go_Garnishes.size(); ++i) {
    engine::GameObject* piece = Go_Garnishes[i];
    // Pieces still on the board stay put. If pieces 0 and 1 were used and 2 is left, only 0 and 1
    // fly in.
    if (!piece || piece->activeSelf()) continue;
    piece->SetActive(true);
    // The jump to the start point is in world space and comes before the tween, which then moves
    // the piece in local space to its recorded place.
    if (Tf_CreateStartGarnishPos) piece->transform()->SetPosition(Tf_CreateStartGarnishPos->position());
    if (i < GarnishEndPoses.size())
      engine::Tweens::LocalMove(piece->transform(), GarnishEndPoses[i], PieceFlightTime)->SetEase(engine::Ease::OutQuad);
  }
  chopping_ = false;
  PlayClip(Sk_Animation, "idle", false);
}
