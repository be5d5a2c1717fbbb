#include "pets/PetAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "pets/PetSkinEquipsVisualsComponent.h"
#include "shell/FrequencyFunction.h"

namespace {

constexpr std::array<std::string_view, 12> kBlinkOff{"bark",    "catch_ready", "bite_00", "catch_success",
                                                     "lovely",  "play",        "scratch", "sleep",
                                                     "stretch", "stroke",      "press",   "wink"};
constexpr int kBodyTrack = 0;
constexpr int kBlinkTrack = 1;
constexpr float kBlinkGapMin = 0.15f;
constexpr float kBlinkGapMax = 3.0f;
// Kinds whose template carries extra effects (sparkles around the bigger animals).
constexpr std::array<int, 3> kSpecialEffectKinds{28, 31, 38};

}  // namespace

bool PetAnimation::IsBlinkOff(std::string_view anim_name) {
  return std::find(kBlinkOff.begin(), kBlinkOff.end(), anim_name) != kBlinkOff.end();
}

void PetAnimation::Awake() {
  MySkel = GetComponent<engine::SkeletonAnimation>();
  meshRenderer = GetComponent<engine::MeshRenderer>();
  visualTarget = GetComponent<PetSkinEquipsVisualsComponent>();
  if (!MySkel || listening_) return;
  engine::Ref<PetAnimation> self(this);
  barkListener_ = MySkel->state().UserEvent.Add([self](engine::TrackEntry&, const engine::SkeletonEvent& event) {
    PetAnimation* anim = self.get();
    if (!anim || !anim->IsInit || event.name != "bark") return;
    const std::string path = PetCV::PetSoundPath(anim->MyCategory);
    // The other animals have no voice: nothing is played for them.
    if (!path.empty()) FrequencyFunction::OneShotAudio(path, {}, 1);
  });
  listening_ = true;
}

void PetAnimation::OnDestroy() {
  if (MySkel && listening_) MySkel->state().UserEvent.Remove(barkListener_);
  listening_ = false;
}

void PetAnimation::Initialize(PETCATEGORY _catergory) {
  if (IsInit) return;
  MyCategory = _catergory;
  IsInit = true;
}

void PetAnimation::SetSkin(const std::string& skinName) {
  if (MySkel) MySkel->SetSkin(skinName);
}

void PetAnimation::Flip(bool isRight) {
  if (MySkel) MySkel->skeleton().scaleX = isRight ? -1.0f : 1.0f;
}

bool PetAnimation::IsFlipRight() const { return MySkel && MySkel->skeleton().scaleX > 0; }

void PetAnimation::SetAnimLayer(int level) {
  const float offset = std::sqrt(2.0f * static_cast<float>(level) * static_cast<float>(level)) / 2.0f;
  transform()->SetLocalPosition(offset > 0 ? engine::Vec3{0, 0, offset + 0.1f} : engine::Vec3{0, 0, 0});
}

void PetAnimation::PlayLoop(const char* anim_name) {
  SetAnimLayer(0);
  CheckEyeBlink(anim_name);
  if (MySkel) MySkel->state().SetAnimation(kBodyTrack, anim_name, true);
}

void PetAnimation::Stand() { PlayLoop("idle_stand"); }
void PetAnimation::Sit() { PlayLoop("idle_sit"); }
void PetAnimation::Walk() { PlayLoop("walk"); }
void PetAnimation::Run() { PlayLoop("run"); }
void PetAnimation::Eat() { PlayLoop("eat"); }
void PetAnimation::Sleep() { PlayLoop("sleep"); }

void PetAnimation::PlayCuteAnimation(Action callback) {
  if (IsCuteMotioning) return;
  SetAnimLayer(0);
  StopEyeBlink();
  // Set after the blink stop, which clears it with the routines it stops.
  IsCuteMotioning = true;
  if (!MySkel) return;
  MySkel->state().SetAnimation(kBodyTrack, "lovely", false);
  // The wait runs without a callback too: it is what ends the cute clip for the guard.
  StartCoroutine(CallbackWait(MySkel->state().Duration("lovely"), std::move(callback)));
}

void PetAnimation::SetAnimation(const std::string& anim_name, bool loop, Action callback) {
  CheckEyeBlink(anim_name);
  if (!MySkel) return;
  MySkel->state().SetAnimation(kBodyTrack, anim_name, loop);
  if (callback) StartCoroutine(CallbackWait(MySkel->state().Duration(anim_name), std::move(callback)));
}

void PetAnimation::SetAnimation(const std::string& anim_name, int repeatCount, Action callback) {
  CheckEyeBlink(anim_name);
  StartCoroutine(RepeatAnimation(anim_name, repeatCount, std::move(callback)));
}

engine::Routine PetAnimation::CallbackWait(float seconds, Action callback) {
  co_await engine::Seconds(seconds);
  IsCuteMotioning = false;
  if (callback) callback();
}

