/*
 * Draws small scenes with app::ScreenFrame::Draw into a 320 x 180 image and checks single pixels
 * of the result. The fixture builds a fresh game and UI camera for each test, scaled so that
 * positions and sizes in units can be read as pixels. Each test places its sprites or text, draws,
 * and reads the image back, drawing again after a change to compare the two pictures.
 */
#include <gtest/gtest.h>

#include "app/ScreenFrame.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/UIInput.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Color;

struct ScreenFrameTest : ::testing::Test {
  // As a member, the game is built before the constructor's body runs, which creates the camera
  // object in it.
  test::GameHarness game{{.registerScenes = false}};
  engine::Texture2D image{320, 180};

  ScreenFrameTest() {
    auto* cameraObject = engine::GameObject::Create("UI Camera");
    cameraObject->SetTag(engine::Camera::kUICameraTag);
    cameraObject->transform()->SetPosition({0, 0, -100});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height, so 90 shows 180 units over the image's 180
    // pixels.
    camera->SetOrthographicSize(90);  // one unit a pixel at 320 x 180
    camera->SetBackgroundColor({0, 0, 0, 1});
  }
  // The camera stands at z -100, so a sprite with a larger z is farther away: one at 10 lies
  // behind one at 0.
  engine::ui::PackedSprite* Sprite(engine::Vec3 at, engine::Vec2 size, Color color) {
    auto* object = engine::GameObject::Create("Sprite");
    object->transform()->SetPosition(at);
    auto* sprite = object->AddComponent<engine::ui::PackedSprite>("", size);
    sprite->SetColor(color);
    return sprite;
  }
};

TEST_F(ScreenFrameTest, SpritesAreCardsWithRoundCornersButBackdropsStaySquare) {
  Sprite({0, 0, 10}, {400, 300}, {0, 1, 0, 1});  // a backdrop larger than the screen
  Sprite({0, 0, 0}, {100, 60}, {1, 0, 0, 1});    // pixels 110..209 x 60..119
  app::ScreenFrame::Draw(image);
  // Compares the three colour channels within 0.01 and leaves alpha out.
  const auto is = [&](int x, int y, Color c) {
    const Color p = image.GetPixel(x, y);
    return std::abs(p.r - c.r) < 0.01f && std::abs(p.g - c.g) < 0.01f && std::abs(p.b - c.b) < 0.01f;
  };
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  EXPECT_TRUE(is(0, 0, green));
  EXPECT_TRUE(is(319, 179, green));
  // Each corner of the card shows the backdrop; its edges and a point just inside a corner are filled.
  for (const auto& [x, y] : {std::pair{110, 60}, {209, 60}, {110, 119}, {209, 119}}) {
    EXPECT_TRUE(is(x, y, green)) << x << "," << y;
  }
  EXPECT_TRUE(is(110, 90, red));
  EXPECT_TRUE(is(160, 60, red));
  EXPECT_TRUE(is(113, 63, red));
  // One pixel left of the card, whose first column is 110, the backdrop must show.
  EXPECT_TRUE(is(109, 90, green));
}

TEST_F(ScreenFrameTest, WhiteTextOnAWhitePanelStillReads) {
  Sprite({0, 0, 10}, {400, 300}, {1, 1, 1, 1});
  auto* title = engine::GameObject::Create("Title");
  title->AddComponent<engine::TextMesh>("Hello")->SetFontSize(30);
  // Counts dark pixels in the 120 x 60 area around the centre, where the title stands.
  const auto dark = [](const engine::Texture2D& picture) {
    int count = 0;
    for (int y = 60; y < 120; ++y)
      for (int x = 100; x < 220; ++x)
        if (picture.GetPixel(x, y).r < 0.3f) ++count;
    return count;
  };
  app::ScreenFrame::Draw(image);
  EXPECT_GT(dark(image), 50);
  // A plain capture keeps the text's own look: white on white.
  engine::Renderer::RenderScreen(image);
  // The same scene without dark pixels shows that those counted above came from ScreenFrame and
  // not from the text or the panel.
  EXPECT_EQ(dark(image), 0);
}

TEST_F(ScreenFrameTest, TheInputBlockDimsTheWholeScreen) {
  Sprite({0, 0, 10}, {400, 300}, {1, 1, 1, 1});
  app::ScreenFrame::Draw(image);
  EXPECT_NEAR(image.GetPixel(5, 5).r, 1.0f, 0.01f);
  engine::ui::UIInput::SetBlocked(true);
  app::ScreenFrame::Draw(image);
  // The panel is white, so a dimmed channel equals the brightness factor itself, 1.0 times
  // kBlockedBrightness.
  EXPECT_NEAR(image.GetPixel(5, 5).r, app::ScreenFrame::kBlockedBrightness, 0.01f);
  EXPECT_NEAR(image.GetPixel(300, 170).b, app::ScreenFrame::kBlockedBrightness, 0.01f);
  EXPECT_NEAR(image.GetPixel(300, 170).a, 1.0f, 0.01f);
  engine::ui::UIInput::SetBlocked(false);
  app::ScreenFrame::Draw(image);
  EXPECT_NEAR(image.GetPixel(5, 5).r, 1.0f, 0.01f);
}

}  // namespace
