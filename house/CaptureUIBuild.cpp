// The photo screen's template: the photo camera, the square frame's mask, the two watermark previews,
// the shooting and review controls, the flash, the saving blocker, the chapter-clear frame with its
// character, and the four watermarks drawn here.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/CaptureUI.h"
#include "house/QuillbitGameManager.h"
#include "shell/Language.h"
#include "shell/PopupTemplates.h"

namespace {

constexpr int kWaterMarkWidth = 220;
constexpr int kWaterMarkHeight = 72;

engine::ui::PackedSprite* Sprite(engine::Transform* parent, std::string name, std::string sprite, engine::Vec3 local,
                                 engine::Vec2 size, engine::Color color = engine::Color::White()) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  auto* result = object->AddComponent<engine::ui::PackedSprite>(std::move(sprite), size);
  result->SetColor(color);
  return result;
}

engine::GameObject* Group(engine::Transform* parent, std::string name, engine::Vec3 local = {}) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  return object;
}

// A preview's sprite hangs from its object's point by its bottom-right corner.
engine::GameObject* WaterMarkPreview(engine::Transform* parent, std::string name, engine::Vec3 corner) {
  engine::GameObject* preview = Group(parent, std::move(name), corner);
  Sprite(preview->transform(), "Ps_WaterMark", "capture_watermark", {-kWaterMarkWidth * 0.5f, kWaterMarkHeight * 0.5f, 0},
         {static_cast<float>(kWaterMarkWidth), static_cast<float>(kWaterMarkHeight)});
  return preview;
}

engine::GameObject* BuildCaptureUI() {
  const float W = static_cast<float>(engine::Screen::width);
  const float H = static_cast<float>(engine::Screen::height);
  auto* root = engine::GameObject::Create("CaptureUI");
  auto* ui = root->AddComponent<CaptureUI>();
  engine::Transform* tf = root->transform();

  // Drawn before the house camera, off until photo mode aims.
  auto* cameraObject = Group(tf, "CaptureCamera");
  ui->CaptureCamera = cameraObject->AddComponent<engine::Camera>();
  ui->CaptureCamera->SetDepth(-1);
  cameraObject->SetActive(false);
  ui->WaitLayer = QuillbitGameManager::HouseLayers();
  ui->CapturedLayer = QuillbitGameManager::HouseLayers();

  ui->Go_DefaultChaptureUI = Group(tf, "Go_DefaultChaptureUI");
  engine::Transform* controls = ui->Go_DefaultChaptureUI->transform();

  // The square frame's mask: the two bands beside the middle square of the screen.
  ui->Go_Black = Group(controls, "Go_Black", {0, 0, 10});
  const float band = std::max(1.0f, (W - H) * 0.5f);
  for (const float side : {-1.0f, 1.0f})
    Sprite(ui->Go_Black->transform(), side < 0 ? "Ps_BlackLeft" : "Ps_BlackRight", "capture_black",
           {side * (H * 0.5f + band * 0.5f), 0, 0}, {band, H}, {0, 0, 0, 0.6f});

  ui->Go_UIWaterMark_Fullscreen = WaterMarkPreview(controls, "Go_UIWaterMark_Fullscreen", {W * 0.5f, -H * 0.5f, -10});
  ui->Go_UIWaterMark_NotFull = WaterMarkPreview(controls, "Go_UIWaterMark_NotFull", {H * 0.5f, -H * 0.5f, -10});

  ui->Go_CaptureUI = Group(controls, "Go_CaptureUI", {0, 0, -20});
  engine::Transform* shooting = ui->Go_CaptureUI->transform();
  auto* shutter = PopupTemplates::Button(shooting, "Btn_Capture", {W * 0.5f - 110, 0, 0}, ui, "Capture", "btn_capture",
                                         {150, 150});
  ui->Go_CaptureAlert = Sprite(shutter->transform(), "Go_CaptureAlert", "icon_alert", {55, 55, -1}, {34, 34})->gameObject();
  PopupTemplates::Button(shooting, "Btn_Screen", {W * 0.5f - 110, -190, 0}, ui, "SetScreen", "btn_capture_frame", {110, 110});
  PopupTemplates::Button(shooting, "Btn_Logo", {W * 0.5f - 110, 190, 0}, ui, "SetLogo", "btn_capture_logo", {110, 110});
  PopupTemplates::Button(shooting, "Btn_Exit", {-W * 0.5f + 80, H * 0.5f - 80, 0}, ui, "Exit", "btn_close", {100, 100});

  ui->Go_EditUI = Group(controls, "Go_EditUI");
  engine::Transform* review = ui->Go_EditUI->transform();
  ui->Ps_EditImageFrame = Sprite(review, "Ps_EditImageFrame", "capture_frame", {0, 130, 5}, {W * 0.5f + 60, H * 0.5f + 120});
  PopupTemplates::Button(review, "Btn_Retry", {-150, -H * 0.5f + 90, -20}, ui, "Retry", "btn_capture_retry", {240, 90});
  PopupTemplates::Button(review, "Btn_Save", {150, -H * 0.5f + 90, -20}, ui, "Save", "btn_capture_save", {240, 90});
  // Placed by the screen's own start.
  ui->Ps_EditImage = Sprite(controls, "Ps_EditImage", "capture_photo", {}, {W * 0.5f, H * 0.5f});

  ui->Go_ChapterClearUI = Group(tf, "Go_ChapterClearUI", {W * 0.1f, 0, -20});
  engine::Transform* chapter = ui->Go_ChapterClearUI->transform();
  Sprite(chapter, "Ps_ChapterClearFrame", "capture_chapter_clear", {0, 0, 5}, {W * 0.66f, H * 0.8f});
  ui->Ps_ChapterClear = Sprite(chapter, "Ps_ChapterClear", "capture_photo", {0, 20, 0}, {W * 0.56f, H * 0.56f});
  PopupTemplates::Button(chapter, "Btn_ChapterSave", {-130, -H * 0.4f + 10, -5}, ui, "Save", "btn_capture_save", {220, 80});
  PopupTemplates::Button(chapter, "Btn_ChapterExit", {130, -H * 0.4f + 10, -5}, ui, "ExitChapterClearMode", "btn_close",
                         {220, 80});
  ui->Go_Jane = Sprite(tf, "Go_Jane", "character_jane", {-0.7f * W, -0.1f * H, -25}, {300, 520})->gameObject();

  ui->Ps_ShotEffect = Sprite(tf, "Ps_ShotEffect", "capture_flash", {0, 0, -50}, {W * 2, H * 2}, {1, 1, 1, 0});

  // Swallows every touch while the picture is written.
  ui->Go_Block = Group(tf, "Go_Block", {0, 0, -60});
  ui->Go_Block->SetLayer(engine::Layers::UI);
  ui->Go_Block->AddComponent<engine::BoxCollider>()->SetSize({W * 2, H * 2, 0});
  Sprite(ui->Go_Block->transform(), "Ps_Block", "capture_block", {}, {W * 2, H * 2}, {0, 0, 0, 0.3f});

  for (const Language language : {Language::Korean, Language::English, Language::Chinese_S, Language::Chinese_T})
    ui->Localize_WaterMarks.push_back(CaptureUI::DrawWaterMark(language));
  ui->WaterMark = ui->Localize_WaterMarks[static_cast<int>(Language::English)];
  return root;
}

