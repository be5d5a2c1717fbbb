/*
 * Runs one guided tutorial at a time as an overlay of backdrop, talk box, big button, small mask
 * and touch-anywhere control. PlayTutorial blocks the camera's input and fades the backdrop in;
 * the end of that fade starts Sequence, which walks the steps and takes button and mask targets
 * from the front of two queues. ButtonAction clears IsWaitForUserInput, which lets a waiting step
 * go on. After the last step FadeOut records the tutorial as cleared and later runs the caller's
 * callback. DoingTutorial guards against a second start, and IsFade tells whether the backdrop is
 * up or rising.
 */
#include "story/QuillbitTutorialManager.h"

#include <deque>
#include <memory>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingMask.h"
#include "engine/ui/PackedSprite.h"
#include "house/CameraManager.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "story/MasterNote.h"
#include "story/MasterNote_Story.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialCV.h"
#include "story/QuillbitTutorialTalkbox.h"
#include "tycoon/TycoonGameManager.h"
#include "shop/Popup_TreatDispenser.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonUpgradeUI.h"
#include "tycoon_screens/TycoonGameListItemContainer.h"

namespace {
engine::Ref<QuillbitTutorialManager> instance;

// Does nothing when there is no tycoon game, so Sequence can call it for tutorials on other
// screens too.
void PauseTycoon(bool state) {
  if (TycoonGameManager* game = TycoonGameManager::Instance()) game->TutorialPause(state);
}

// True only while the note is open and its story part reports a renewing card; Sequence holds a
// step back until this turns false.
bool NoteBookRenewing() {
  const MasterNote* note = MasterNote::MySingleton();
  const MasterNote_Story* story = MasterNote_Story::Instance();
  return note && note->IsOpen && story && story->IsCardRenewing;
}
}  // namespace

// The constructor and destructor keep liveCount_, so with no manager alive the CachedInstance
// lookup is skipped.
QuillbitTutorialManager* QuillbitTutorialManager::Instance() {
  return liveCount_ > 0 ? engine::CachedInstance(instance) : nullptr;
}

// Build hands the touch-anywhere control the name "ButtonAction"; it must match the name in this
// table.
const engine::HandlerTable& QuillbitTutorialManager::Handlers() const {
  static const auto table =
      engine::MakeHandlers<QuillbitTutorialManager>({{"ButtonAction", &QuillbitTutorialManager::ButtonAction}});
  return table;
}

void QuillbitTutorialManager::Awake() {
  // The first overlay lives on through every scene; a later copy removes itself.
  for (QuillbitTutorialManager* other : engine::FindObjectsOfType<QuillbitTutorialManager>(true))
    if (other != this) {
      engine::Destroy(gameObject());
      return;
    }
}

void QuillbitTutorialManager::Start() {
  engine::Ref<QuillbitTutorialManager> self(this);
  if (Btn_Big) Btn_Big->Initialize([self] {
      if (QuillbitTutorialManager* manager = self.get()) manager->ButtonAction();
    });
  // PlayTutorial may have run before Start; hiding the root then would switch off a tutorial
  // already under way.
  if (Go_Tutorial && !DoingTutorial) Go_Tutorial->SetActive(false);
}

void QuillbitTutorialManager::PlayTutorial(float zLayer, int tutorialIndex,
                                           std::vector<QuillbitTutorialTargetInformation> bigBtnInfoList,
                                           std::vector<engine::Transform*> smallClippingTargetList,
                                           std::function<void()> completeCallback, bool connectedTuto) {
  // For a cleared tutorial the callback runs inside this call, and the overlay is not touched.
  if (UserManager::IsClearedTutorial(tutorialIndex)) {
    if (completeCallback) completeCallback();
    return;
  }
  // While a tutorial runs, a request that is not connected is dropped and its callback is not
  // called.
  if (DoingTutorial && !connectedTuto) return;

  // Set before the fade rather than at its end, so a second call during the fade-in is already
  // refused.
  DoingTutorial = true;
  if (Go_Tutorial) Go_Tutorial->SetActive(true);
  transform()->SetPosition({0, 0, zLayer});
  SetOffItems();
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = true;

  // Transforms are held weakly: a target destroyed meanwhile is skipped like a missing one.
  std::vector<engine::Ref<engine::GameObject>> masks;
  // Null entries are dropped and hold no place: {null, A, B} gives A to the first step that uses a
  // mask.
  for (engine::Transform* target : smallClippingTargetList)
    if (target) masks.emplace_back(target->gameObject());

  engine::Ref<QuillbitTutorialManager> self(this);
  // The fade may end after the manager is gone, hence the check through self. The lambda is
  // mutable because it moves its lists and callback into Sequence, so it is good for one call
  // only.
  FadeIn([self, tutorialIndex, targets = std::move(bigBtnInfoList), masks = std::move(masks),
          completeCallback = std::move(completeCallback)]() mutable {
    QuillbitTutorialManager* manager = self.get();
    if (!manager) return;
    // A connected tutorial replaces the running one: its steps end without clearing it.
    manager->StopCoroutine(manager->sequence_);
    manager->IsWaitForUserInput = false;
    manager->sequence_ = manager->StartCoroutine(
        manager->Sequence(tutorialIndex, std::move(targets), std::move(masks), std::move(completeCallback)));
  });
}

