/*
 * Shows one reward as a skeleton icon with a count under it, and animates it through a row and out
 * of it. Build makes the object and Initialize gives it a type, an amount and the x that Move and
 * Cancel both end at. LastFlying finishes its life: it detaches the object, plays "move" and
 * destroys it from the skeleton's completion event. Skeleton and texts are optional, so methods
 * check them before use.
 */
#include "shell/EffectListObject.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "profile/UserCV.h"
#include "shell/FrequencyFunction.h"

void EffectListObject::Awake() {
  if (!Sk_Target) Sk_Target = GetComponent<engine::SkeletonAnimation>();
  if (!Tf_End && Sk_Target) Tf_End = Sk_Target->FindPoint("Tf_End");
}

void EffectListObject::Initialize(RewardType type, int amount, bool isInfinityEnergy, float endXPos) {
  MyType = type;
  EndXPos = endXPos;
  if (amount <= 0 || isInfinityEnergy) {
    if (Text_Count) Text_Count->gameObject()->SetActive(false);
    return;
  }
  if (!Text_Count) return;
  Text_Count->gameObject()->SetActive(true);
  Text_Count->SetText(std::to_string(amount));
  if (!Text_BonusCount) return;
  Text_BonusCount->SetText("+" + std::to_string(amount));
  const engine::Vec3 count = Text_Count->transform()->localPosition();
  // Both texts are centred on their positions, so half of each width plus a gap of 5 separates
  // them. With count.x 0 and widths 40 and 60 the bonus stands at 0 + 20 + 30 + 5 = 55. The texts
  // must be set before this line, as the widths depend on them.
  const float x = count.x + Text_Count->preferredWidth() / 2 + Text_BonusCount->preferredWidth() / 2 + 5;
  Text_BonusCount->transform()->SetLocalPosition({x, count.y, count.z - 5});
  // Placed now but kept hidden until OpenBonusCount.
  Text_BonusCount->gameObject()->SetActive(false);
}

void EffectListObject::SetSkin(RewardType type, int amount) {
  if (Sk_Target) Sk_Target->SetSkin(UserCV::RewardIconSkinName(type, amount));
}

void EffectListObject::SetAlpha(float a) {
  if (Sk_Target) Sk_Target->SetAlpha(a);
  if (Text_Count) Text_Count->SetAlpha(a);
  if (Text_BonusCount) Text_BonusCount->SetAlpha(a);
}

void EffectListObject::OpenBonusCount() {
  if (Text_BonusCount) Text_BonusCount->gameObject()->SetActive(true);
}

void EffectListObject::Move() {
  IsAnimation = true;
  // The tween can finish after this component is gone, so its callback goes through a checked
  // reference.
  engine::Ref<EffectListObject> self(this);
  engine::Tweens::LocalMoveX(transform(), EndXPos, MoveSeconds)->OnComplete([self] {
    if (self) self->IsAnimation = false;
  });
}

void EffectListObject::Cancel() {
  // The slide has to be killed first, or it would go on writing x after the snap below.
  engine::Tweens::Kill(transform());
  const engine::Vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({EndXPos, p.y, p.z});
  if (!Sk_Target) return;
  Sk_Target->state().ClearTracks();
  Sk_Target->SetToSetupPose();
  Sk_Target->state().SetAnimation(0, "idle", true);
}

void EffectListObject::LastFlying(bool isSound) {
  // The marker is placed in world space while still a child; the detaching below keeps world
  // positions, so it stays on the target.
  if (Tf_End) Tf_End->SetPosition(UserCV::RewardEffectTargetPosition(MyType));
  if (Sk_Target) {
    // Drops the listener of an earlier call, so that a repeated call doesn't leave two of them.
    Sk_Target->state().Complete.Remove(completeListener_);
    completeListener_ = Sk_Target->state().Complete.Add([this](engine::TrackEntry& entry) {
      // Completions of other animations, such as the looping "idle", must not destroy the object.
      if (entry.animationName() != "move") return;
      Sk_Target->state().Complete.Remove(completeListener_);
      completeListener_ = 0;
      engine::Destroy(gameObject());
    });
  }
  transform()->SetParent(nullptr, true);
  if (isSound) FrequencyFunction::OneShotAudio("Sounds/ui_in");
  if (Sk_Target)
    Sk_Target->state().SetAnimation(0, "move", false);
  else
    engine::Destroy(gameObject());  // nothing to fly with
}

void EffectListObject::OnDestroy() {
  // The listener holds a raw this, so it must not outlive the component.
  if (Sk_Target && completeListener_) Sk_Target->state().Complete.Remove(completeListener_);
}

engine::GameObject* EffectListObject::Build(RewardType type, bool withBonusCount) {
  auto* root = engine::GameObject::Create("EffectListObject_" + UserCV::RewardIconSkinName(type, 1));
  auto* skeleton = root->AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize(SkeletonModel);
  skeleton->SetSkin(UserCV::RewardIconSkinName(type, 1));
  skeleton->state().SetAnimation(0, "idle", true);
  auto* slot = root->AddComponent<EffectListObject>();
  slot->MyType = type;
  slot->Sk_Target = skeleton;
  slot->Tf_End = skeleton->FindPoint("Tf_End");
  // A model without the marker gets one at the root, so LastFlying still has a transform to place.
  if (!slot->Tf_End) slot->Tf_End = engine::GameObject::Create("Tf_End", root->transform())->transform();
  auto* count = engine::GameObject::Create("Text_Count", root->transform());
  count->transform()->SetLocalPosition({0, -70, -1});
  slot->Text_Count = count->AddComponent<engine::TextMesh>();
  slot->Text_Count->SetFontSize(30);
  slot->Text_Count->SetAlignment(engine::TextAlignment::Center);
  if (withBonusCount) {
    auto* bonus = engine::GameObject::Create("Text_BonusCount", root->transform());
    // Same height as the count and 5 nearer in z (-1 - 5 = -6), the offset Initialize also
    // applies.
    bonus->transform()->SetLocalPosition({0, -70, -6});
    slot->Text_BonusCount = bonus->AddComponent<engine::TextMesh>();
    slot->Text_BonusCount->SetFontSize(30);
    slot->Text_BonusCount->SetAlignment(engine::TextAlignment::Center);
  }
  return root;
}
