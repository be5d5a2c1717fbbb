#include "house/CaptureUI.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/ExternalManager.h"
#include "profile/RewardType.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FadeUpText.h"
#include "shell/FrequencyFunction.h"
#include "shell/Language.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/ResolutionController.h"
#include "story/MissionType.h"

namespace {

constexpr const char* kClickSound = "Sounds/click_common";

int ScreenWidth() { return engine::Screen::width; }
int ScreenHeight() { return engine::Screen::height; }
int Half(int pixels) { return static_cast<int>(std::lround(0.5 * pixels)); }

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

BackButtonManager* BackKeys() { return BackButtonManager::Instance(); }

void RemoveBackKey() {
  if (BackButtonManager* keys = BackKeys()) keys->Remove(1);
}

}  // namespace

const engine::HandlerTable& CaptureUI::Handlers() const {
  static const auto table = engine::MakeHandlers<CaptureUI>({
      {"Capture", &CaptureUI::Capture},
      {"SetScreen", &CaptureUI::SetScreen},
      {"SetLogo", &CaptureUI::SetLogo},
      {"Retry", &CaptureUI::Retry},
      {"Save", &CaptureUI::Save},
      {"Exit", &CaptureUI::Exit},
      {"ExitChapterClearMode", &CaptureUI::ExitChapterClearMode},
      {"Instagram", &CaptureUI::Instagram},
      {"Twitter", &CaptureUI::Twitter},
      {"Facebook", &CaptureUI::Facebook},
      {"SaveCallback", &CaptureUI::SaveCallback},
  });
  return table;
}

void CaptureUI::Awake() {
  // The full-screen preview sits in the bottom-right corner of the UI camera's view.
  if (Go_UIWaterMark_Fullscreen)
    Go_UIWaterMark_Fullscreen->transform()->SetLocalPosition(
        {ScreenWidth() * 0.5f, -ScreenHeight() * 0.5f, -10});
  if (Ps_EditImage) Ps_EditImage->transform()->SetLocalPosition({0, 160 * ResolutionController::Scale(), 0});
  SetActive(Go_Block, false);
}

void CaptureUI::Initialize(engine::Camera* target, bool isChapterShareMode, std::function<void()> dieCallback) {
  transform()->SetPosition({0, 0, -1000});
  TargetCam = engine::Ref<engine::Camera>(target);
  DieCallback = std::move(dieCallback);

  SetCaptureCamera(false);
  IsFullScreen = false;
  IsOnLogo = true;
  SetActive(Go_Black, true);
  SetMode(false);
  SetLocalizeWatermark();
  ShowWaterMarkPreviews();
  if (Ps_ShotEffect) Ps_ShotEffect->gameObject()->SetActive(false);
  SetActive(Go_ChapterClearUI, false);

  std::string backKey = "Exit";
  if (isChapterShareMode) {
    SetActive(Go_DefaultChaptureUI, false);
    backKey = "ExitChapterClearMode";
    ChapterShot();
  }
  if (BackButtonManager* keys = BackKeys()) keys->Add(this, backKey);
}

void CaptureUI::SetCaptureCamera(bool capture_moment) {
  engine::Camera* target = TargetCam.get();
  if (!target || !CaptureCamera) return;
  CaptureCamera->gameObject()->SetActive(true);
  // Under the photo UI, but on the house camera's view.
  engine::Transform* tf = CaptureCamera->transform();
  tf->SetPosition(target->transform()->position());
  tf->SetRotation(target->transform()->rotation());
  tf->SetLocalScale(1);
  CaptureCamera->SetOrthographicSize(target->orthographicSize());
  CaptureCamera->SetBackgroundColor(target->backgroundColor());
  CaptureCamera->SetCullingMask(capture_moment ? CapturedLayer : WaitLayer);
}

void CaptureUI::SetLocalizeWatermark() {
  const int index = static_cast<int>(Localization::CurrentLanguage());
  if (index >= 0 && index < static_cast<int>(Localize_WaterMarks.size()) && Localize_WaterMarks[index])
    WaterMark = Localize_WaterMarks[index];
  for (engine::GameObject* preview : {Go_UIWaterMark_Fullscreen, Go_UIWaterMark_NotFull})
    if (preview)
      if (auto* sprite = preview->GetComponentInChildren<engine::ui::PackedSprite>(true)) sprite->SetTexture(WaterMark);
}

void CaptureUI::ShowWaterMarkPreviews() {
  SetActive(Go_UIWaterMark_Fullscreen, IsOnLogo && IsFullScreen);
  SetActive(Go_UIWaterMark_NotFull, IsOnLogo && !IsFullScreen);
}

