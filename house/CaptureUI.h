#pragma once
// Photo mode: a second camera copies the house camera, the shutter flashes, the shot is rendered
// off-screen at full-screen or square size with the watermark of the player's language in its
// bottom-right corner (unless turned off), and the picture waits for review: save it to the gallery,
// take another or leave. The first photo of a day pays jewels; every photo counts for the daily
// screenshot mission. In chapter share mode the shot is taken at once and framed with the
// chapter-clear picture and a character sliding in beside it.
//
// The opener blocks the house camera's touches, hides its screens and passes a callback that
// undoes this; closing runs it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class GameObject;
class Texture2D;
namespace ui {
class PackedSprite;
}
}  // namespace engine
enum class Language : int;

class CaptureUI : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/CaptureUI";
  // The flash rises to its peak, where the shot is taken, then fades out.
  static constexpr float FlashRiseSeconds = 0.1f;
  static constexpr float FlashFallSeconds = 0.2f;
  static constexpr float FlashPeakAlpha = 0.8f;

  bool IsOnLogo = true;
  bool IsFullScreen = false;
  bool IsEffecting = false;
  engine::GameObject* Go_Black = nullptr;
  engine::GameObject* Go_UIWaterMark_Fullscreen = nullptr;
  engine::GameObject* Go_UIWaterMark_NotFull = nullptr;
  // Korean, English, Chinese_S, Chinese_T.
  std::vector<std::shared_ptr<engine::Texture2D>> Localize_WaterMarks;
  std::shared_ptr<engine::Texture2D> WaterMark;
  engine::ui::PackedSprite* Ps_ShotEffect = nullptr;
  engine::GameObject* Go_CaptureUI = nullptr;
  engine::GameObject* Go_EditUI = nullptr;
  engine::ui::PackedSprite* Ps_EditImage = nullptr;
  engine::ui::PackedSprite* Ps_EditImageFrame = nullptr;
  int WaitLayer = 0;
  int CapturedLayer = 0;
  engine::Camera* CaptureCamera = nullptr;
  std::shared_ptr<engine::Texture2D> SavedTexture;
  engine::Ref<engine::Camera> TargetCam;
  std::function<void()> DieCallback;
  engine::GameObject* Go_Block = nullptr;
  engine::GameObject* Go_CaptureAlert = nullptr;
  engine::GameObject* Go_DefaultChaptureUI = nullptr;
  engine::GameObject* Go_ChapterClearUI = nullptr;
  engine::ui::PackedSprite* Ps_ChapterClear = nullptr;
  engine::GameObject* Go_Jane = nullptr;

  const engine::HandlerTable& Handlers() const override;
  void Awake() override;

  void Initialize(engine::Camera* target, bool isChapterShareMode, std::function<void()> dieCallback);

  // Buttons.
  void Capture();
  void SetScreen();
  void SetLogo();
  void Retry();
  void Save();
  void Exit();
  void ExitChapterClearMode();
  // Sharing is not offered.
  void Instagram() {}
  void Twitter() {}
  void Facebook() {}
  // The gallery's answer, by name: "success" or a failure text.
  void SaveCallback(const std::string& callbackType);

  // The photo camera on the house camera's view, drawing the shot's layers or the aiming ones.
  void SetCaptureCamera(bool capture_moment);
  void SetLocalizeWatermark();
  void SetMode(bool isEditMode);
  // The house as the photo camera sees it, width x height, resampled, with the watermark when on.
  std::shared_ptr<engine::Texture2D> GetScreenShot(int width, int height);
  static engine::Texture2D ScaleTexture(const engine::Texture2D& source, int width, int height);
  // Mixes the watermark into the photo's bottom-right corner by its alpha, where it has pixels.
  static void AddWatermark(engine::Texture2D& photo, const engine::Texture2D& watermark);
  // The watermark art of a language, drawn rather than shipped.
  static std::shared_ptr<engine::Texture2D> DrawWaterMark(Language language);

 private:
  void ShowWaterMarkPreviews();
  void ShutterSound();
  void Shot();
  void ChapterShot();
  void ShowChapterClear();
  void ChapterShotEnd();
  void Close();
  engine::Routine Flash(std::function<void()> peak, std::function<void()> end);

  engine::Vec3 chapterClearScale_{1, 1, 1};
  bool closed_ = false;
};
