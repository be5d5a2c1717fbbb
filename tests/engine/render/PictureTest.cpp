#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/render/PictureTable.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PictureFolder.h"

namespace engine {
namespace {

using testing_support::ExpectColor;
using testing_support::PictureFolder;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

Texture2D Shot() { return PictureFolder::Shot(); }

// Left half `left`, right half `right`.
Texture2D Halves(int width, int height, Color left, Color right) {
  Texture2D image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, x < width / 2 ? left : right);
  return image;
}

template <typename T, typename... Args>
T* Put(Vec3 position, Args&&... args) {
  auto* object = GameObject::Create("Sprite");
  object->transform()->SetPosition(position);
  return object->AddComponent<T>(std::forward<Args>(args)...);
}

TEST(PictureTest, TintAndAlphaScalePremultipliedTexels) {
  test::GameHarness harness({.registerScenes = false});
  PictureFolder art;
  art.Add("swatch", PictureFolder::Solid(8, 8, {0.8f, 0.4f, 0.2f, 1}));
  // Transparent red next to opaque green: a premultiplied tap never pulls the hidden red in.
  Texture2D edge(2, 1);
  edge.SetPixel(0, 0, {1, 0, 0, 0});
  edge.SetPixel(1, 0, kGreen);
  art.Add("edge", edge);
  art.Use();
  Put<ui::SpriteRenderer>({-16, 0, 0}, "swatch", Vec2{8, 8})->SetColor({0.5f, 1, 1, 0.5f});
  Put<ui::SpriteRenderer>({16, 0, 0}, "edge", Vec2{16, 8});
  const Texture2D image = Shot();
  // (0.8, 0.4, 0.2) tinted by (0.5, 1, 1) at half alpha over black.
  ExpectColor(image, 16, 32, {0.2f, 0.2f, 0.1f});
  ExpectColor(image, 11, 32, kBlack);  // outside the 8-unit sprite
  for (int x = 40; x < 56; ++x) {
    const Color c = image.GetPixel(x, 32);
    EXPECT_LT(c.r, 0.01f) << x;
  }
  ExpectColor(image, 54, 32, kGreen);
}

TEST(PictureTest, NineSliceKeepsCornersAndStretchesTheRest) {
  test::GameHarness harness({.registerScenes = false});
  // 12 x 12: 4-pixel red corners, green edges, a blue middle.
  Texture2D panel(12, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
      panel.SetPixel(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue));
    }
  }
  PictureFolder art;
  art.Add("panel", panel, {{"border", {4, 4, 4, 4}}});
  art.Use();
  // 48 x 24 units, its bottom-left corner at pixel (8, 20).
  Put<ui::PackedSprite>({0, 0, 0}, "panel", Vec2{48, 24});
  const Texture2D image = Shot();
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{8, 20}, {10, 22}, {54, 22}, {8, 42}, {55, 43}})
    ExpectColor(image, x, y, kRed);
  ExpectColor(image, 32, 21, kGreen);  // bottom edge, stretched
  ExpectColor(image, 9, 32, kGreen);   // left edge
  ExpectColor(image, 32, 32, kBlue);
  ExpectColor(image, 7, 20, kBlack);
  ExpectColor(image, 56, 44, kBlack);
}

TEST(PictureTest, SourceRectsAndAliasesPickTheirPartOfOneFile) {
  test::GameHarness harness({.registerScenes = false});
  PictureFolder art;
  // 8 x 4 file: red on the left, green on the right; rects run from the top-left.
  const Texture2D sheet = Halves(8, 4, kRed, kGreen);
  art.Add("left", sheet, {{"rect", {0, 0, 4, 4}}, {"size", {4, 4}}}, "sheet.png");
  art.Add("right", sheet, {{"rect", {4, 0, 4, 4}}, {"size", {4, 4}}, {"aliases", {"right_too"}}}, "sheet.png");
  art.Alias("right_icon", "right");
  art.Use();
  PictureTable& table = PictureTable::Shared();
  ASSERT_NE(table.Find("right_icon"), nullptr);
  EXPECT_EQ(table.Find("right_icon"), table.Find("right"));
  EXPECT_EQ(table.Find("right_too"), table.Find("right"));
  Put<ui::SpriteRenderer>({-16, 0, 0}, "left", Vec2{16, 16});
  Put<ui::SpriteRenderer>({16, 0, 0}, "right_icon", Vec2{16, 16});
  const Texture2D image = Shot();
  // Whole sprites of one colour: the taps at the rect's edge stay inside it.
  for (int x = 8; x < 24; ++x) ExpectColor(image, x, 32, kRed);
  for (int x = 40; x < 56; ++x) ExpectColor(image, x, 32, kGreen);
}

