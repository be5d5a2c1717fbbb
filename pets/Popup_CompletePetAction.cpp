/*
 * Shows the pet that has finished its care cycle and counts down to the next one. The template
 * builder wires the fields, Initialize puts in the pet and opens the popup, and the Countdown
 * coroutine closes it when the time is up. Without internet at opening, a message takes the
 * timer's place and no countdown runs.
 */
#include "pets/Popup_CompletePetAction.h"

#include <cmath>
#include <limits>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/anim/Animator.h"
#include "engine/text/TextMesh.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetUIModel.h"
#include "profile/UserManager.h"
#include "shell/PopupTemplates.h"
#include "shell/Utilities.h"

namespace {
engine::GameObject* BuildPopupCompletePetAction() {
  auto* root = PopupTemplates::Root("Popup_CompletePetAction");
  auto* popup = root->AddComponent<Popup_CompletePetAction>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 220, -1}, 40, "UI_PetActionCompleteTitle", true);
  auto* parent = engine::GameObject::Create("Tf_PetParent", tf);
  parent->transform()->SetLocalPosition({0, 40, -2});
  popup->Tf_PetParent = parent->transform();

  auto* timer = engine::GameObject::Create("Go_TimerObj", tf);
  timer->transform()->SetLocalPosition({0, -120, -1});
  popup->Go_TimerObj = timer;
  popup->Anim_Timer = timer->AddComponent<engine::Animator>();
  PopupTemplates::Text(timer->transform(), "Text_TimerTitle", {0, 30, 0}, 28, "UI_PetActionNextCycle");
  popup->Text_Timer = PopupTemplates::Text(timer->transform(), "Text_Timer", {0, -20, 0}, 36);
  auto* message = engine::GameObject::Create("Go_NotConnectMsg", tf);
  message->transform()->SetLocalPosition({0, -120, -1});
  PopupTemplates::Text(message->transform(), "Text_NotConnect", {0, 0, 0}, 28, "UI_NotConnectTimer");
  // Sits at the same position as the timer, so only one of the two is shown at a time.
  message->SetActive(false);
  popup->Go_NotConnectMsg = message;

  PopupTemplates::Button(tf, "Btn_Close", {300, 220, -1}, popup, "Exit", "btn_close", {80, 80});
  return root;
}
ENGINE_TEMPLATE(Popup_CompletePetAction::TemplatePath, BuildPopupCompletePetAction);
}  // namespace

const engine::HandlerTable& Popup_CompletePetAction::Handlers() const {
  static const auto table =
      engine::MakeHandlers<Popup_CompletePetAction>({{"Exit", &Popup_CompletePetAction::Exit}});
  return table;
}

void Popup_CompletePetAction::Initialize(PetAI* target) {
  Target = target;
  const Pet* pet = target ? target->GetMyPet() : nullptr;
  if (pet) {
    if (PetAnimation* model = PetUIModel::Make(pet->Index, Tf_PetParent)) {
      // Make leaves the scale to its caller; pets of the OthersBig category get a smaller one
      // here.
      const float scale = PetCV::GetCategory(pet->Index) == PETCATEGORY::OthersBig ? 200.0f : 250.0f;
      model->transform()->SetLocalScale({scale, scale, 1});
    }
  }
  if (Anim_Timer) Anim_Timer->SetBool("on", false);
  AddBackKey("Exit");
  if (BackendManager::IsConnectedInternet()) {
    // The handle is kept so that OnApplicationPause can restart the countdown. Offline it is never
    // set, and a resume then changes nothing.
    countdown_ = StartCoroutine(Countdown());
  } else {
    if (Go_NotConnectMsg) Go_NotConnectMsg->SetActive(true);
    if (Go_TimerObj) Go_TimerObj->SetActive(false);
  }
  OpenPopup(true, true, nullptr);
}

engine::Routine Popup_CompletePetAction::Countdown() {
  if (Go_NotConnectMsg) Go_NotConnectMsg->SetActive(false);
  if (Go_TimerObj) Go_TimerObj->SetActive(true);
  int remaining = 0;
  if (PetAI* target = Target.get()) {
    if (Pet* pet = target->GetMyPet()) {
      const engine::DateTime now = BackendManager::DateTimeNow();
      // A cycle completed 100 seconds ago leaves PetActionWaitSecond - 101 seconds.
      const double seconds =
          std::round((pet->ActCompleteTime.AddSeconds(PetCV::PetActionWaitSecond - 1) - now).TotalSeconds());
      // Checked before the cast below, since converting a double outside the range of int is
      // undefined.
      if (seconds > std::numeric_limits<int>::max() || seconds < std::numeric_limits<int>::min()) {
        // The parked time of a cycle completed offline: its wait starts now.
        pet->StartRestingNow();
        remaining = PetCV::PetActionWaitSecond;
        UserManager::Save(false);
      } else {
        remaining = static_cast<int>(seconds);
      }
    }
  }
  // A remaining value of 3 shows 3, 2 and 1 for a second each, then the popup closes. With no pet,
  // or a wait already over, the loop is skipped and it closes at once.
  while (remaining > 0) {
    if (Text_Timer) Text_Timer->SetText(Utilities::ConvertToTime(remaining, false, true));
    --remaining;
    co_await engine::Seconds(1);
  }
  Die(true);
}

void Popup_CompletePetAction::OnApplicationPause(bool paused) {
  // Only a resume with a running countdown goes on. Starting afresh recomputes the rest from the
  // clock, so time spent in the background is counted.
  if (paused || !countdown_.IsRunning()) return;
  StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown());
}

void Popup_CompletePetAction::Exit() { ClickAndDie(); }

// Undoes the AddBackKey of Initialize as the popup goes.
void Popup_CompletePetAction::DieListener() { RemoveBackKeyAndDestroy(); }
