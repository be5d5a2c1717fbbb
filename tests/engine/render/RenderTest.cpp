#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/render/Drawable.h"
#include "engine/render/GlyphCache.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "tests/support/GameHarness.h"

namespace engine {
namespace {

// A filled rectangle, as the UI kit's sprites draw.
class Box : public Component, public Drawable {
 public:
  Box(Vec2 size, Color color, std::string label = {}) : size_(size), color_(color), label_(std::move(label)) {}
  Vec3 DrawPosition() const override { return transform()->position(); }
  Vec2 DrawSize() const override { return WorldSize(*transform(), size_); }
  Color DrawColor() const override { return color_; }
  bool DrawVisible() const override { return isActiveAndEnabled(); }
  int DrawLayer() const override { return gameObject()->layer(); }
  std::string DrawLabel() const override { return label_; }
  const Texture2D* DrawTexture() const override { return texture_.get(); }
  std::shared_ptr<Texture2D> texture_;

 private:
  Vec2 size_;
  Color color_;
  std::string label_;
};

Box* AddBox(const char* name, Vec3 position, Vec2 size, Color color, std::string label = {}) {
  auto* object = GameObject::Create(name);
  object->transform()->SetPosition(position);
  return object->AddComponent<Box>(size, color, std::move(label));
}

// Rendered at 320 x 180 pixels it sees 320 x 180 world units: world (x, y) is pixel (x + 160, y + 90).
Camera* SmallView() {
  auto* object = GameObject::Create("Main Camera");
  object->SetTag(Camera::kMainCameraTag);
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->SetOrthographicSize(90);
  camera->SetBackgroundColor({0, 0, 0, 1});
  return camera;
}

void ExpectPixel(const Texture2D& image, int x, int y, Color want) {
  const Color got = image.GetPixel(x, y);
  EXPECT_NEAR(got.r, want.r, 0.01f) << x << "," << y;
  EXPECT_NEAR(got.g, want.g, 0.01f) << x << "," << y;
  EXPECT_NEAR(got.b, want.b, 0.01f) << x << "," << y;
  EXPECT_NEAR(got.a, want.a, 0.01f) << x << "," << y;
}

// Pixels in [x0, x1) x [y0, y1) that differ from `background`.
int CountDiffering(const Texture2D& image, int x0, int y0, int x1, int y1, Color background) {
  const std::uint32_t bg = Texture2D::Pack(background);
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (image.data()[y * image.width() + x] != bg) ++count;
  return count;
}

TEST(RenderTest, AnEmptyViewIsItsBackgroundColour) {
  test::GameHarness harness({.registerScenes = false});
  Camera* camera = SmallView();
  camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1});
  const Texture2D image = Renderer::Capture(*camera, 64, 36);
  EXPECT_EQ(CountDiffering(image, 0, 0, 64, 36, camera->backgroundColor()), 0);
  ExpectPixel(image, 0, 0, camera->backgroundColor());
}

