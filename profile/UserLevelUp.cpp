/*
 * Runs the level-up overlay from its opening animation to its own removal. Initialize fills the
 * labels, starts the skeleton animation and launches Run(true), which waits out half of it and
 * then fades the lower labels in. End starts the closing animation and Run(false), which releases
 * the camera and destroys the object. IsBlock and closing_ keep the two runs from overlapping,
 * while skeleton events drive the back light separately through Event.
 */
#include "profile/UserLevelUp.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "house/CameraManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"

void UserLevelUp::BlockCamera(bool block) {
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = block;
}

void UserLevelUp::Initialize(int ui_level) {
  FrequencyFunction::OneShotAudio("Sounds/user_levelup_test");
  BlockCamera(true);
  if (Sk_LevelUp) {
    // Drops an earlier listener first, so a repeated Initialize does not make every event fire
    // twice.
    Unsubscribe();
    eventListener_ = Sk_LevelUp->state().UserEvent.Add(
        [this](engine::TrackEntry& entry, const engine::SkeletonEvent& e) { Event(entry, e); });
  }
  if (Tf_BackLight) Tf_BackLight->SetLocalScale(0);
  const std::string counting = Localization::Get("CountingPet");
  if (Text_Level) Text_Level->SetText(std::to_string(ui_level));
  // For ui_level 5 the two lines are formatted with 4 and 5.
  if (Text_PastValidPetCount) Text_PastValidPetCount->SetText(engine::Format(counting, ui_level - 1));
  if (Text_NextValidPetCount) Text_NextValidPetCount->SetText(engine::Format(counting, ui_level));
  if (Text_GetReward) Text_GetReward->SetText("");
  // Set before Run starts, because Run takes its timing from the animation on track 0.
  if (Sk_LevelUp) Sk_LevelUp->state().SetAnimation(0, "ui_levelup", false);
  SetBottomLayerColor(0);
  StartCoroutine(Run(true));
}

void UserLevelUp::End() {
  // closing_ stays set for good, so a second End cannot start another closing run.
  if (IsBlock || closing_) return;
  closing_ = true;
  if (Sk_LevelUp) Sk_LevelUp->state().SetAnimation(0, "end", false);
  StartCoroutine(Run(false));
}

engine::Routine UserLevelUp::Run(bool opening) {
  IsBlock = true;
  const engine::TrackEntry* entry = Sk_LevelUp ? Sk_LevelUp->state().GetCurrent(0) : nullptr;
  // A 2 s animation gives 1 s of waiting, then 1 s of fading. Without a track entry half is 0: the
  // loop below is skipped, nothing is divided by zero, and the labels appear at once.
  const float half = (entry ? entry->animationEnd() : 0) * 0.5f;
  co_await engine::Seconds(half);
  if (opening) {
    const double start = engine::Time::time();
    for (double elapsed = 0; (elapsed = engine::Time::time() - start) < half; co_await engine::NextFrame())
      SetBottomLayerColor(static_cast<float>(elapsed / half));
    // The loop stops before its ratio reaches 1, so full opacity is set here.
    SetBottomLayerColor(1);
    IsBlock = false;
    co_return;
  }
  Unsubscribe();
  co_await engine::Seconds(0.1);
  BlockCamera(false);
  engine::Destroy(gameObject());
}

void UserLevelUp::SetBottomLayerColor(float a) {
  for (engine::TextMesh* text : EffectTexts)
    if (text) text->SetAlpha(a);
  for (engine::ui::PackedSprite* sprite : EffectSprites)
    if (sprite) sprite->SetAlpha(a);
  // Build leaves both effect lists empty, so on an overlay it made only these three labels fade.
  for (engine::TextMesh* text : {Text_PastValidPetCount, Text_NextValidPetCount, Text_GetReward})
    if (text) text->SetAlpha(a);
}

void UserLevelUp::Event(engine::TrackEntry& /*entry*/, const engine::SkeletonEvent& e) {
  if (!Tf_BackLight) return;
  // Any event other than "start" shrinks the light back to nothing.
  const engine::Vec3 to = e.name == "start" ? engine::Vec3{3, 3, 1} : engine::Vec3{0, 0, 0};
  engine::Tweens::Scale(Tf_BackLight, to, 0.2f)->SetEase(engine::Ease::Linear);
}

void UserLevelUp::Unsubscribe() {
  if (Sk_LevelUp && eventListener_) Sk_LevelUp->state().UserEvent.Remove(eventListener_);
  // Zero means no listener, which lets OnDestroy repeat the call after the closing run.
  eventListener_ = 0;
}

void UserLevelUp::OnDestroy() { Unsubscribe(); }

const engine::HandlerTable& UserLevelUp::Handlers() const {
  static const auto table = engine::MakeHandlers<UserLevelUp>({{"End", &UserLevelUp::End}});
  return table;
}

engine::GameObject* UserLevelUp::Build() {
  auto* root = engine::GameObject::Create("UserLevelUp");
  auto* overlay = root->AddComponent<UserLevelUp>();
  auto* skeleton = engine::GameObject::Create("Sk_LevelUp", root->transform());
  overlay->Sk_LevelUp = skeleton->AddComponent<engine::SkeletonAnimation>();
  overlay->Sk_LevelUp->Initialize(SkeletonModel);
  overlay->Tf_BackLight = engine::GameObject::Create("Tf_BackLight", root->transform())->transform();
  overlay->Tf_BackLight->SetLocalPosition({0, 0, 2});
  auto text = [&](const char* name, float y) {
    auto* object = engine::GameObject::Create(name, root->transform());
    object->transform()->SetLocalPosition({0, y, -1});
    auto* mesh = object->AddComponent<engine::TextMesh>();
    mesh->SetAlignment(engine::TextAlignment::Center);
    return mesh;
  };
  overlay->Text_Level = text("Text_Level", 60);
  overlay->Text_PastValidPetCount = text("Text_PastValidPetCount", -80);
  overlay->Text_NextValidPetCount = text("Text_NextValidPetCount", -120);
  overlay->Text_GetReward = text("Text_GetReward", -170);
  return root;
}
