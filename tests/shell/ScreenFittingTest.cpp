/*
 * Checks how a device size becomes the game's own screen size, the scale factors taken from it,
 * and the size and place of the objects that use them. A test sets the size through Device, which
 * also measures the game's Screen, then builds an object with a fitting component and reads its
 * transform, either at once or after a game step. The screen sizes and the reference resolution
 * are static, so they are put back after each test. Expected values are mostly written as sums
 * against the 1280x720 reference, to show where they come from.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "shell/ObjectResolution.h"
#include "shell/ResolutionController.h"
#include "shell/ResolutionScale.h"
#include "shell/Screen.h"
#include "shell/UIScaler.h"
#include "tests/support/GameHarness.h"

namespace {

class ScreenFitting : public ::testing::Test {
 protected:
  void TearDown() override {
    // One test overwrites the reference, and the scales are computed against it, so it is restored
    // along with the screen sizes.
    ResolutionController::BaseRevision = ResolutionController::ReferenceResolution;
    engine::Screen::ResetForTests();
    Screen::Measure();
  }
  // The device screen, then the game's Screen measured from it.
  void Device(int w, int h) {
    // The size is set before the component is added, because the tests read the measured values
    // right after this call, without a game step.
    engine::Screen::width = w;
    engine::Screen::height = h;
    engine::GameObject::Create("Screen")->AddComponent<Screen>();
  }
  test::GameHarness game_;
};

TEST_F(ScreenFitting, ScreenKeepsAMarginOnNarrowScreens) {
  struct Case {
    int w, h, expectW, expectH;
  };
  // 2048x1536 has a ratio of 1.33 and keeps 95 %, cut to whole units: 1945.6 becomes 1945 and
  // 1459.2 becomes 1459. 1700x1000 is exactly 1.7 and already keeps its full size, so the margin
  // applies only below that ratio.
  for (const Case c : {Case{2048, 1536, 1945, 1459}, Case{2560, 1440, 2560, 1440}, Case{1700, 1000, 1700, 1000},
                       Case{1280, 720, 1280, 720}}) {
    Device(c.w, c.h);
    EXPECT_EQ(Screen::width, c.expectW) << c.w << "x" << c.h;
    EXPECT_EQ(Screen::height, c.expectH) << c.w << "x" << c.h;
  }
}

TEST_F(ScreenFitting, ScaleValuesAgainstTheReference) {
  Device(2560, 1440);
  EXPECT_FLOAT_EQ(ResolutionController::Scale(), 2.0f);
  EXPECT_FLOAT_EQ(ResolutionController::XScale(), 2.0f);
  EXPECT_FLOAT_EQ(ResolutionController::ScaleToRate(), 1.0f);
  // The two scales part here: Scale follows the height, 1080 / 720 = 1.5, while ScaleToRate
  // compares the aspect ratios, 2.222 / 1.778 = 1.25. The reverse rate is its inverse, 0.8.
  Device(2400, 1080);  // 20:9
  EXPECT_FLOAT_EQ(ResolutionController::Scale(), 1.5f);
  EXPECT_FLOAT_EQ(ResolutionController::ScaleToRate(), (2400.0f / 1080) / (1280.0f / 720));
  EXPECT_FLOAT_EQ(ResolutionController::ReverseScaleToRate(), (1280.0f / 720) / (2400.0f / 1080));

  // Left at (0, 0), the reference becomes the launch screen and every scale reads 1.
  ResolutionController::BaseRevision = {0, 0};
  // Adding the component is what fills in the reference, so it has to be zeroed before this line.
  // The screen is still 2400x1080 and is then compared with itself.
  engine::GameObject::Create("ResolutionController")->AddComponent<ResolutionController>();
  EXPECT_FLOAT_EQ(ResolutionController::Scale(), 1.0f);
  EXPECT_FLOAT_EQ(ResolutionController::XScale(), 1.0f);
  EXPECT_FLOAT_EQ(ResolutionController::ScaleToRate(), 1.0f);
}

TEST_F(ScreenFitting, ResolutionScaleRules) {
  struct Case {
    int w, h;
    bool background, xScale, pad, original;
    float x, y;
  };
  // 2048x1536 becomes 1945x1459: Scale 1459/720, XScale 1945/1280. 2560x1440: both 2.
  const float s = 1459.0f / 720, xs = 1945.0f / 1280;
  // The last two columns are the factors expected on x and y. On the narrow screen a background
  // takes each axis's own scale, about 1.52 and 2.03; a pad popup takes 85 % of Scale and a plain
  // panel 95 %. The original-size flag wins over the pad flag and gives the full scale. On the
  // wide screen a background gets 0.95 * 2 = 1.9, like a plain panel.
  const Case cases[] = {
      {2048, 1536, true, false, false, false, xs, s},           {2048, 1536, false, false, true, false, s * 0.85f, s * 0.85f},
      {2048, 1536, false, false, false, false, s * 0.95f, s * 0.95f}, {2048, 1536, false, false, true, true, s, s},
      {2560, 1440, false, false, false, false, 1.9f, 1.9f},      {2560, 1440, false, true, false, true, 2, 2},
      {2560, 1440, true, false, false, false, 1.9f, 1.9f},
  };
  for (const Case& c : cases) {
    Device(c.w, c.h);
    auto* object = engine::GameObject::Create("Panel");
    object->transform()->SetLocalScale({2, 1, 5});
    {
      engine::BuildScope build;  // fields are set before Awake, as a template does
      auto* fit = object->AddComponent<ResolutionScale>();
      fit->IsBackGround = c.background;
      fit->IsXScale = c.xScale;
      fit->IsPopup_ForPad = c.pad;
      fit->IsSetOriginalSize = c.original;
    }
    // The factor multiplies the scale the object already had, so x starts from 2 and y from 1. The
    // z scale is not multiplied but set to 1, whatever it was before.
    EXPECT_NEAR(object->transform()->localScale().x, 2 * c.x, 1e-4) << c.w;
    EXPECT_NEAR(object->transform()->localScale().y, c.y, 1e-4) << c.w;
    EXPECT_EQ(object->transform()->localScale().z, 1);
  }
}

TEST_F(ScreenFitting, ObjectResolutionAnchors) {
  Device(2560, 1440);  // Scale 2, half size 1280 x 720
  struct Case {
    StandardCoord coord;
    float x, y;
  };
  // Size (100, 50) and offset (10, 5): h = (100+20, 50+10) = (120, 60), c = (20, 10).
  const Case cases[] = {
      {StandardCoord::TopLeft, 120 - 1280, 720 - 60},   {StandardCoord::TopCenter, 20, 720 - 60},
      {StandardCoord::TopRight, 1280 - 120, 720 - 60},  {StandardCoord::MiddleLeft, 120 - 1280, 10},
      {StandardCoord::MiddleRight, 1280 - 120, 10},     {StandardCoord::MiddleCenter, 20, 10},
      {StandardCoord::BottomLeft, 120 - 1280, 60 - 720}, {StandardCoord::BottomRight, 1280 - 120, 60 - 720},
      {StandardCoord::BottomCenter, 20, 60 - 720},      {StandardCoord::None, 0, 0},
  };
  for (const Case& c : cases) {
    auto* object = engine::GameObject::Create("Anchored");
    object->transform()->SetPosition({5, 5, -300});
    auto* fit = object->AddComponent<ObjectResolution>();
    fit->standard_coord = c.coord;
    fit->objectLengthVector = {100, 50};
    fit->CorrectionVector = {10, 5};
    // The fields are filled in after AddComponent here, so the placing is left to the step; z has
    // to come through it unchanged.
    game_.Step();
    EXPECT_EQ(object->transform()->position(), engine::Vec3(c.x, c.y, -300)) << static_cast<int>(c.coord);
  }
}

TEST_F(ScreenFitting, UIScalerAnchorsAndKeepsEveryChild) {
  Device(1280, 720);
  auto* panel = engine::GameObject::Create("Panel");
  panel->transform()->SetPosition({0, 0, -10});
  auto* listed = engine::GameObject::Create("Listed", panel->transform());
  auto* unlisted = engine::GameObject::Create("Unlisted", panel->transform());
  listed->transform()->SetPosition({100, 100, -10});
  unlisted->transform()->SetPosition({-50, 20, -10});
  auto* scaler = panel->AddComponent<UIScaler>();
  scaler->ancorType = StandardCoord::TopRight;
  scaler->AnchorCorrection = {-30, -40, 0};
  // Only one of the two children is listed, to show that the other is treated the same way.
  scaler->Tf_Childs = {listed->transform()};
  game_.Step();

  EXPECT_EQ(panel->transform()->position(), engine::Vec3(640 - 30, 360 - 40, -10));
  EXPECT_EQ(listed->transform()->parent(), panel->transform());
  EXPECT_EQ(unlisted->transform()->parent(), panel->transform());
  // 1280/720 is above 1.7: only the lobby rate applies. The children were placed before the scale.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.85f);
  // The local offsets are plain world differences, -510 and -220, not divided by 0.85. Scaling
  // before the children were attached again would have given other numbers.
  EXPECT_EQ(listed->transform()->localPosition(), engine::Vec3(100 - 610, 100 - 320, 0));
  EXPECT_EQ(unlisted->transform()->localPosition(), engine::Vec3(-50 - 610, 20 - 320, 0));
}

TEST_F(ScreenFitting, UIScalerWithoutAnchorStillScales) {
  Device(1700, 1000);  // exactly 1.7: no margin, but the ratio step applies
  auto* panel = engine::GameObject::Create("Panel");
  panel->transform()->SetPosition({3, 4, 0});
  panel->AddComponent<UIScaler>();
  game_.Step();
  EXPECT_EQ(panel->transform()->position(), engine::Vec3(3, 4, 0));
  // 1.7 / 1.778 = 0.956, so the panel ends at about 0.813. Only x and y shrink; z stays 1.
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.85f * (1.7f / (1280.0f / 720)));
  EXPECT_FLOAT_EQ(panel->transform()->localScale().z, 1);
}

}  // namespace