TEST(RenderTest, SceneToPngKeepsColoursOrderAndCulling) {
  test::GameHarness harness({.registerScenes = false});
  AddBox("Red", {-60, 0, 5}, {60, 60}, {1, 0, 0, 1});
  AddBox("Blue", {-30, 0, 2}, {60, 60}, {0, 0, 1, 1});      // nearer: in front where they overlap
  AddBox("Veil", {60, 0, 1}, {40, 40}, {1, 1, 1, 0.5f});    // half-transparent white over black
  AddBox("Behind", {60, 60, -20}, {20, 20}, {0, 1, 0, 1});  // behind the camera at z -10
  Box* hidden = AddBox("Hidden", {100, -60, 0}, {20, 20}, {0, 1, 0, 1});
  hidden->gameObject()->SetLayer(5);
  AddBox("Off", {-100, 60, 0}, {20, 20}, {0, 1, 0, 1})->SetEnabled(false);
  // Equal depth: the later object is in front.
  AddBox("First", {0, -60, 3}, {20, 20}, {1, 1, 0, 1});
  AddBox("Second", {10, -60, 3}, {20, 20}, {0, 1, 1, 1});

  Camera* camera = SmallView();
  camera->SetCullingMask(~Layers::Mask(5));
  RenderTexture target(320, 180, 24);
  Renderer::Render(*camera, target);
  Texture2D photo(320, 180, TextureFormat::RGB24);
  photo.ReadPixels(target, {0, 0, 320, 180}, 0, 0);
  photo.Apply();

  const auto decoded = Texture2D::DecodePNG(photo.EncodeToPNG());
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width(), 320);
  EXPECT_EQ(decoded->height(), 180);
  for (const Texture2D* image : {static_cast<const Texture2D*>(&photo), &*decoded}) {
    ExpectPixel(*image, 160 - 80, 90, {1, 0, 0, 1});     // red only
    ExpectPixel(*image, 160 - 45, 90, {0, 0, 1, 1});     // overlap: blue in front
    ExpectPixel(*image, 160 - 45, 90 + 35, {0, 0, 0, 1});  // above both
    ExpectPixel(*image, 160 + 60, 90, {0.5f, 0.5f, 0.5f, 1});
    ExpectPixel(*image, 160 + 60, 90 + 60, {0, 0, 0, 1});  // behind the camera
    ExpectPixel(*image, 160 + 100, 90 - 60, {0, 0, 0, 1});  // culled layer
    ExpectPixel(*image, 160 - 100, 90 + 60, {0, 0, 0, 1});  // disabled
    ExpectPixel(*image, 160 + 5, 90 - 60, {0, 1, 1, 1});
    ExpectPixel(*image, 160 - 8, 90 - 60, {1, 1, 0, 1});
    // Edges: a 60-wide box centred at -60 covers pixels 70..129.
    ExpectPixel(*image, 70, 70, {1, 0, 0, 1});
    ExpectPixel(*image, 69, 70, {0, 0, 0, 1});
  }
  // The top row of the file is the image's top.
  const Texture2D single = [] {
    Texture2D t(1, 2);
    t.SetPixel(0, 1, Color::White());
    return t;
  }();
  const auto flipped = Texture2D::DecodePNG(single.EncodeToPNG());
  ASSERT_TRUE(flipped);
  EXPECT_EQ(flipped->GetPixel(0, 1), Color::White());
  EXPECT_EQ(flipped->GetPixel(0, 0), Color::Clear());
  EXPECT_FALSE(Texture2D::DecodePNG({1, 2, 3}).has_value());
}

TEST(RenderTest, TranslucentFillsBlendEveryPixelAlike) {
  test::GameHarness harness({.registerScenes = false});
  AddBox("Under", {0, 0, 5}, {40, 10}, {1, 0, 0, 1});
  AddBox("Over", {0.5f, 0, 1}, {7, 4}, {0, 0, 1, 0.25f});  // 7 wide: whole groups and a remainder
  const Texture2D image = Renderer::Capture(*SmallView(), 320, 180);
  for (int y = 88; y < 92; ++y)
    for (int x = 157; x < 164; ++x) ExpectPixel(image, x, y, {0.75f, 0, 0.25f, 1});
  ExpectPixel(image, 156, 90, {1, 0, 0, 1});
  ExpectPixel(image, 164, 90, {1, 0, 0, 1});
  ExpectPixel(image, 160, 92, {1, 0, 0, 1});
}

TEST(RenderTest, HugeFarAndBrokenPlacementsAreSafe) {
  test::GameHarness harness({.registerScenes = false});
  AddBox("Huge", {0, 0, 9}, {1e30f, 1e30f}, {0, 0, 1, 1});
  AddBox("Broken", {std::nanf(""), 0, 1}, {10, 10}, {1, 0, 0, 1});
  AddBox("Infinite", {0, 0, 2}, {INFINITY, 10}, {1, 0, 0, 1});
  auto* far = GameObject::Create("FarText");
  far->transform()->SetPosition({1e12f, 0, 0});
  far->AddComponent<TextMesh>("far away");
  auto* giant = GameObject::Create("GiantText");
  giant->transform()->SetPosition({0, 0, 0});
  giant->AddComponent<TextMesh>("<size=1e9>G</size>");
  const Texture2D image = Renderer::Capture(*SmallView(), 32, 18);
  ExpectPixel(image, 0, 0, {0, 0, 1, 1});  // the huge box covers everything, nothing else broke
  Texture2D clamped(0, 100000);
  EXPECT_EQ(clamped.width(), 1);
  EXPECT_EQ(clamped.height(), Texture2D::kMaxSize);
}

