/*
 * Flies a star by playing a skeleton clip between two points. Build makes an inactive star, Move
 * poses it and starts both the clip and ScaleEndPoint, and Arrive calls the caller's callback.
 * IsMove links the two ways to arrive: the clip's event clears it, and the ramp's end calls Arrive
 * only if it is still set.
 */
#include "story/StarEffect.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/ScaleRamp.h"

engine::GameObject* StarEffect::Build() {
  auto* root = engine::GameObject::Create("StarEffect");
  root->SetLayer(engine::Layers::NameToLayer("UI"));
  root->AddComponent<engine::SkeletonAnimation>()->Initialize(SkeletonModel);
  root->AddComponent<StarEffect>()->Initialize();
  root->SetActive(false);
  return root;
}

namespace {
ENGINE_TEMPLATE(StarEffect::TemplatePath, StarEffect::Build);
}  // namespace

void StarEffect::Initialize() {
  // A set `sk` means the listener is already added, so a second call can't add another.
  if (sk) return;
  sk = GetComponent<engine::SkeletonAnimation>();
  if (!sk) return;
  if (!tf_endPoint) tf_endPoint = sk->FindPoint("tf_endPoint");
  // Whichever user event the clip raises counts as the arrival; a repeated one finds no callback
  // left.
  eventListener_ = sk->state().UserEvent.Add([this](engine::TrackEntry&, const engine::SkeletonEvent&) { Arrive(); });
}

void StarEffect::OnDestroy() {
  if (sk) sk->state().UserEvent.Remove(eventListener_);
}

void StarEffect::Move(engine::Vec3 start, engine::Vec3 end, float startScale, float endScale,
                      std::function<void()> arrive_callback) {
  // A refused call also drops its own callback uncalled.
  if (IsMove) return;
  IsMove = true;
  ArriveCallback = std::move(arrive_callback);
  // A pooled star waits inactive; a flight wakes it.
  gameObject()->SetActive(true);
  float length = 0;
  if (sk) {
    // The set-up pose puts the end marker back, so the flight's points are placed after it.
    sk->state().ClearTracks();
    sk->SetToSetupPose();
    sk->state().SetAnimation(0, MoveAnimation, false);
    length = sk->state().Duration(MoveAnimation);
  }
  transform()->SetPosition(start);
  if (tf_endPoint) tf_endPoint->SetPosition(end);
  StartCoroutine(ScaleEndPoint(length, startScale, endScale));
}

engine::Routine StarEffect::ScaleEndPoint(float length, float startScale, float endScale) {
  co_await ScaleRamp(tf_endPoint, length, startScale, endScale);
  // A clip that ended without its event still brought the star in.
  if (IsMove) Arrive();
  gameObject()->SetActive(false);
}

void StarEffect::Arrive() {
  IsMove = false;
  // The callback is moved out before it runs, so it runs once per flight.
  auto callback = std::move(ArriveCallback);
  ArriveCallback = nullptr;
  if (callback) callback();
}