void CaptureUI::SetScreen() {
  FrequencyFunction::OneShotAudio(kClickSound);
  IsFullScreen = !IsFullScreen;
  SetActive(Go_Black, !IsFullScreen);
  ShowWaterMarkPreviews();
}

void CaptureUI::SetLogo() {
  FrequencyFunction::OneShotAudio(kClickSound);
  IsOnLogo = !IsOnLogo;
  ShowWaterMarkPreviews();
}

void CaptureUI::SetMode(bool isEditMode) {
  SetActive(Go_CaptureUI, !isEditMode);
  if (CaptureCamera) CaptureCamera->gameObject()->SetActive(!isEditMode && TargetCam.get());
  SetActive(Go_EditUI, isEditMode);
  if (Ps_EditImage) Ps_EditImage->gameObject()->SetActive(isEditMode);
  if (!isEditMode) SetActive(Go_CaptureAlert, UserCV::IsReceiveValidCaptureReward());
}

void CaptureUI::ShutterSound() {
  if (engine::Application::platform == engine::RuntimePlatform::Android) {
    FrequencyFunction::OneShotAudio("Sounds/camera_Android");
  } else if (engine::Application::platform == engine::RuntimePlatform::IPhonePlayer) {
    FrequencyFunction::OneShotAudio("Sounds/camera_iOS");
  }
}

void CaptureUI::Capture() {
  if (IsEffecting) return;
  IsEffecting = true;
  ShutterSound();
  SetCaptureCamera(true);
  engine::Ref<CaptureUI> self(this);
  StartCoroutine(Flash([this] { Shot(); }, [self] {
    if (CaptureUI* ui = self.get()) ui->IsEffecting = false;
  }));
}

