/*
 * Runs a scene change as one long coroutine behind an animated curtain. LoadingStart claims the
 * change from ResolutionController, resets the widgets and starts CurtainRoutine, which closes the
 * background, loads the scene, opens again and releases the claim. PlayBackground and the
 * skeleton's completion event meet in BackgroundAnimWait: one raises it, the other clears it.
 * Input is blocked from the closing animation to the end of the opening one, and inputBlocked_
 * remembers that for OnDestroy.
 */
#include "shell/GameLoadingManager.h"

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UIInput.h"
#include "house/TopInfoBar.h"
#include "pets/PetAnimation.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "shell/BGMManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shell/Utilities.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/TycoonGameStartInformationUI.h"

engine::Ref<GameLoadingManager> GameLoadingManager::cache_;

GameLoadingManager* GameLoadingManager::Instance() { return engine::CachedInstance(cache_); }

GameLoadingManager* GameLoadingManager::Create(engine::Transform* root) {
  auto* object = engine::GameObject::Create("GameLoadingManager", root);
  auto* curtain = object->AddComponent<GameLoadingManager>();
  auto* loading = engine::GameObject::Create("Go_Loading", object->transform());
  curtain->Go_Loading = loading;
  engine::Transform* tf = loading->transform();
  auto* back = engine::GameObject::Create("Sk_LoadingBack", tf);
  // Lower z is nearer the camera: the background at 5 lies behind everything, then the bar's back
  // at -1, its fill at -2 and the percentage at -3.
  back->transform()->SetLocalPosition({0, 0, 5});
  curtain->Sk_LoadingBack = back->AddComponent<engine::SkeletonAnimation>();
  curtain->Sk_LoadingBack->Initialize("LoadingBack");
  auto* pet = engine::GameObject::Create("Tf_PetParent", tf);
  pet->transform()->SetLocalPosition({0, 60, -1});
  curtain->Tf_PetParent = pet->transform();
  auto* barBack = engine::GameObject::Create("Ps_LoadingBarBack", tf);
  barBack->transform()->SetLocalPosition({0, -220, -1});
  curtain->Ps_LoadingBarBack = barBack->AddComponent<engine::ui::PackedSprite>("loading_bar_back", engine::Vec2{620, 36});
  auto* bar = engine::GameObject::Create("PgBar_Loading", tf);
  bar->transform()->SetLocalPosition({0, -220, -2});
  curtain->PgBar_Loading = bar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{600, 24}, "loading_bar");
  curtain->Text_Loading = PopupTemplates::Text(tf, "Text_Loading", {0, -180, -2}, 30);
  curtain->Text_Precent = PopupTemplates::Text(tf, "Text_Precent", {0, -220, -3}, 24);
  curtain->Text_Tip = PopupTemplates::Text(tf, "Text_Tip", {0, -290, -2}, 26);
  // Hidden from the first frame: nothing changes scene yet.
  loading->SetActive(false);
  return curtain;
}

void GameLoadingManager::Start() {
  if (Sk_LoadingBack) {
    Sk_LoadingBack->SetTimeScale(BackgroundTimeScale);
    // The listener stays on the skeleton's event, so it reaches the curtain through a checked
    // reference.
    engine::Ref<GameLoadingManager> self(this);
    Sk_LoadingBack->state().Complete.Add([self](engine::TrackEntry& entry) {
      if (GameLoadingManager* curtain = self.get()) curtain->Complete(entry);
    });
  }
  // A change begun before this first frame keeps its curtain up.
  if (Go_Loading && !ResolutionController::IsSceneChanging()) Go_Loading->SetActive(false);
}

void GameLoadingManager::OnDestroy() {
  // A soft restart may drop the curtain half-way; the input must not stay blocked.
  if (inputBlocked_) engine::ui::UIInput::SetBlocked(false);
}

// Doesn't look at which animation ended, as PlayBackground runs one at a time and waits for it.
void GameLoadingManager::Complete(engine::TrackEntry&) { BackgroundAnimWait = false; }

