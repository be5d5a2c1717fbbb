/*
 * Darkens the screen, plays a gift box opening and fades out after a tap. Play sets the listeners
 * and flags and starts Box, which runs the whole sequence; the skeleton's "open" event calls the
 * callback, and the end of the "open" animation lets Touch through. Touch only sets
 * IsDisappearStart, which Box waits for before it fades the backdrop and destroys the object.
 */
#include "profile/Effect_OpenGiftBox.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "shell/FrequencyFunction.h"

void Effect_OpenGiftBox::Play(engine::Vec3 startPos, std::function<void()> openItemCallback) {
  OpenItemCallback = std::move(openItemCallback);
  if (Sk_Effect) {
    // Drops the listeners of an earlier Play, so that a repeated one does not run the callback
    // twice per event.
    Unsubscribe();
    eventListener_ = Sk_Effect->state().UserEvent.Add([this](engine::TrackEntry&, const engine::SkeletonEvent& e) {
      if (e.name != "open") return;
      FrequencyFunction::OneShotAudio("Sounds/present_open");
      FrequencyFunction::OneShotAudio("Sounds/mission_check");
      if (auto callback = OpenItemCallback) callback();
    });
    completeListener_ = Sk_Effect->state().Complete.Add([this](engine::TrackEntry& entry) {
      // This "open" is the animation's name, while the one above is an event within it, so the
      // callback comes before taps count.
      if (entry.animationName() == "open") IsTouchValid = true;
    });
    Sk_Effect->transform()->SetPosition({0, 0, startPos.z - 5});
    Sk_Effect->state().SetAnimation(0, "off", false);
  }
  if (Tf_Start) Tf_Start->SetPosition(startPos);
  if (Tf_End) Tf_End->SetPosition({0, 0, 0});
  if (BackBlock) BackBlock->SetColor(engine::Color::Clear());
  // Both flags are reset before Box starts, or one left from an earlier run would end the wait at
  // once.
  IsTouchValid = false;
  IsDisappearStart = false;
  StartCoroutine(Box());
}

engine::Routine Effect_OpenGiftBox::Box() {
  auto back = [this](float a) {
    if (BackBlock) BackBlock->SetColor({0, 0, 0, a});
  };
  double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < 0.5; co_await engine::NextFrame())
    back(static_cast<float>(elapsed) * 2 * BackAlpha);
  // The loop's last frame falls short of the full value, so it is set exactly here.
  back(BackAlpha);
  if (Sk_Effect) Sk_Effect->state().SetAnimation(0, "open", false);
  co_await engine::Until([this] { return IsDisappearStart; });
  start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < 0.5; co_await engine::NextFrame())
    back(BackAlpha - static_cast<float>(elapsed) * 2 * BackAlpha);
  engine::Destroy(gameObject());
}

void Effect_OpenGiftBox::Touch() {
  if (!IsTouchValid) return;
  // Cleared so that a second tap during the fade does not play the sound again.
  IsTouchValid = false;
  FrequencyFunction::OneShotAudio("Sounds/present_open");
  IsDisappearStart = true;
}

void Effect_OpenGiftBox::Unsubscribe() {
  if (!Sk_Effect) return;
  Sk_Effect->state().UserEvent.Remove(eventListener_);
  Sk_Effect->state().Complete.Remove(completeListener_);
}

void Effect_OpenGiftBox::OnDestroy() { Unsubscribe(); }

const engine::HandlerTable& Effect_OpenGiftBox::Handlers() const {
  static const auto table = engine::MakeHandlers<Effect_OpenGiftBox>({{"Touch", &Effect_OpenGiftBox::Touch}});
  return table;
}

engine::GameObject* Effect_OpenGiftBox::Build() {
  auto* root = engine::GameObject::Create("Effect_OpenGiftBox");
  auto* box = root->AddComponent<Effect_OpenGiftBox>();
  auto* back = engine::GameObject::Create("BackBlock", root->transform());
  back->transform()->SetLocalPosition({0, 0, 5});
  box->BackBlock = back->AddComponent<engine::ui::Button>("white", engine::Vec2{4000, 4000});
  box->BackBlock->SetHandler(box, "Touch");
  auto* skeletonObject = engine::GameObject::Create("Sk_Effect", root->transform());
  box->Sk_Effect = skeletonObject->AddComponent<engine::SkeletonAnimation>();
  box->Sk_Effect->Initialize(SkeletonModel);
  box->Tf_Start = box->Sk_Effect->FindPoint("Tf_Start");
  box->Tf_End = box->Sk_Effect->FindPoint("Tf_End");
  return root;
}

ENGINE_TEMPLATE(Effect_OpenGiftBox::TemplatePath, Effect_OpenGiftBox::Build);