// Stopping the routines also drops the callbacks they hold, which is why no completion action
// follows.
void QuillbitTutorialManager::ForceQuit() {
  StopAllCoroutines();
  SetOffItems();
  if (Go_Tutorial) Go_Tutorial->SetActive(false);
  IsWaitForUserInput = false;
  DoingTutorial = false;
  CurrentPlayedIndex = -1;
}

// Only lowers the flag; the waiting Sequence notices at its next poll, about 0.04 seconds later at
// most.
void QuillbitTutorialManager::ButtonAction() { IsWaitForUserInput = false; }

void QuillbitTutorialManager::SetCallback(const std::string& target, const std::string& method) {
  if (Btn_Big) Btn_Big->SetCallback(target, method);
}

void QuillbitTutorialManager::SetCallback(engine::Component* target, const std::string& method) {
  if (Btn_Big) Btn_Big->SetCallback(target, method);
}

// Tutorials 0 and 49 ignore the number, 3 passes it on to the upgrade screen, and 45 knows only 1
// and 2.
engine::Vec3 QuillbitTutorialManager::GetNumberToPosition(int tutorialIndex, int number) {
  // Each point comes from the screen open at the time; a missing screen reads as the origin.
  constexpr engine::Vec3 none{0, 0, 0};
  switch (tutorialIndex) {
    case 0: {
      const TycoonGameStart* start = engine::FindObjectOfType<TycoonGameStart>();
      return start && start->Tf_GameStartBtn ? start->Tf_GameStartBtn->position() : none;
    }
    case 3: {
      const TycoonUpgradeUI* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>();
      return upgrade ? upgrade->TargetPos(number) : none;
    }
    case 45: {
      const Popup_TreatDispenser* dispenser = engine::FindObjectOfType<Popup_TreatDispenser>();
      const engine::Transform* point = !dispenser ? nullptr
                                       : number == 1 ? dispenser->Tf_TutoPos1
                                       : number == 2 ? dispenser->Tf_TutoPos2
                                                     : nullptr;
      return point ? point->position() : none;
    }
    case 49: {
      const TycoonGameScrollList* list = engine::FindObjectOfType<TycoonGameScrollList>();
      // A current stage index of 3 asks the list for container 2.
      const auto* row = list ? list->GetItemContainer(UserManager::CurStageIndex() - 1) : nullptr;
      return row ? row->transform()->position() : none;
    }
    default: return none;
  }
}

// Leaves the root and the backdrop alone, so the screen stays dimmed when a connected tutorial
// takes over.
void QuillbitTutorialManager::SetOffItems() {
  if (talkBox) talkBox->gameObject()->SetActive(false);
  if (Btn_Big) Btn_Big->gameObject()->SetActive(false);
  if (Go_SmallClippingMask) Go_SmallClippingMask->SetActive(false);
  if (Go_WorldActionBtn) Go_WorldActionBtn->SetActive(false);
}

// With the backdrop already up, as for a connected tutorial, there is nothing to fade and the
// callback runs before this returns.
void QuillbitTutorialManager::FadeIn(std::function<void()> endCallback) {
  if (IsFade) {
    if (endCallback) endCallback();
    return;
  }
  IsFade = true;
  // A fade-out still running has to stop first, or two routines would set the backdrop's alpha in
  // turn.
  StopCoroutine(fade_);
  fade_ = StartCoroutine(Fade(true, std::move(endCallback)));
}