TEST(PictureTest, FlipsRotationAndScaleComeFromTheSpriteAndItsTransform) {
  test::GameHarness harness({.registerScenes = false});
  PictureFolder art;
  art.Add("halves", Halves(8, 8, kRed, kGreen));
  art.Use();
  struct Case {
    const char* what;
    bool flip;
    float degrees;
    float scale;
    std::pair<int, int> red, green;  // pixels
  };
  const std::vector<Case> cases = {
      {"as drawn", false, 0, 1, {26, 32}, {38, 32}},
      {"flipped", true, 0, 1, {38, 32}, {26, 32}},
      {"turned a quarter left", false, 90, 1, {32, 26}, {32, 38}},
      {"mirrored by a negative scale", false, 0, -1, {38, 32}, {26, 32}},
      {"doubled", false, 0, 2, {18, 32}, {46, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* sprite = Put<ui::SpriteRenderer>({0, 0, 0}, "halves", Vec2{16, 16});
    sprite->SetFlipX(c.flip);
    sprite->transform()->SetLocalRotation(Quaternion::AngleAxisZ(c.degrees));
    sprite->transform()->SetLocalScale(Vec3{c.scale, std::fabs(c.scale), 1});
    const Texture2D image = Shot();
    ExpectColor(image, c.red.first, c.red.second, kRed);
    ExpectColor(image, c.green.first, c.green.second, kGreen);
    Destroy(sprite->gameObject());
  }
}

TEST(PictureTest, FillsShowTheFilledPart) {
  test::GameHarness harness({.registerScenes = false});
  PictureFolder art;
  art.Add("disc", PictureFolder::Solid(4, 4, Color::White()));
  art.Use();
  const Color white = Color::White();
  struct Case {
    const char* what;
    ui::FillMethod method;
    float amount;
    std::vector<std::pair<int, int>> filled, empty;
  };
  // A 32 x 32 image centred on pixel (32, 32): it covers pixels 16..47.
  const std::vector<Case> cases = {
      {"horizontal", ui::FillMethod::Horizontal, 0.25f, {{17, 32}, {23, 20}}, {{25, 32}, {40, 32}}},
      {"vertical", ui::FillMethod::Vertical, 0.5f, {{20, 17}, {44, 30}}, {{20, 34}, {44, 46}}},
      // Clockwise from the top: a quarter is the upper right.
      {"radial", ui::FillMethod::Radial360, 0.25f, {{40, 40}, {33, 46}}, {{24, 40}, {40, 24}, {24, 24}}},
      {"radial three quarters", ui::FillMethod::Radial360, 0.75f, {{40, 40}, {40, 24}, {24, 24}}, {{24, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* image = Put<ui::CanvasImage>({0, 0, 0}, "disc", Vec2{32, 32});
    image->SetFillMethod(c.method);
    image->SetFillAmount(c.amount);
    const Texture2D shot = Shot();
    for (const auto& [x, y] : c.filled) ExpectColor(shot, x, y, white);
    for (const auto& [x, y] : c.empty) ExpectColor(shot, x, y, kBlack);
    Destroy(image->gameObject());
  }
  // A bar's picture is laid over the whole bar and cut at its value, not squeezed into the fill.
  art.Add("bar", Halves(8, 2, kRed, kGreen));
  art.Use();
  auto* bar = Put<ui::ProgressBar>({0, 0, 0}, Vec2{32, 8}, "bar");
  bar->SetValue(0.75f);
  const Texture2D shot = Shot();
  ExpectColor(shot, 20, 32, kRed);
  ExpectColor(shot, 38, 32, kGreen);
  ExpectColor(shot, 42, 32, kBlack);
}

TEST(PictureTest, MasksCutWhatLiesUnderThem) {
  test::GameHarness harness({.registerScenes = false});
  PictureFolder art;
  art.Add("row", PictureFolder::Solid(4, 4, kGreen));
  art.Use();
  // A list viewing 20 x 20 units at the middle; its content row is 60 units wide.
  auto* listObject = GameObject::Create("List");
  auto* list = listObject->AddComponent<ui::ScrollList>();
  list->SetViewableArea(20, 20);
  auto* row = GameObject::Create("Row", list->content());
  row->AddComponent<ui::SpriteRenderer>("row", Vec2{60, 10});
  // A masked panel at the top: 10 units wide.
  auto* panel = GameObject::Create("Panel");
  panel->transform()->SetPosition({0, 24, 0});
  panel->AddComponent<ui::RectMask>(Vec2{10, 30});
  GameObject::Create("Wide", panel->transform())->AddComponent<ui::SpriteRenderer>("row", Vec2{40, 8});
  row->transform()->SetPosition({0, 0, 0});
  const Texture2D image = Shot();
  ExpectColor(image, 23, 32, kGreen);
  ExpectColor(image, 40, 32, kGreen);
  ExpectColor(image, 21, 32, kBlack);
  ExpectColor(image, 43, 32, kBlack);
  ExpectColor(image, 28, 56, kGreen);
  ExpectColor(image, 26, 56, kBlack);
  ExpectColor(image, 38, 56, kBlack);
}

TEST(PictureTest, TheCacheKeepsUnderItsBoundDroppingTheLeastRecentlyUsed) {
  test::GameHarness harness({.registerScenes = false});
  PictureFolder art;
  for (const char* name : {"a", "b", "c"}) art.Add(name, PictureFolder::Solid(16, 16, kRed));
  art.Use();
  PictureTable& table = PictureTable::Shared();
  table.SetCacheLimit(2 * 16 * 16 * 4 + 100);
  const auto texels = [&](const char* name) { return table.Texels(*table.Find(name)).texture != nullptr; };
  ASSERT_TRUE(texels("a"));
  ASSERT_TRUE(texels("b"));
  EXPECT_EQ(table.CachedBytes(), 2u * 16 * 16 * 4);
  ASSERT_TRUE(texels("a"));  // b is now the least recently used
  ASSERT_TRUE(texels("c"));
  EXPECT_EQ(table.CachedBytes(), 2u * 16 * 16 * 4);
  // With the files gone only what the cache kept can still be drawn.
  for (const char* name : {"a.png", "b.png", "c.png"}) std::filesystem::remove(art.File(name));
  EXPECT_TRUE(texels("a"));
  EXPECT_TRUE(texels("c"));
  EXPECT_FALSE(texels("b"));
  table.SetCacheLimit(PictureTable::kDefaultCacheBytes);
}

TEST(PictureTest, AMissingNameIsLoggedOnceAndDrawnAsItsBox) {
  test::GameHarness harness({.registerScenes = false});
  PictureFolder art;
  art.Add("known", PictureFolder::Solid(4, 4, kRed));
  art.Use();
  std::vector<std::string> lines;
  const Log::Sink previous = Log::SetSink([&](LogType, const std::string& line) { lines.push_back(line); });
  Put<ui::SpriteRenderer>({0, 0, 0}, "unknown_sprite", Vec2{20, 20})->SetColor({0, 0, 1, 1});
  Texture2D image = Shot();
  image = Shot();
  Log::SetSink(previous);
  int mentions = 0;
  for (const std::string& line : lines) mentions += line.find("unknown_sprite") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  ExpectColor(image, 32, 23, kBlue);  // the box's fill, below its label
}

TEST(PictureTest, WithoutAFolderEverySpriteStaysABox) {
  test::GameHarness harness({.registerScenes = false});
  EXPECT_EQ(PictureTable::Shared().size(), 0u);
  EXPECT_EQ(PictureTable::Shared().Find("btn_common"), nullptr);
  Put<ui::SpriteRenderer>({0, 0, 0}, "btn_common", Vec2{20, 20})->SetColor(kGreen);
  ExpectColor(Shot(), 32, 23, kGreen);
}

TEST(PictureTest, ATiltedCameraDrawsAFloorQuadInPerspective) {
  test::GameHarness harness({.registerScenes = false});
  PictureFolder art;
  art.Add("floor_wood", PictureFolder::Solid(8, 8, kGreen));
  art.Use();
  // A 40 x 40 floor lying in the x, z plane, seen from above and behind by a camera pitched down 40°.
  auto* floor = GameObject::Create("Floor");
  floor->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
  auto* mesh = floor->AddComponent<MeshRenderer>();
  mesh->SetQuad({40, 40});
  mesh->sharedMaterial()->SetTexture("_MainTex", "floor_wood");
  auto* eye = GameObject::Create("Camera");
  eye->transform()->SetRotation(Quaternion::Euler(40, 0, 0));
  eye->transform()->SetPosition(eye->transform()->forward() * -60.0f);
  auto* camera = eye->AddComponent<Camera>();
  camera->SetOrthographic(false);
  camera->SetFieldOfView(60);
  camera->SetBackgroundColor(kBlack);
  const Texture2D image = Renderer::Capture(*camera, 64, 64);
  // Rows of the floor: the far edge (higher on the image) is narrower than the near one.
  std::vector<int> widths;
  for (int y = 0; y < 64; ++y) {
    int width = 0;
    for (int x = 0; x < 64; ++x) width += image.GetPixel(x, y).g > 0.5f;
    if (width > 0) widths.push_back(width);
  }
  ASSERT_GE(widths.size(), 6u);
  EXPECT_GT(widths.front(), widths.back() + 4);
  for (std::size_t i = 1; i < widths.size(); ++i) EXPECT_LE(widths[i], widths[i - 1] + 1) << i;
  // Orthographic, the same camera sees a parallelogram: every row as wide.
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(32);
  const Texture2D flat = Renderer::Capture(*camera, 64, 64);
  std::vector<int> flatWidths;
  for (int y = 0; y < 64; ++y) {
    int width = 0;
    for (int x = 0; x < 64; ++x) width += flat.GetPixel(x, y).g > 0.5f;
    if (width > 0) flatWidths.push_back(width);
  }
  ASSERT_GE(flatWidths.size(), 3u);
  EXPECT_EQ(flatWidths[flatWidths.size() / 2], 40);
  // Without a quad the mesh draws nothing, as before.
  mesh->SetQuad({});
  EXPECT_EQ(Renderer::Capture(*camera, 64, 64).GetPixel(32, 32).g, 0.0f);
}

}  // namespace
}  // namespace engine