engine::Routine PetAnimation::RepeatAnimation(std::string anim_name, int repeatCount, Action callback) {
  for (int played = 0; played < repeatCount && MySkel; ++played) {
    MySkel->state().SetAnimation(kBodyTrack, anim_name, false);
    co_await engine::Seconds(MySkel->state().Duration(anim_name));
  }
  if (callback) callback();
}

void PetAnimation::ImmediatelyCancelAnimation(bool stopRoutines, Action callback) {
  if (!MySkel || !MySkel->state().GetCurrent(kBodyTrack)) return;
  MySkel->state().ClearTracks();
  MySkel->SetToSetupPose();
  // IsEyeblink keeps its value: the next blink-on clip does not restart blinking until a
  // blink-off clip has cleared it.
  if (stopRoutines) StopAnimationRoutines();
  if (callback) callback();
}

void PetAnimation::SmoothCancelAnimation(const std::string& next_animation, bool next_anim_loop) {
  if (!MySkel) return;
  engine::TrackEntry* current = MySkel->state().GetCurrent(kBodyTrack);
  if (!current) return;
  current->SetLoop(false);
  if (!next_animation.empty())
    MySkel->state().AddAnimation(kBodyTrack, next_animation, next_anim_loop, current->animationEnd());
}

void PetAnimation::EyeBlink() {
  if (IsEyeblink) return;
  IsEyeblink = true;
  StartCoroutine(Blink());
}

engine::Routine PetAnimation::Blink() {
  if (!MySkel) co_return;
  while (true) {
    MySkel->state().SetAnimation(kBlinkTrack, "eye_blink", false);
    co_await engine::Seconds(engine::Random::Range(kBlinkGapMin, kBlinkGapMax));
  }
}

void PetAnimation::StopEyeBlink() {
  IsEyeblink = false;
  StopAnimationRoutines();
  if (MySkel) MySkel->state().ClearTrack(kBlinkTrack);
}

void PetAnimation::CheckEyeBlink(std::string_view anim_name) {
  if (IsBlinkOff(anim_name))
    StopEyeBlink();
  else
    EyeBlink();
}

void PetAnimation::StopAnimationRoutines() {
  StopAllCoroutines();
  IsCuteMotioning = false;
}

void PetAnimation::Hide(bool state) {
  if (MySkel) MySkel->SetAlpha(state ? 0.0f : 1.0f);
  if (Go_SpecialEffects && !IsForceOffSpecialEffect) Go_SpecialEffects->SetActive(!state);
}

void PetAnimation::SetOffSpecialEffect() {
  if (!Go_SpecialEffects) return;
  IsForceOffSpecialEffect = true;
  Go_SpecialEffects->SetActive(false);
}

void PetAnimation::ConvertToRealScale(float scaleRatio) {
  if (!MySkel || MySkel->data().scale() <= 0) return;
  transform()->SetLocalScale(1.0f / MySkel->data().scale() * scaleRatio);
}

void PetAnimation::SetColor(engine::Color c) {
  if (MySkel) MySkel->SetColor(c);
}

void PetAnimation::TintBlack(engine::Color c) {
  if (meshRenderer) meshRenderer->material().SetColor("_Black", c);
}

void PetAnimation::SetModelLayer(const std::string& layer_name) {
  engine::Layers::SetLayerByName(gameObject(), layer_name);
}

void PetAnimation::SetTimeScale(float f) {
  if (MySkel) MySkel->SetTimeScale(f);
}

std::string PetAnimation::ModelName(int kind) { return engine::Format("Pet_{0:D2}", kind); }

engine::GameObject* PetAnimation::Build(int kind) {
  auto* root = engine::GameObject::Create(ModelName(kind));
  auto* skeleton = root->AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize(ModelName(kind));
  root->AddComponent<engine::MeshRenderer>();
  auto* visuals = root->AddComponent<PetSkinEquipsVisualsComponent>();
  visuals->skeletonAnimation = skeleton;
  visuals->templateSkinName = "normal";
  auto* anim = root->AddComponent<PetAnimation>();
  anim->Tf_wsahGameBubbleParent = skeleton->FindPoint("Tf_wsahGameBubbleParent");
  anim->Tf_headPoint = skeleton->FindPoint("Tf_headPoint");
  anim->Tf_headFront = skeleton->FindPoint("Tf_headFront");
  anim->Tf_Mouse = skeleton->FindPoint("Tf_Mouse");
  if (std::find(kSpecialEffectKinds.begin(), kSpecialEffectKinds.end(), kind) != kSpecialEffectKinds.end()) {
    anim->Go_SpecialEffects = engine::GameObject::Create("Go_SpecialEffects", root->transform());
    anim->Go_SpecialEffects->AddComponent<engine::ParticleSystem>();
  }
  return root;
}