// Without a fade-in before it, this runs the callback at once and records nothing.
void QuillbitTutorialManager::FadeOut(int tutorialIndex, std::function<void()> endCallback) {
  if (!IsFade) {
    if (endCallback) endCallback();
    return;
  }
  IsFade = false;
  // Recorded before the fade starts, so the completion callback already finds the tutorial
  // cleared.
  UserManager::ClearTutorial(tutorialIndex);
  StopCoroutine(fade_);
  fade_ = StartCoroutine(Fade(false, std::move(endCallback)));
}

// Alpha follows the clock, not a count of steps: 0.25 seconds into the 0.5 second fade t is 0.5,
// and alpha is 0.2 in either direction.
engine::Routine QuillbitTutorialManager::Fade(bool in, std::function<void()> endCallback) {
  const double start = engine::Time::time();
  const float from = in ? 0 : FadeAlpha, to = in ? FadeAlpha : 0;
  if (FadeBack) FadeBack->SetAlpha(from);
  for (;;) {
    co_await engine::FixedStep();
    const float t = static_cast<float>(engine::Time::time() - start) / FadeSeconds;
    if (t >= 1) break;
    if (FadeBack) FadeBack->SetAlpha(from + (to - from) * t);
  }
  // The loop leaves at t >= 1 without setting alpha, so the exact end value is set here.
  if (FadeBack) FadeBack->SetAlpha(to);
  if (Go_Tutorial) Go_Tutorial->SetActive(in);
  // The state is settled before the callback runs. After a fade-out DoingTutorial is already
  // false, so a completion callback can start the next tutorial without the connected flag.
  DoingTutorial = in;
  if (!in) CurrentPlayedIndex = -1;
  if (endCallback) endCallback();
}

