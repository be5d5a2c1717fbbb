/*
 * Shows a pointing hand in one of two modes, with all its parts under one items object so that a
 * single switch hides them while the root stays active for updates and coroutines. Show resets the
 * state and starts a routine that prepares the backdrop and then places the hand. In blocking mode
 * a collider covers the screen and the hand's button ends the display through Touch, which runs
 * the callback. In the other mode Update hides everything at the first press anywhere, and the
 * callback is not run.
 */
#include "house/TycoonGameInduceEffect.h"

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

engine::GameObject* Child(engine::Transform* parent, const char* name, engine::Vec3 local) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(local);
  return object;
}

}  // namespace

// With a keeper the indicator lives as long as the keeper does; without one it is a root and has
// to be marked to survive scene loads itself.
TycoonGameInduceEffect* TycoonGameInduceEffect::Create(engine::Transform* keeper) {
  auto* root = engine::GameObject::Create("TycoonGameInduceEffect", keeper);
  root->transform()->SetPosition({0, 0, -1100});
  if (!keeper) engine::DontDestroyOnLoad(root);
  auto* effect = root->AddComponent<TycoonGameInduceEffect>();
  effect->Go_Items = Child(root->transform(), "Go_Items", {});
  // Local depths order the parts: backdrop 1, blocker 0.5, hand 0, button -1. The button has to
  // stay in front of the blocker, or the blocker would take its touches.
  auto* back = Child(effect->Go_Items->transform(), "FadeBack", {0, 0, 1});
  effect->FadeBack = back->AddComponent<engine::ui::SpriteRenderer>("fade_back", engine::Vec2{4000, 4000});
  // The blocker draws nothing; it is only a collider, and the dimming comes from the backdrop.
  effect->block = Child(effect->Go_Items->transform(), "block", {0, 0, 0.5f});
  effect->block->SetLayer(engine::Layers::UI);
  effect->block->AddComponent<engine::BoxCollider>()->SetSize({4000, 4000, 0});
  effect->Go_Indicator = Child(effect->Go_Items->transform(), "Go_Indicator", {0, 0, 0});
  effect->Go_Indicator->AddComponent<engine::ui::SpriteRenderer>("indicator_hand", engine::Vec2{90, 90});
  effect->Go_IndicatorBtn = Child(effect->Go_Indicator->transform(), "Go_IndicatorBtn", {0, 0, -1});
  effect->Go_IndicatorBtn->AddComponent<engine::ui::Button>("indicator_touch", engine::Vec2{120, 120})
      ->SetHandler(effect, "Touch");
  effect->Go_Items->SetActive(false);
  return effect;
}

// The key must equal the string given to SetHandler in Create.
const engine::HandlerTable& TycoonGameInduceEffect::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonGameInduceEffect>({{"Touch", &TycoonGameInduceEffect::Touch}});
  return table;
}

void TycoonGameInduceEffect::Start() {
  // The first indicator stays; one a later scene brings removes itself.
  const auto all = engine::FindObjectsOfType<TycoonGameInduceEffect>(true);
  if (!all.empty() && all.front() != this) {
    engine::Destroy(gameObject());
    return;
  }
  // Start switches the items off, so Show belongs after it.
  if (Go_Items) Go_Items->SetActive(false);
}

// The flag stays set after the items are hidden; later presses then merely switch them off again.
void TycoonGameInduceEffect::Update() {
  if (!DoCheckNotBlockMode || (block && block->activeSelf())) return;
  // The touch itself reaches whatever lies underneath.
  if (engine::Input::GetMouseButtonDown(0) && Go_Items) Go_Items->SetActive(false);
}

void TycoonGameInduceEffect::Show(engine::Vec3 indicatorPos, bool _forceBlock, std::function<void()> touchCallback,
                                  bool isAnimatedToBlackBack) {
  // An earlier fade may still be running and would otherwise bring up its hand at the old target.
  StopAllCoroutines();
  if (Go_Items) Go_Items->SetActive(true);
  DoCheckNotBlockMode = false;
  // This arms Touch again, which accepts one touch per Show.
  IsTouch = false;
  TouchCallback = std::move(touchCallback);
  if (block) block->SetActive(_forceBlock);
  if (Go_Indicator) Go_Indicator->SetActive(false);
  if (FadeBack) {
    FadeBack->gameObject()->SetActive(true);
    FadeBack->SetColor({0, 0, 0, 0});
  }
  StartCoroutine(ShowRoutine(indicatorPos, _forceBlock, isAnimatedToBlackBack));
}

// Without a blocker or without animation the routine never waits, so the hand comes up without a
// fade. With both, the hand appears only once the fade is over.
engine::Routine TycoonGameInduceEffect::ShowRoutine(engine::Vec3 indicatorPos, bool forceBlock, bool animatedBack) {
  if (!forceBlock) {
    if (FadeBack) FadeBack->gameObject()->SetActive(false);
    DoCheckNotBlockMode = true;
  } else if (!animatedBack) {
    if (FadeBack) FadeBack->SetColor({0, 0, 0, BackAlpha});
  } else {
    const double start = engine::Time::time();
    // Alpha grows linearly with elapsed time: after 0.1 s of 0.2 s it is 0.5 * 0.5 = 0.25.
    for (double elapsed = 0; (elapsed = engine::Time::time() - start) < BackFadeSeconds; co_await engine::NextFrame())
      if (FadeBack) FadeBack->SetColor({0, 0, 0, static_cast<float>(elapsed / BackFadeSeconds) * BackAlpha});
    // The loop ends without drawing its last value, so the full alpha is set here.
    if (FadeBack) FadeBack->SetColor({0, 0, 0, BackAlpha});
  }
  ShowHand(indicatorPos, forceBlock);
}

void TycoonGameInduceEffect::ShowHand(engine::Vec3 indicatorPos, bool forceBlock) {
  if (!Go_Indicator) return;
  Go_Indicator->SetActive(true);
  if (Go_IndicatorBtn) Go_IndicatorBtn->SetActive(forceBlock);
  const engine::Vec3 p = Go_Indicator->transform()->position();
  // Only x and y follow the target; the hand keeps its own z and with it its place in front of the
  // blocker.
  Go_Indicator->transform()->SetPosition({indicatorPos.x, indicatorPos.y, p.z});
}

void TycoonGameInduceEffect::Touch() {
  if (!Go_Indicator || !Go_Indicator->activeInHierarchy() || IsTouch) return;
  IsTouch = true;
  if (!block || !block->activeSelf()) return;
  // The items go off before the callback runs, so the callback finds the indicator already gone.
  if (Go_Items) Go_Items->SetActive(false);
  if (TouchCallback) TouchCallback();
}