void GameLoadingManager::SetAlpha(float alpha) {
  if (Text_Tip) Text_Tip->SetColor({0, 0, 0, alpha});
  if (Text_Precent) Text_Precent->SetColor({0, 0, 0, alpha});
  if (PgBar_Loading) PgBar_Loading->SetColor({1, 1, 1, alpha});
  if (Ps_LoadingBarBack) Ps_LoadingBarBack->SetColor({1, 1, 1, alpha});
  if (Text_Loading) Text_Loading->SetColor({1, 1, 1, alpha});
}

void GameLoadingManager::SetTip() {
  if (Text_Tip) Text_Tip->SetText(Localization::Get(engine::Format("UI_LoadingTip{0}", Utilities::RandomValue(0, TipCount))));
}

void GameLoadingManager::LoadingStart(int next_scene, float delay) {
  // A refused change returns before anything is touched, so the running curtain keeps its pet, tip
  // and progress.
  if (!ResolutionController::BeginSceneChange("LoadingStart(" + std::to_string(next_scene) + ")", this)) return;
  Go_Loading->SetActive(true);
  const engine::Camera* camera = engine::Camera::main();
  // Ten units in front of the current camera: one at z -1000 puts the curtain at -990, the same
  // depth used when there is no camera.
  Go_Loading->transform()->SetPosition({0, 0, camera ? camera->transform()->position().z + 10 : -990});
  // The curtain object is reused, so the pet of the previous change has to go before MakePet adds
  // another.
  if (Tf_PetParent && Tf_PetParent->childCount() > 0) engine::Destroy(Tf_PetParent->GetChild(0)->gameObject());
  MakePet();
  // The widgets stay invisible until the background has closed; CurtainRoutine then fades them in.
  SetAlpha(0);
  SetTip();
  if (PgBar_Loading) PgBar_Loading->SetValue(0);
  if (Text_Precent) Text_Precent->SetText("0%");
  if (Text_Loading) Text_Loading->SetText(engine::Format("{0}{1}", Localization::Get("UI_Loading"), "..."));
  StartCoroutine(CurtainRoutine(next_scene, delay));
}

void GameLoadingManager::MakePet() {
  // Left null when no pet can be made, which makes CurtainRoutine skip both scale tweens.
  MyPet = nullptr;
  if (!Tf_PetParent) return;
  // Pet models come from the factory's model builders, which every scene can use.
  PetAnimation* pet = QuillbitGenerator::GetInstantiatedPetAnimation(PetManager::MyPetRandomIndex(), true);
  if (!pet) {
    engine::Log::Info("GameLoadingManager : no pet model, the curtain shows no pet");
    return;
  }
  pet->SetSkin("normal");
  pet->SetModelLayer("UI");
  engine::Transform* tf = pet->transform();
  tf->SetParent(Tf_PetParent);
  tf->SetLocalPosition({0, 0, 0});
  tf->SetLocalRotation(engine::Quaternion::identity());
  // Starts flat at zero size; CurtainRoutine grows it once the background is closed.
  tf->SetLocalScale({0, 0, 1});
  if (Utilities::RandomValue(0, 2) == 1) pet->Flip(true);
  pet->Stand();
  MyPet = pet;
}

engine::Routine GameLoadingManager::PlayBackground(const char* animation, const char* sound) {
  // Raised before the animation starts, so that its completion can't be overwritten by this line
  // and leave the wait below hanging.
  BackgroundAnimWait = true;
  FrequencyFunction::OneShotAudio(sound);
  if (Sk_LoadingBack) Sk_LoadingBack->state().SetAnimation(0, animation, false);
  co_await engine::Until([this] { return !BackgroundAnimWait; });
}

engine::Routine GameLoadingManager::Fade(bool in) {
  const double start = engine::Time::time();
  for (double elapsed = 0; elapsed < FadeSeconds; elapsed = engine::Time::time() - start) {
    // The factor 2 is 1 / FadeSeconds, so 0.25 s gives alpha 0.5 either way. Changing FadeSeconds
    // means changing it too.
    SetAlpha(static_cast<float>(in ? elapsed * 2 : 1 - elapsed * 2));
    co_await engine::NextFrame();
  }
  // The loop ends without reaching the last value, so it is set exactly here.
  SetAlpha(in ? 1 : 0);
}

