#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UIInput.h"
#include "tests/support/GameHarness.h"

namespace {

// What the UI kit's widgets look like through the UI camera, read back as pixels.
TEST(UiRender, WidgetsDrawWhereTouchesFindThemNearerInFront) {
  test::GameHarness game({.registerScenes = false});
  auto* cameraObject = engine::GameObject::Create("UICamera");
  cameraObject->SetTag(engine::Camera::kUICameraTag);
  cameraObject->transform()->SetPosition({0, 0, -1500});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(360);
  camera->SetFarClipPlane(3000);
  camera->SetBackgroundColor(engine::Color::Black());

  auto* backdrop = engine::GameObject::Create("Backdrop")->AddComponent<engine::ui::PackedSprite>(
      "", engine::Vec2{1280, 720});
  backdrop->transform()->SetPosition({0, 0, -50});
  backdrop->SetColor({0, 0, 1, 1});
  auto* buttonObject = engine::GameObject::Create("Button");
  buttonObject->transform()->SetPosition({0, 0, -100});
  auto* button = buttonObject->AddComponent<engine::ui::Button>("", engine::Vec2{200, 100});
  button->SetColor({1, 0, 0, 1});
  auto* barObject = engine::GameObject::Create("Bar");
  barObject->transform()->SetPosition({0, 200, -200});
  auto* bar = barObject->AddComponent<engine::ui::ProgressBar>(engine::Vec2{200, 20}, "");
  bar->SetColor({0, 1, 0, 1});
  bar->SetValue(0.5f);

  const engine::Texture2D image = engine::Renderer::Capture(*camera, 1280, 720);
  EXPECT_EQ(image.GetPixel(550, 320), (engine::Color{1, 0, 0, 1}));  // the button, over the backdrop
  EXPECT_EQ(image.GetPixel(760, 360), (engine::Color{0, 0, 1, 1}));  // beside it
  EXPECT_EQ(image.GetPixel(560, 560), (engine::Color{0, 1, 0, 1}));  // the filled half of the bar
  EXPECT_EQ(image.GetPixel(720, 560), (engine::Color{0, 0, 1, 1}));  // its empty half
  EXPECT_EQ(engine::ui::UIInput::ButtonAt({550, 320}), button);

  button->Hide(true);
  const engine::Texture2D hidden = engine::Renderer::Capture(*camera, 1280, 720);
  EXPECT_EQ(hidden.GetPixel(550, 320), (engine::Color{0, 0, 1, 1}));

  // A runtime picture (a photo) is shown in place of the sprite's fill.
  auto photo = std::make_shared<engine::Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) photo->SetPixel(x, y, {1, 1, 0, 1});
  backdrop->SetTexture(photo);
  backdrop->SetColor(engine::Color::White());  // the sprite colour tints the picture
  const engine::Texture2D withPhoto = engine::Renderer::Capture(*camera, 1280, 720);
  EXPECT_EQ(withPhoto.GetPixel(760, 360), (engine::Color{1, 1, 0, 1}));
}

}  // namespace