engine::Routine QuillbitTutorialManager::Sequence(int tutorialIndex,
                                                  std::vector<QuillbitTutorialTargetInformation> bigBtnInfoList,
                                                  std::vector<engine::Ref<engine::GameObject>> smallClippingTargetList,
                                                  std::function<void()> completeCallback) {
  CurrentPlayedIndex = tutorialIndex;
  // The map lives as long as the routine, which keeps the step references valid across waits. An
  // empty map skips the loop, and the tutorial goes straight to its fade-out.
  const std::map<int, QuillbitTutorialSceneInformation> steps = QuillbitTutorialCV::GetSceneInformation(tutorialIndex);
  std::deque<QuillbitTutorialTargetInformation> targets(bigBtnInfoList.begin(), bigBtnInfoList.end());
  std::deque<engine::Ref<engine::GameObject>> masks(smallClippingTargetList.begin(), smallClippingTargetList.end());
  bool buttonShown = false, maskShown = false;

  // Steps must be numbered from 0 without a gap: with 0, 1 and 3 the loop ends after step 1.
  for (int s = 0; s < static_cast<int>(steps.size()) && steps.count(s); ++s) {
    const QuillbitTutorialSceneInformation& step = steps.at(s);
    // Step 2 of tutorial 3 looks up "Tutorial_3_2". A position of 0 or an empty translation leaves
    // the talk box hidden.
    const std::string text = step.TalkboxPosition <= 0
                                 ? std::string()
                                 : Localization::Get("Tutorial_" + std::to_string(tutorialIndex) + "_" +
                                                     std::to_string(s));
    if (s == 0) {
      SetOffItems();
    } else {
      // What the step before placed stays in view through this step's talk box.
      if (Btn_Big) Btn_Big->gameObject()->SetActive(buttonShown);
      if (Go_SmallClippingMask) Go_SmallClippingMask->SetActive(maskShown);
      if (Go_WorldActionBtn) Go_WorldActionBtn->SetActive(false);
    }

    // Shared with the talk box's callback, which may outlive this routine.
    auto talkOpening = std::make_shared<bool>(false);
    if (talkBox) {
      if (text.empty()) {
        talkBox->gameObject()->SetActive(false);
      } else {
        talkBox->gameObject()->SetActive(true);
        *talkOpening = true;
        talkBox->OpenTalkbox(text, step.TalkboxPosition, [talkOpening] { *talkOpening = false; });
      }
    }

    while (NoteBookRenewing()) co_await engine::Seconds(PollSeconds);
    // The tycoon pauses before the talk box has finished opening; a step with a forced wait leaves
    // it running.
    if (step.ForceWaitTime <= 0) PauseTycoon(true);
    // A talk box hidden meanwhile ends its fade without its callback; then nothing is opening.
    while (*talkOpening && talkBox && talkBox->gameObject()->activeInHierarchy())
      co_await engine::Seconds(PollSeconds);

    float afterWait = 0;
    bool placedButton = false;
    // A target leaves the queue only when its button can be placed, so steps that use no button do
    // not shift the order.
    if (step.IsUseBigButton && !targets.empty() && Btn_Big) {
      QuillbitTutorialTargetInformation target = std::move(targets.front());
      targets.pop_front();
      Btn_Big->gameObject()->SetActive(true);
      Btn_Big->SetValidUserInput(step.IsUseBigButtonTrigger, step.IsDoubleTouch);
      // Preset points are looked up now rather than in PlayTutorial, because the screen they
      // belong to may have opened during an earlier step.
      const engine::Vec3 at = target.positionNumber > 0 ? GetNumberToPosition(tutorialIndex, target.positionNumber)
                                                        : target.position;
      // Only x and y come from the target; the button keeps its own depth within the overlay.
      Btn_Big->SetPosition({at.x, at.y, Btn_Big->transform()->position().z});
      if (target.callbackClass)
        Btn_Big->SetCallback(target.callbackClass.get(), target.callbackMethod);
      else
        Btn_Big->SetCallback(target.callbackObjectName, target.callbackMethod);
      afterWait = target.touchAfterWaitTime;
      buttonShown = placedButton = true;
    } else {
      // The flag is read at the start of the next step, so clearing it does not hide the button
      // right now.
      buttonShown = false;
    }

    engine::GameObject* maskTarget = nullptr;
    // Targets destroyed since PlayTutorial are passed over: with a dead first entry and a live
    // second, this step takes the second and uses up both.
    while (step.IsUseSmallClippingMask && !masks.empty() && !maskTarget) {
      maskTarget = masks.front().get();
      masks.pop_front();
    }
    if (maskTarget && Go_SmallClippingMask) {
      Go_SmallClippingMask->SetActive(true);
      const engine::Vec3 p = maskTarget->transform()->position();
      if (auto* mask = Go_SmallClippingMask->GetComponent<engine::ui::ClippingMask>())
        mask->PlaceAt(engine::Vec2{p.x, p.y});
      else
        Go_SmallClippingMask->transform()->SetPosition({p.x, p.y, Go_SmallClippingMask->transform()->position().z});
      maskShown = true;
    } else {
      maskShown = false;
    }

    // A trigger step that got no button of its own takes a touch anywhere, so it cannot hang.
    const bool triggerWithoutButton = step.IsUseBigButtonTrigger && !placedButton;
    // Hidden when a placed trigger button must take the touch itself, and during a forced wait,
    // which no touch may cut short.
    if (Go_WorldActionBtn)
      Go_WorldActionBtn->SetActive((!step.IsUseBigButtonTrigger || triggerWithoutButton) && step.ForceWaitTime <= 0);

    if (step.ForceWaitTime > 0) {
      PauseTycoon(false);
      co_await engine::Seconds(step.ForceWaitTime);
    } else {
      // Raised only now, so a touch made while the talk box was still opening does not end the
      // step.
      IsWaitForUserInput = true;
      while (IsWaitForUserInput) co_await engine::Seconds(PollSeconds);
    }

    // The tycoon runs again before the target's extra wait, so a touchAfterWaitTime of 1.5 gives
    // it 1.5 seconds of play before the next step.
    PauseTycoon(false);
    if (afterWait > 0) co_await engine::Seconds(afterWait);
  }

  SetOffItems();
  // An open popup still needs the camera blocked, so the block is lifted only when none is left.
  if (PopupAdministrator::PopupOpenCount <= 0)
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
  FadeOut(tutorialIndex, std::move(completeCallback));
}

