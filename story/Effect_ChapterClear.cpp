/*
 * Plays a one-time celebration over the screen. Build makes a full-screen block and a skeleton,
 * and Play resets both and starts the Celebrate routine. That routine darkens the block, runs the
 * "on" animation and waits for IsDisappearStart, which the skeleton's event listener sets. It then
 * fades out and destroys the object.
 */
#include "story/Effect_ChapterClear.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "shell/AlphaRamp.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"

engine::GameObject* Effect_ChapterClear::Build() {
  auto* root = engine::GameObject::Create("Effect_ChapterClear");
  auto* effect = root->AddComponent<Effect_ChapterClear>();
  auto* back = engine::GameObject::Create("BackBlock", root->transform());
  back->transform()->SetLocalPosition({0, 0, 5});
  // No handler: the block only keeps taps from the screen under it.
  effect->BackBlock = back->AddComponent<engine::ui::Button>("white", engine::Vec2{4000, 4000});
  effect->BackBlock->SetColor(engine::Color::Clear());
  auto* skeleton = engine::GameObject::Create("Sk_Effect", root->transform());
  effect->Sk_Effect = skeleton->AddComponent<engine::SkeletonAnimation>();
  effect->Sk_Effect->Initialize(SkeletonModel);
  return root;
}

namespace {
ENGINE_TEMPLATE(Effect_ChapterClear::TemplatePath, Effect_ChapterClear::Build);
}  // namespace

void Effect_ChapterClear::SetBack(float alpha) {
  if (BackBlock) BackBlock->SetColor({0, 0, 0, alpha});
}

void Effect_ChapterClear::Play() {
  if (Sk_Effect) {
    // The listener is added once even if Play runs again, and its id is kept for OnDestroy. It
    // does not look at the event's name: any user event of the skeleton starts the fade-out.
    if (!listening_)
      eventListener_ = Sk_Effect->state().UserEvent.Add(
          [this](engine::TrackEntry&, const engine::SkeletonEvent&) { IsDisappearStart = true; });
    listening_ = true;
    Sk_Effect->state().SetAnimation(0, "off", false);
  }
  if (BackBlock) BackBlock->SetColor(engine::Color::Clear());
  // Cleared before the routine starts, or a signal left from an earlier run would end the wait at
  // once.
  IsDisappearStart = false;
  StartCoroutine(Celebrate());
}

void Effect_ChapterClear::SetLanguageSkin() {
  const Localization* localization = engine::FindObjectOfType<Localization>();
  if (!localization || !Sk_Effect) return;
  // Korean has its own lettering; both Chinese settings share the English one.
  switch (localization->currentLanguage()) {
    case Language::Korean: Sk_Effect->SetSkin("text_kor"); break;
    case Language::English:
    case Language::Chinese_S:
    case Language::Chinese_T: Sk_Effect->SetSkin("text_eng"); break;
  }
}

engine::Routine Effect_ChapterClear::Celebrate() {
  co_await AlphaRamp([this](float t) { SetBack(t * BackAlpha); }, FadeSeconds, true);
  SetLanguageSkin();
  FrequencyFunction::OneShotAudio("Sounds/fireworks");
  FrequencyFunction::OneShotAudio("Sounds/BGM/bgm_clear");
  // Sets the full 0.7 whatever value the ramp's last step passed.
  SetBack(BackAlpha);
  if (Sk_Effect) Sk_Effect->state().SetAnimation(0, "on", false);
  co_await engine::Until([this] { return IsDisappearStart; });
  co_await AlphaRamp([this](float t) { SetBack(t * BackAlpha); }, FadeSeconds, false);
  // Stays last, since the routine belongs to the object it destroys.
  engine::Destroy(gameObject());
}

void Effect_ChapterClear::OnDestroy() {
  // The listener holds a plain pointer to this effect, so it must not stay on a skeleton that is
  // still there.
  if (Sk_Effect && listening_) Sk_Effect->state().UserEvent.Remove(eventListener_);
}
