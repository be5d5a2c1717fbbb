/*
 * Plays the opening clip and drives its captions, the skip by touch and the move to the next
 * scene. BuildScene makes the objects; Initialize has to follow it, as it hooks up the clip's
 * events and starts playback. From then on Event turns clip events into caption coroutines while
 * Update watches for a touch. The clip's completion and the skip fade both end in LoadNextScene,
 * where loaded_ lets just one of them through.
 */
#include "story/CartoonManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "platform/AnalyticsManager.h"
#include "shell/BGMManager.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "story/CartoonSkipBtn.h"
#include "story/SpriteColorSmoothChanger.h"

engine::Ref<CartoonManager> CartoonManager::cache_;

CartoonManager* CartoonManager::Instance() { return engine::CachedInstance(cache_); }

namespace {

constexpr engine::Color White(float alpha) { return {1, 1, 1, alpha}; }

}  // namespace

void CartoonManager::Initialize(engine::Color startColor, engine::Color endColor, int nextScene) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("sreenview_openingflim");
  NextScene = nextScene;
  // Update ignores touches while this is set. With no cover to fade it is cleared at once, or the
  // cartoon could not be skipped.
  IsWait = true;
  if (SceneColorChanger) {
    SceneColorChanger->Play(startColor, endColor, [self = engine::Ref<CartoonManager>(this)] {
      if (CartoonManager* cartoon = self.get()) cartoon->IsWait = false;
    });
  } else {
    IsWait = false;
  }
  if (BGMManager* music = BGMManager::Instance()) music->Play("Sounds/BGM/bgm_opening", 1, 1);
  // A second Initialize must not add the handlers again, or each clip event would start its
  // caption twice.
  if (Sk_Cartoon && !listening_) {
    listening_ = true;
    engine::Ref<CartoonManager> self(this);
    Sk_Cartoon->state().UserEvent.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
      if (CartoonManager* cartoon = self.get()) cartoon->Event(entry, e);
    });
    Sk_Cartoon->state().Complete.Add([self](engine::TrackEntry& entry) {
      if (CartoonManager* cartoon = self.get()) cartoon->Complete(entry);
    });
  }
  if (Text_Description) {
    Text_Description->SetText(Localization::Get("UI_MainStory0"));
    Text_Description->SetColor(White(0));
  }
  // The first text is already set and invisible, so it only fades in; the empty next text is not
  // read without a fade out.
  StartCaption(FirstCaptionSeconds, {}, false, true);
  // Started last, when the handlers are in place to hear the clip's first events.
  if (Sk_Cartoon) Sk_Cartoon->state().SetAnimation(0, ClipName, false);
}

// Keeps the handle so that Skip can stop the caption; finished ones stay in the list until then.
void CartoonManager::StartCaption(float changeTime, std::string next, bool fadeOut, bool fadeIn) {
  captions_.push_back(StartCoroutine(CaptionChange(changeTime, std::move(next), fadeOut, fadeIn)));
}

engine::Routine CartoonManager::CaptionChange(float changeTime, std::string next, bool fadeOut, bool fadeIn) {
  if (!Text_Description) co_return;
  const engine::Color noted = Text_Description->color();
  // A change with both fades splits its time: 1.6 s gives 0.8 s out and 0.8 s in.
  if (fadeOut && fadeIn) changeTime /= 2;
  if (fadeOut) {
    for (float elapsed = 0; elapsed < changeTime; elapsed += engine::Time::deltaTime()) {
      Text_Description->SetColor({noted.r, noted.g, noted.b, 1 - elapsed / changeTime});
      co_await engine::NextFrame();
    }
    // The text is swapped and made transparent with no frame between, so the new line does not
    // flash at the old line's last alpha.
    Text_Description->SetText(next);
    Text_Description->SetColor(White(0));
  }
  if (fadeIn) {
    for (float elapsed = 0; elapsed < changeTime; elapsed += engine::Time::deltaTime()) {
      Text_Description->SetColor(White(elapsed / changeTime));
      co_await engine::NextFrame();
    }
    // The loop ends before it writes full alpha, so the last value is set here.
    Text_Description->SetColor(White(1));
  }
}