ENGINE_TEMPLATE(CaptureUI::TemplatePath, BuildCaptureUI);

// Inside a rounded rectangle of half-size (hx, hy) and corner radius r, centred on the origin.
bool InRoundedRect(float x, float y, float hx, float hy, float r) {
  const float dx = std::max(0.0f, std::fabs(x) - (hx - r));
  const float dy = std::max(0.0f, std::fabs(y) - (hy - r));
  if (std::fabs(x) > hx || std::fabs(y) > hy) return false;
  return dx * dx + dy * dy <= r * r;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float u = (x - cx) / rx, v = (y - cy) / ry;
  return u * u + v * v <= 1;
}

}  // namespace

// A light plate with a paw print and the house's roof line, in each language's own colour; the plate
// lets the photo show through, the marks nearly cover it.
std::shared_ptr<engine::Texture2D> CaptureUI::DrawWaterMark(Language language) {
  engine::Color ink{0.85f, 0.42f, 0.35f, 0.9f};
  switch (language) {
    case Language::Korean: ink = {0.25f, 0.45f, 0.80f, 0.9f}; break;
    case Language::English: ink = {0.85f, 0.42f, 0.35f, 0.9f}; break;
    case Language::Chinese_S: ink = {0.80f, 0.25f, 0.30f, 0.9f}; break;
    case Language::Chinese_T: ink = {0.30f, 0.60f, 0.40f, 0.9f}; break;
  }
  auto texture = std::make_shared<engine::Texture2D>(kWaterMarkWidth, kWaterMarkHeight, engine::TextureFormat::RGBA32);
  const float hx = kWaterMarkWidth * 0.5f, hy = kWaterMarkHeight * 0.5f;
  for (int y = 0; y < kWaterMarkHeight; ++y) {
    for (int x = 0; x < kWaterMarkWidth; ++x) {
      // Pixel centres, from the middle of the image.
      const float px = x + 0.5f - hx, py = y + 0.5f - hy;
      if (!InRoundedRect(px, py, hx - 2, hy - 2, 14)) continue;
      engine::Color color{1, 1, 1, 0.45f};
      // The paw on the left: a pad and four toes.
      const float pawX = -hx + 36, pawY = -4;
      bool paw = InEllipse(px, py, pawX, pawY, 13, 10);
      for (const auto& toe : {engine::Vec2{-14, 12}, engine::Vec2{-5, 19}, engine::Vec2{5, 19}, engine::Vec2{14, 12}})
        paw = paw || InEllipse(px, py, pawX + toe.x, pawY + toe.y, 5, 6);
      // A roof over three windows on the right, the house the photo was taken in.
      const float roofX = 34, base = -16;
      const float rise = 22 - std::fabs(px - roofX) * 0.55f;
      const bool roof = py > base + 16 && py < base + 16 + rise && py > base + 16 + rise - 6;
      const bool wall = std::fabs(px - roofX) < 32 && py > base && py < base + 16 && std::fmod(std::fabs(px - roofX), 16.0f) > 5;
      if (paw || roof || wall) color = ink;
      texture->SetPixel(x, y, color);
    }
  }
  return texture;
}