TEST(RenderTest, SpritesCarryTheirNameAndTextsUseARealFont) {
  test::GameHarness harness({.registerScenes = false});
  AddBox("Plain", {-100, 40, 0}, {80, 40}, {1, 1, 1, 1});
  AddBox("Named", {0, 40, 0}, {80, 40}, {1, 1, 1, 1}, "Cake");
  auto* title = GameObject::Create("Title");
  title->transform()->SetPosition({0, -40, 0});
  auto* text = title->AddComponent<TextMesh>("<color=#FF0000>HI</color> there");
  text->SetFontSize(30);
  text->SetAlignment(TextAlignment::Left);

  Camera* camera = SmallView();
  const Texture2D image = Renderer::Capture(*camera, 320, 180);
  const Color white = Color::White();
  EXPECT_EQ(CountDiffering(image, 20, 110, 100, 150, white), 0);  // plain box: all fill
  EXPECT_GT(CountDiffering(image, 120, 110, 200, 150, white), 20);  // the label is written on the fill
  EXPECT_EQ(CountDiffering(image, 0, 150, 320, 180, Color::Black()), 0);

  // The text starts at its anchor (left alignment) and sits on its line around y = -40.
  const Color black = Color::Black();
  EXPECT_EQ(CountDiffering(image, 0, 0, 158, 70, black), 0);
  EXPECT_GT(CountDiffering(image, 160, 35, 320, 70, black), 100);
  int red = 0, whiteish = 0;
  for (int y = 35; y < 70; ++y)
    for (int x = 160; x < 320; ++x) {
      const Color c = image.GetPixel(x, y);
      if (c.r > 0.9f && c.g < 0.1f) ++red;
      if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++whiteish;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(whiteish, 20);

  // Rendering again rasterises nothing new.
  const std::size_t glyphs = GlyphCache::Shared().size();
  Renderer::Capture(*camera, 320, 180);
  EXPECT_EQ(GlyphCache::Shared().size(), glyphs);

  // An outlined font draws a dark rim around white glyphs, seen over a grey fill.
  const auto rimPixels = [&](std::string_view font) {
    text->SetFont(font);
    text->SetColor(Color::White());
    camera->SetBackgroundColor({0.5f, 0.5f, 0.5f, 1});
    const Texture2D grey = Renderer::Capture(*camera, 320, 180);
    int dark = 0;
    for (int y = 35; y < 70; ++y)
      for (int x = 160; x < 320; ++x)
        if (grey.GetPixel(x, y).r < 0.1f) ++dark;
    return dark;
  };
  text->SetText("there");
  EXPECT_EQ(rimPixels("Souses"), 0);
  EXPECT_GT(rimPixels("Souses_Outline"), 30);
}

TEST(RenderTest, ARuntimeTextureIsStretchedOverItsRectangleAndTinted) {
  test::GameHarness harness({.registerScenes = false});
  auto photo = std::make_shared<Texture2D>(2, 2, TextureFormat::RGB24);
  photo->SetPixel(0, 0, {1, 0, 0, 1});
  photo->SetPixel(1, 0, {0, 1, 0, 1});
  photo->SetPixel(0, 1, {0, 0, 1, 1});
  photo->SetPixel(1, 1, {1, 1, 1, 1});
  Box* shown = AddBox("Photo", {0, 0, 0}, {100, 60}, {1, 1, 1, 1}, "Photo");
  shown->texture_ = photo;
  Box* tinted = AddBox("Tinted", {-120, 0, 0}, {20, 20}, {0.5f, 1, 1, 1});
  tinted->texture_ = photo;
  const Texture2D image = Renderer::Capture(*SmallView(), 320, 180);
  // Quadrants of the 100 x 60 rectangle centred on pixel (160, 90); no label over a texture.
  ExpectPixel(image, 120, 70, {1, 0, 0, 1});
  ExpectPixel(image, 200, 70, {0, 1, 0, 1});
  ExpectPixel(image, 120, 110, {0, 0, 1, 1});
  ExpectPixel(image, 200, 110, {1, 1, 1, 1});
  ExpectPixel(image, 160 - 1, 90 + 1, {0, 0, 1, 1});
  ExpectPixel(image, 160 - 120 + 5, 90 + 5, {0.5f, 1, 1, 1});  // white texel times the tint
  ExpectPixel(image, 160 - 120 - 5, 90 - 5, {0.5f, 0, 0, 1});
}

TEST(RenderTest, TheScreenLaysTheUICameraOverTheMainOne) {
  test::GameHarness harness({.registerScenes = false});
  Texture2D screen(320, 180);
  Renderer::RenderScreen(screen);
  ExpectPixel(screen, 10, 10, {0, 0, 0, 1});  // no cameras

  Camera* main = SmallView();
  main->SetCullingMask(~Layers::Mask(Layers::UI));
  main->SetBackgroundColor({0, 1, 0, 1});
  auto* uiObject = GameObject::Create("UI Camera");
  uiObject->transform()->SetPosition({0, 0, -1500});
  auto* ui = uiObject->AddComponent<Camera>();
  ui->SetOrthographicSize(90);
  ui->SetFarClipPlane(3000);
  ui->SetCullingMask(Layers::Mask(Layers::UI));
  ui->SetDepth(1);
  AddBox("World", {-50, 0, 0}, {40, 40}, {1, 0, 0, 1});
  Box* button = AddBox("Button", {-40, 0, 0}, {40, 40}, {0, 0, 1, 1});
  button->gameObject()->SetLayer(Layers::UI);

  Renderer::RenderScreen(screen);
  ExpectPixel(screen, 160 - 65, 90, {1, 0, 0, 1});
  ExpectPixel(screen, 160 - 45, 90, {0, 0, 1, 1});  // the UI draws over the world
  ExpectPixel(screen, 10, 10, {0, 1, 0, 1});        // the main camera's background shows through
}

TEST(RenderTest, UiKitSpritesAndTextsDrawTogether) {
  test::GameHarness harness({.registerScenes = false});
  auto* buttonObject = GameObject::Create("Btn_Ok");
  buttonObject->transform()->SetPosition({0, 0, 0});
  auto* sprite = buttonObject->AddComponent<ui::PackedSprite>("btn_ok", Vec2{100, 40});
  sprite->SetColor({0, 0, 1, 1});
  auto* label = GameObject::Create("Text_Ok", buttonObject->transform());
  label->transform()->SetLocalPosition({0, 0, -1});  // in front of its button
  label->AddComponent<TextMesh>("OK")->SetFontSize(30);

  Camera* camera = SmallView();
  Texture2D image = Renderer::Capture(*camera, 320, 180);
  ExpectPixel(image, 160 - 48, 90 + 18, {0, 0, 1, 1});
  int white = 0;
  for (int y = 72; y < 108; ++y)
    for (int x = 112; x < 208; ++x)
      if (image.GetPixel(x, y) == Color::White()) ++white;
  EXPECT_GT(white, 50);  // the text's glyphs over the fill

  sprite->Hide(true);
  image = Renderer::Capture(*camera, 320, 180);
  ExpectPixel(image, 160 - 48, 90 + 18, {0, 0, 0, 1});
}

TEST(RenderTest, HarnessReadsTextsAndSavesWhatTheMainCameraSees) {
  test::GameHarness harness({.registerScenes = false});
  SmallView()->SetBackgroundColor({0, 1, 0, 1});
  auto* popup = GameObject::Create("Popup_Store");
  auto* title = GameObject::Create("Text_Title", popup->transform());
  title->AddComponent<TextMesh>("<color=#FFCC00>x{0}</color>");
  EXPECT_EQ(harness.Text("Popup_Store/Text_Title"), "<color=#FFCC00>x{0}</color>");
  EXPECT_EQ(harness.Text("Popup_Store"), "<color=#FFCC00>x{0}</color>");  // found below
  EXPECT_EQ(harness.Text("Nowhere"), std::nullopt);

  const auto path = std::filesystem::temp_directory_path() / "quillbit_render_test_main.png";
  ASSERT_TRUE(harness.SaveMainCameraPng(path, 64, 36));
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  const auto image = Texture2D::DecodePNG(bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 64);
  EXPECT_EQ(image->GetPixel(0, 0), Color(0, 1, 0, 1));
}

TEST(TextureTest, PixelsClampAndBilinearSamplingBlendsNeighbours) {
  Texture2D texture(2, 2);
  texture.SetPixel(0, 0, {0, 0, 0, 1});
  texture.SetPixel(1, 0, {1, 0, 0, 1});
  texture.SetPixel(0, 1, {0, 1, 0, 1});
  texture.SetPixel(1, 1, {1, 1, 1, 0});
  texture.SetPixel(5, 5, {1, 1, 1, 1});  // outside: ignored
  EXPECT_EQ(texture.GetPixel(1, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(texture.GetPixel(-3, 9), Color(0, 1, 0, 1));  // clamped to (0, 1)
  // Texel centres are exact; the middle is the mean of all four; beyond the edge clamps.
  const Color centre = texture.GetPixelBilinear(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(centre.r, 0.5f);
  EXPECT_FLOAT_EQ(centre.g, 0.5f);
  EXPECT_FLOAT_EQ(centre.b, 0.25f);
  EXPECT_FLOAT_EQ(centre.a, 0.75f);
  EXPECT_EQ(texture.GetPixelBilinear(0.25f, 0.25f), Color(0, 0, 0, 1));
  EXPECT_EQ(texture.GetPixelBilinear(-1.0f, 2.0f), Color(0, 1, 0, 1));
  const Color quarter = texture.GetPixelBilinear(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(quarter.r, 0.5f);
  EXPECT_FLOAT_EQ(quarter.g, 0.0f);

  Texture2D rgb(2, 1, TextureFormat::RGB24, true);
  EXPECT_TRUE(rgb.mipChain());
  rgb.SetPixel(0, 0, {0.2f, 0.4f, 0.6f, 0.1f});
  EXPECT_EQ(rgb.GetPixel(0, 0).a, 1.0f);  // no alpha channel
  EXPECT_EQ(rgb.GetPixel(1, 0), Color::Black());
  const auto decoded = Texture2D::DecodePNG(rgb.EncodeToPNG());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->format(), TextureFormat::RGB24);
  EXPECT_EQ(decoded->GetPixel(0, 0), rgb.GetPixel(0, 0));
}

// Looking down at 45 degrees from (0, 10, -10): the ground origin is at the centre, one world unit is
// 10 pixels, and depth runs along the view, not along world z.
TEST(RenderTest, ATurnedCameraDrawsEachCentreWhereItProjectsFarToNear) {
  test::GameHarness harness({.registerScenes = false});
  auto* object = GameObject::Create("Main Camera");
  object->transform()->SetPosition({0, 10, -10});
  object->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
  auto* camera = object->AddComponent<Camera>();
  camera->SetOrthographicSize(10);
  camera->SetBackgroundColor({0, 0, 0, 1});
  ASSERT_LT(object->transform()->forward().y, -0.7f);
  // A wide floor at the origin, and a small box nearer along the view though at a larger world z.
  AddBox("Floor", {0, 0, 0}, {30, 30}, {1, 0, 0, 1});
  AddBox("Near", {0, 9.5f, 1}, {2, 2}, {0, 0, 1, 1});
  // Behind the camera: never drawn.
  AddBox("Behind", {0, 20, -25}, {400, 400}, {0, 1, 0, 1});
  const Texture2D image = Renderer::Capture(*camera, 200, 200);
  ExpectPixel(image, 100, 100, {1, 0, 0, 1});
  // (0, 9.5, 1) lies 7.42 units above the centre of the view: pixel row 174.
  ExpectPixel(image, 100, 174, {0, 0, 1, 1});
  ExpectPixel(image, 100, 182, {0, 0, 1, 1});
  ExpectPixel(image, 100, 160, {1, 0, 0, 1});
  ExpectPixel(image, 100, 190, {1, 0, 0, 1});
  // An upright camera reads world positions as they are: by world z the floor is in front.
  object->transform()->SetRotation(Quaternion::identity());
  object->transform()->SetPosition({0, 0, -10});
  const Texture2D flat = Renderer::Capture(*camera, 200, 200);
  ExpectPixel(flat, 100, 100, {1, 0, 0, 1});
  ExpectPixel(flat, 100, 195, {1, 0, 0, 1});
}

}  // namespace
}  // namespace engine