engine::Routine GameLoadingManager::CurtainRoutine(int next_scene, float delay) {
  const bool gameScene = IsGameScene(next_scene);
  // The delay passes before input is blocked, so the old scene stays usable during it.
  if (delay > 0) co_await engine::Seconds(delay);

  engine::ui::UIInput::SetBlocked(true);
  // Must change together with the block itself, since OnDestroy unblocks only when this is set.
  inputBlocked_ = true;
  if (Sk_LoadingBack) Sk_LoadingBack->skeleton().SetSkin(std::to_string(Utilities::RandomValue(0, 4)));
  co_await PlayBackground("0", "Sounds/loading_in");

  FrequencyFunction::OneShotAudio("Sounds/click_come");
  // Taller screens get a bigger pet: a ratio of 1.78 gives 330, 1.6 gives 280.
  const float size = ResolutionController::ScreenRatio() >= 1.75f ? 330.0f : 280.0f;
  // Not awaited: it runs beside the fade, and its 0.4 s fit within the fade's 0.5 s.
  if (MyPet) engine::Tweens::Scale(MyPet->transform(), engine::Vec3{size, size, 1}, PetScaleSeconds)->SetEase(engine::Ease::OutBack);
  co_await Fade(true);

  // From here the background has closed, so the old scene is tidied up out of sight, before the
  // load begins.
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  // On the way home the save goes up; its own rules decide whether it uploads, and nothing waits.
  if (!gameScene)
    if (BackendManager* backend = BackendManager::Instance()) backend->SaveData();
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Clear();

  auto load = engine::SceneManager::LoadSceneAsync(next_scene);
  while (!load->isDone()) {
    if (PgBar_Loading) PgBar_Loading->SetValue(load->progress());
    // A progress of 0.42 shows as "42%".
    if (Text_Precent) Text_Precent->SetText(std::to_string(Utilities::RoundToInt(load->progress() * 100)) + "%");
    co_await engine::NextFrame();
  }
  // The loop stops as soon as the load is done, perhaps without having shown its last progress, so
  // the full bar is written here.
  if (PgBar_Loading) PgBar_Loading->SetValue(1);
  if (Text_Precent) Text_Precent->SetText("100%");

  // Stays empty outside a chapter. The banner is created behind the curtain but played only after
  // opening, and the reference tests false if it was destroyed in between.
  engine::Ref<TycoonGameStartInformationUI> banner;
  if (gameScene) {
    engine::Application::targetFrameRate = 60;
    banner = PopupAdministrator::CreateTycoonGameStartInformation();
  } else {
    engine::Application::targetFrameRate = 30;
  }

  // The pet shrinks beside the fade, so it is gone before the background opens.
  if (MyPet) engine::Tweens::Scale(MyPet->transform(), engine::Vec3{0, 0, 1}, PetScaleSeconds)->SetEase(engine::Ease::InBack);
  co_await Fade(false);
  co_await PlayBackground("1", "Sounds/loading_out");

  engine::ui::UIInput::SetBlocked(false);
  inputBlocked_ = false;
  Go_Loading->SetActive(false);
  // Comes after the curtain is hidden and input is back; until this call ResolutionController
  // still counts the change as running.
  ResolutionController::EndSceneChange();

  if (banner) {
    banner->Play();
    StartChapterMusic();
  }
}

void GameLoadingManager::StartChapterMusic() {
  BGMManager* music = BGMManager::Instance();
  if (!music) return;
  // The old track stops first, then the opening sound plays, and the chapter track starts from
  // that sound's completion.
  music->Stop();
  const bool bonus = StaticSetting::IsEnterBonusMode;
  // The mode is read once and captured by value, so the opening sound and the later track agree
  // even if the setting changes meanwhile. If the sound can't be created, OneShotAudio runs this
  // callback at once and the track still starts.
  FrequencyFunction::OneShotAudio(bonus ? "Sounds/BGM/bgm_start_bonus" : "Sounds/BGM/bgm_start", [bonus] {
    // Looked up again because the music manager may be gone by the time the opening sound ends.
    BGMManager* player = BGMManager::Instance();
    if (!player) return;
    const char* track = Utilities::RandomValue(0, 2) == 0 ? "Sounds/BGM/bgm_chapter01" : "Sounds/BGM/bgm_chapter02";
    player->Play(track, 1, bonus ? TycoonCV::GameTypeOfFrenzyPitch() : 1.0f);
  });
}
