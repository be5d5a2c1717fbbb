// The customer slot's patience: the draining routine with its looks and automatic treat, and the
// treats that refill the bar.
#include "engine/Time.h"
#include "engine/Transform.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

// Below half of the bar the pet takes on its impatient look; a refill to half or more brings the
// normal one back.
constexpr float kImpatientValue = 0.5f;
constexpr float kAutoCureValue = 0.02f;
constexpr double kAutoCureDelay = 1.0;

}  // namespace

void Tycoon_Receiver::Wait(int waitTime) { StartCoroutine(Patience(waitTime)); }

// Drains the bar once per fixed step until it is empty or the order is complete. waitTime is a
// divisor and has to be at least 1, which In ensures.
engine::Routine Tycoon_Receiver::Patience(int waitTime) {
  PgBar_Wait.SetValue(1);
  while (true) {
    co_await engine::FixedStep();
    if (PgBar_Wait.Value() <= 0 || IsClear_ForWaitBarQuit) {
      PgBar_Wait.SetLikeAnimation(false);
      // With the bar not yet empty the order was completed, and OnLanded sends the customer out;
      // calling Out here as well would cut the last bubble short.
      if (PgBar_Wait.Value() > 0) co_return;
      TycoonGameManager* session = TycoonGameManager::Instance();
      // In leave mode a lost customer ends the game, but only while it is still running.
      if (session && session->LeaveMode() && session->IsGame)
        session->GameFail(TycoonGameFailType::Leave, TycoonGameObjectTypeForDrop::None);
      Out(false, false);
      co_return;
    }
    if (IsPause) continue;
    // At rate 1 and a patience of 20, a step of 0.02 s takes 0.001 off the bar, so 1000 steps or
    // 20 s empty it. It holds still while a treat is on its way.
    if (IsUse && !IsAnimated && !IsUseCureItem)
      PgBar_Wait.SetValue(PgBar_Wait.Value() -
                          waitSpeedRate * (engine::Time::fixedDeltaTime() / static_cast<float>(waitTime)));
    const float value = PgBar_Wait.Value();
    SetPetWaitAnimation(value < kImpatientValue, false);
    PgBar_Wait.ShowLikeIcon(value >= TycoonCV::likeModeFailPercent);
    PgBar_Wait.SetLikeAnimation(value < TycoonCV::likeModeLimitAnimationPercent);

    // With a treat in stock the customer is saved just before the bar runs out: the session
    // pauses, the effect shows for a second and the treat is used. The routine then waits until
    // the callback has resumed the game and cleared isAutoCure_.
    if (value <= kAutoCureValue && UserManager::GetTycoonItemCount(TycoonItemType::CureOne) >= 1) {
      TycoonGameManager* session = TycoonGameManager::Instance();
      TycoonGameUIManager* ui = session ? session->uiManager : nullptr;
      if (!session || !ui) continue;
      isAutoCure_ = true;
      session->Pause();
      engine::Transform* bar = PgBar_Wait.transform();
      ui->AutoCureOneEffect(bar ? bar->position() : transform()->position());
      co_await engine::Seconds(kAutoCureDelay);
      ui->CureOneAuto([this] {
        TycoonGameManager* game = TycoonGameManager::Instance();
        if (game && game->uiManager) game->uiManager->CloseAutoCureOneEffect();
        if (game) game->Resume();
        isAutoCure_ = false;
      });
      while (isAutoCure_) co_await engine::FixedStep();
      co_await engine::FixedStep();
    }
  }
}

// Dropping the flag set by WaitForCure lets the bar drain again once it is charged.
void Tycoon_Receiver::Cured(bool overwhelming) {
  IsUseCureItem = false;
  FrequencyFunction::OneShotAudio("Sounds/item_bowl_apply");
  PgBar_Wait.Charge(overwhelming);
}

void Tycoon_Receiver::Cure() { Cured(false); }

void Tycoon_Receiver::CureAll() { Cured(true); }

void Tycoon_Receiver::RetryCure() {
  Cured(false);
  // Each retry slows the drain, but only while the rate stays above zero. With a step of 0.4 it
  // would go 1, 0.6, 0.2 and then stay. The next arrival starts at 1 again.
  if (waitSpeedRate > TycoonCV::Retry_ProgressDecreaseSpeedRate) waitSpeedRate -= TycoonCV::Retry_ProgressDecreaseSpeedRate;
  PgBar_Wait.ResetFastMode(1 - waitSpeedRate);
}