engine::Routine CaptureUI::Flash(std::function<void()> peak, std::function<void()> end) {
  engine::ui::PackedSprite* flash = Ps_ShotEffect;
  if (flash) {
    flash->gameObject()->SetActive(true);
    flash->SetColor(engine::Color(1, 1, 1, 0));
  }
  float elapsed = 0;
  while (elapsed < FlashRiseSeconds) {
    if (flash) flash->SetAlpha(elapsed / FlashRiseSeconds * FlashPeakAlpha);
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  if (flash) flash->SetAlpha(FlashPeakAlpha);
  peak();
  elapsed = 0;
  while (elapsed < FlashFallSeconds) {
    if (flash) flash->SetAlpha(FlashPeakAlpha - elapsed / FlashFallSeconds * FlashPeakAlpha);
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  if (flash) flash->gameObject()->SetActive(false);
  end();
}

void CaptureUI::Shot() {
  const int w = Half(IsFullScreen ? ScreenWidth() : ScreenHeight());
  const int h = Half(ScreenHeight());
  SetMode(true);
  if (Ps_EditImage) Ps_EditImage->SetSize(static_cast<float>(w), static_cast<float>(h));
  if (Ps_EditImageFrame) Ps_EditImageFrame->SetSize(static_cast<float>(w + 60), static_cast<float>(h + 120));
  SavedTexture = GetScreenShot(2 * w, 2 * h);
  if (Ps_EditImage) Ps_EditImage->SetTexture(SavedTexture);
  if (BackButtonManager* keys = BackKeys()) keys->Add(this, "Retry");

  if (UserCV::IsReceiveValidCaptureReward()) {
    SetActive(Go_CaptureAlert, false);
    // Stored now: the day counts as paid even if the popup is never taken.
    UserCV::GetCaptureReward();
    const int count = UserCV::CaptureRewardCount();
    const engine::Vec3 at{0, 0, transform()->position().z - 30};
    PopupAdministrator::CreatePopupReceiveReward(RewardType::Currency_Cash, count, at, nullptr);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(false, "jewel", static_cast<float>(count), "reward", "takePicture");
  }
  UserManager::AddDailyMissionCount(DailyMissionType::Screenshot, 1);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("take_picture");
}

std::shared_ptr<engine::Texture2D> CaptureUI::GetScreenShot(int width, int height) {
  engine::Texture2D shot(width, height, engine::TextureFormat::RGB24, false);
  if (CaptureCamera) {
    CaptureCamera->SetCullingMask(CapturedLayer);
    CaptureCamera->SetTargetSize(width, height);
    engine::RenderTexture target(width, height, 24);
    engine::Renderer::Render(*CaptureCamera, target);
    CaptureCamera->SetTargetSize(0, 0);
    shot.ReadPixels(target, {0, 0, width, height}, 0, 0);
    shot.Apply();
    target.Release();
  }
  auto photo = std::make_shared<engine::Texture2D>(ScaleTexture(shot, width, height));
  if (IsOnLogo && WaterMark) AddWatermark(*photo, *WaterMark);
  photo->Apply();
  return photo;
}

engine::Texture2D CaptureUI::ScaleTexture(const engine::Texture2D& source, int width, int height) {
  return source.Resampled(width, height);
}

void CaptureUI::AddWatermark(engine::Texture2D& photo, const engine::Texture2D& watermark) {
  const int offset = photo.width() - watermark.width();
  // Only where both images have pixels: a photo narrower than the watermark keeps its left part of
  // the watermark's right side, and rows above the watermark stay as shot.
  const int rows = std::min(photo.height(), watermark.height());
  for (int x = std::max(0, offset); x < photo.width(); ++x) {
    for (int y = 0; y < rows; ++y) {
      const engine::Color mark = watermark.GetPixel(x - offset, y);
      if (mark.a <= 0) continue;
      const engine::Color base = photo.GetPixel(x, y);
      photo.SetPixel(x, y, engine::Color::Lerp(base, mark, mark.a));
    }
  }
}

void CaptureUI::Retry() {
  SetCaptureCamera(false);
  SetMode(false);
  RemoveBackKey();
}

void CaptureUI::Save() {
  ExternalManager* bridge = ExternalManager::Instance();
  if (!bridge || !SavedTexture) return;
  bridge->SaveGallary(*SavedTexture, gameObject()->name(), "SaveCallback", Go_Block);
}

void CaptureUI::SaveCallback(const std::string& callbackType) {
  if (callbackType == "success") {
    if (BackButtonManager* keys = BackKeys()) keys->Clear();
    const engine::Vec3 at{0, 0, -1000};
    if (auto* text = engine::Resources::Instantiate<FadeUpText>(FadeUpText::RavirTemplatePath, at))
      text->Initialize(Localization::Get("UI_SavePhotoText"), 1, at, 150, engine::Color::White(), 1);
    Close();
    return;
  }
  SetActive(Go_Block, false);
}

void CaptureUI::Exit() {
  FrequencyFunction::OneShotAudio(kClickSound);
  RemoveBackKey();
  Close();
}

void CaptureUI::ChapterShot() {
  if (IsEffecting) return;
  IsEffecting = true;
  ShutterSound();
  SetCaptureCamera(true);
  StartCoroutine(Flash([this] { ShowChapterClear(); }, [this] { ChapterShotEnd(); }));
}

void CaptureUI::ShowChapterClear() {
  if (Go_ChapterClearUI) {
    Go_ChapterClearUI->SetActive(true);
    chapterClearScale_ = Go_ChapterClearUI->transform()->localScale();
    Go_ChapterClearUI->transform()->SetLocalScale(0);
  }
  SavedTexture = GetScreenShot(2 * Half(ScreenWidth()), 2 * Half(ScreenHeight()));
  if (Ps_ChapterClear) Ps_ChapterClear->SetTexture(SavedTexture);
}

void CaptureUI::ChapterShotEnd() {
  if (Go_ChapterClearUI) {
    engine::Transform* frame = Go_ChapterClearUI->transform();
    frame->SetLocalScale(chapterClearScale_);
    engine::Tweens::PunchScale(frame, {0.1f, 0.1f, 0.1f}, 0.2f, 2, 1)->SetEase(engine::Ease::OutBack);
  }
  if (Go_Jane) {
    engine::Transform* jane = Go_Jane->transform();
    engine::Vec3 at = jane->localPosition();
    at.x = -0.7f * ScreenWidth();
    jane->SetLocalPosition(at);
    engine::Tweens::LocalMoveX(jane, -0.4f * ScreenWidth(), 1);
  }
  IsEffecting = false;
}

void CaptureUI::ExitChapterClearMode() {
  FrequencyFunction::OneShotAudio(kClickSound);
  RemoveBackKey();
  if (!Go_Jane) {
    Close();
    return;
  }
  engine::Ref<CaptureUI> self(this);
  engine::Tweens::LocalMoveX(Go_Jane->transform(), -0.7f * ScreenWidth(), 1)->OnComplete([self] {
    if (CaptureUI* ui = self.get()) ui->Close();
  });
}

void CaptureUI::Close() {
  // A second exit (a press during the character's slide) must not run the opener's clean-up twice.
  if (closed_) return;
  closed_ = true;
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetCaptureAlert();
  if (DieCallback) DieCallback();
  engine::Destroy(gameObject());
}