// An event's name is the tail of its localization key: "3" shows UI_MainStory3, while "end" fades
// the last line out. Once a skip has begun events are dropped, since their captions would run on
// beneath the black fade.
void CartoonManager::Event(engine::TrackEntry&, const engine::SkeletonEvent& e) {
  if (IsNext) return;
  if (e.name == "end")
    StartCaption(EndCaptionSeconds, "", true, false);
  else
    StartCaption(CaptionChangeSeconds, Localization::Get("UI_MainStory" + e.name), true, true);
}

void CartoonManager::Complete(engine::TrackEntry&) { LoadNextScene(); }

void CartoonManager::Update() {
  if (IsWait || IsNext || ValidSkip) return;
  if (!engine::Input::GetMouseButtonDown(0)) return;
  // Skip refuses to run without this flag, so it is set before the call.
  ValidSkip = true;
  Skip();
}

void CartoonManager::Skip() {
  if (!ValidSkip || IsNext) return;
  IsNext = true;
  for (const engine::RoutineHandle& caption : captions_) StopCoroutine(caption);
  captions_.clear();
  StartCoroutine(EndFade());
}

// Lets Update take a touch again, but only before a skip has gone through: after that IsNext still
// blocks it.
void CartoonManager::DisableSkipBtnCallback() { ValidSkip = false; }

// Darkens the block with frame time, so 0.25 s in its alpha is about 0.25. Without a block the
// same time passes before the scene loads.
engine::Routine CartoonManager::EndFade() {
  for (float elapsed = 0; elapsed < SkipFadeSeconds; elapsed += engine::Time::deltaTime()) {
    if (Ps_Block) Ps_Block->SetColor({0, 0, 0, elapsed / SkipFadeSeconds});
    co_await engine::NextFrame();
  }
  if (Ps_Block) Ps_Block->SetColor({0, 0, 0, 1});
  LoadNextScene();
}

void CartoonManager::LoadNextScene() {
  // The clip may end while the skip fade runs: whichever ends first loads the scene.
  if (loaded_) return;
  loaded_ = true;
  if (ResolutionController* controller = ResolutionController::Instance()) controller->LoadScene(NextScene);
}

void CartoonManager::BuildScene() {
  auto* root = engine::GameObject::Create("CartoonManager");
  auto* cartoon = root->AddComponent<CartoonManager>();
  engine::Transform* tf = root->transform();
  auto* clip = engine::GameObject::Create("Sk_Cartoon", tf);
  cartoon->Sk_Cartoon = clip->AddComponent<engine::SkeletonAnimation>();
  cartoon->Sk_Cartoon->Initialize(SkeletonName);
  cartoon->Text_Description = PopupTemplates::Text(tf, "Text_Description", {0, -280, -10}, 34, {}, true);
  PopupTemplates::Boxed(cartoon->Text_Description, {1100, 100});
  cartoon->Text_Description->SetColor(White(0));
  auto* cover = engine::GameObject::Create("Ps_Cover", tf);
  cover->transform()->SetLocalPosition({0, 0, -20});
  auto* coverSprite = cover->AddComponent<engine::ui::PackedSprite>("white", engine::Vec2{1280, 720});
  cartoon->SceneColorChanger = cover->AddComponent<SpriteColorSmoothChanger>();
  cartoon->SceneColorChanger->Ps_Target = coverSprite;
  auto* block = engine::GameObject::Create("Ps_Block", tf);
  block->transform()->SetLocalPosition({0, 0, -30});
  cartoon->Ps_Block = block->AddComponent<engine::ui::PackedSprite>("black", engine::Vec2{1280, 720});
  // Transparent until EndFade raises the alpha; an opaque block would hide the cartoon from the
  // start.
  cartoon->Ps_Block->SetColor({0, 0, 0, 0});
  auto* hint = engine::GameObject::Create("skipBtn", tf);
  hint->transform()->SetLocalPosition({540, 300, -25});
  cartoon->skipBtn = hint->AddComponent<CartoonSkipBtn>();
  cartoon->skipBtn->image = hint->AddComponent<engine::ui::PackedSprite>("icon_skip", engine::Vec2{60, 60});
  cartoon->skipBtn->text = PopupTemplates::Text(hint->transform(), "Text_Skip", {-70, 0, -1}, 24, "UI_Skip");
}