engine::GameObject* QuillbitTutorialManager::Build() {
  // The manager sits above its root so that hiding the overlay never stops the manager's routines.
  auto* object = engine::GameObject::Create("QuillbitTutorialManager");
  // The fields are filled in after the component is added; Awake reads none of them, and the later
  // methods check for null.
  auto* manager = object->AddComponent<QuillbitTutorialManager>();
  manager->Go_Tutorial = engine::GameObject::Create("Go_Tutorial", object->transform());

  auto* back = engine::GameObject::Create("FadeBack", manager->Go_Tutorial->transform());
  manager->FadeBack = back->AddComponent<engine::ui::PackedSprite>("black", engine::Vec2{4000, 4000});
  // Starts fully transparent; Fade raises the alpha to FadeAlpha.
  manager->FadeBack->SetColor({0, 0, 0, 0});

  // A touch anywhere ends a step that has no trigger button.
  auto* action = engine::GameObject::Create("Go_WorldActionBtn", manager->Go_Tutorial->transform());
  // The local depths -5, -8 and -10 keep this control, the mask and the big button on separate
  // layers, which move together with PlayTutorial's zLayer.
  action->transform()->SetLocalPosition({0, 0, -5});
  auto* actionButton = action->AddComponent<engine::ui::Button>("clear", engine::Vec2{4000, 4000});
  actionButton->SetColor({0, 0, 0, 0});
  actionButton->SetHandler(manager, "ButtonAction");
  manager->Go_WorldActionBtn = action;

  auto* mask = engine::GameObject::Create("Go_SmallClippingMask", manager->Go_Tutorial->transform());
  mask->transform()->SetLocalPosition({0, 0, -8});
  mask->AddComponent<engine::ui::ClippingMask>(80.0f)->SetMaskOnly(true);
  manager->Go_SmallClippingMask = mask;

  auto* talk = engine::GameObject::Create("Talkbox", manager->Go_Tutorial->transform());
  manager->talkBox = talk->AddComponent<QuillbitTutorialTalkbox>();
  manager->talkBox->Ps_Talkbox = engine::GameObject::Create("Ps_Talkbox", talk->transform())
                                     ->AddComponent<engine::ui::PackedSprite>("tutorial_talkbox", engine::Vec2{560, 160});
  auto* character = engine::GameObject::Create("Ps_Character", talk->transform());
  character->transform()->SetLocalPosition({-300, 0, -1});
  manager->talkBox->Ps_Character =
      character->AddComponent<engine::ui::PackedSprite>("tutorial_character", engine::Vec2{180, 220});
  auto* text = engine::GameObject::Create("Text_Talk", talk->transform());
  text->transform()->SetLocalPosition({0, 0, -2});
  manager->talkBox->Text_Talk = text->AddComponent<engine::TextMesh>();
  manager->talkBox->Text_Talk->SetAlignment(engine::TextAlignment::Center);
  manager->talkBox->Text_Talk->SetFontSize(28);
  PopupTemplates::Boxed(manager->talkBox->Text_Talk, {480, 140});

  auto* big = engine::GameObject::Create("Btn_Big", manager->Go_Tutorial->transform());
  big->transform()->SetLocalPosition({0, 0, -10});
  manager->Btn_Big = big->AddComponent<QuillbitTutorialButton>();
  manager->Btn_Big->_collider = big->AddComponent<engine::BoxCollider>();
  manager->Btn_Big->_collider->SetSize({160, 160, 0});
  auto* finger = engine::GameObject::Create("Go_FingerAnimation", big->transform());
  // The picture's finger tip is 12 units right of and 10 below its top-left corner: on the button's centre.
  finger->transform()->SetLocalPosition({28, -30, -1});
  // Centred on (28, -30), the 80 by 80 picture has its top-left corner at (-12, 10), which puts
  // the tip at (0, 0).
  finger->AddComponent<engine::ui::PackedSprite>("tutorial_finger", engine::Vec2{80, 80});
  manager->Btn_Big->Go_FingerAnimation = finger;
  auto* twice = engine::GameObject::Create("Go_DoubleTouchUI", big->transform());
  twice->transform()->SetLocalPosition({0, 60, -1});
  twice->AddComponent<engine::ui::PackedSprite>("tutorial_doubletouch", engine::Vec2{120, 40});
  manager->Btn_Big->Go_DoubleTouchUI = twice;
  return object;
}

ENGINE_TEMPLATE(QuillbitTutorialManager::TemplatePath, QuillbitTutorialManager::Build);
