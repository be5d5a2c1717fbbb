#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextMetrics.h"
#include "tests/support/GameHarness.h"

namespace engine {
namespace {

std::vector<std::string> Texts(const std::vector<RichText::Line>& lines) {
  std::vector<std::string> out;
  for (const RichText::Line& line : lines) {
    std::u32string text;
    for (const RichText::Span& span : line.spans) text += span.text;
    out.push_back(TextEncoding::FromCodePoints(text));
  }
  return out;
}

float Width(std::string_view text, float size = 10) {
  return TextMetrics::PreferredWidth(text, "Souses", FontStyle::Normal, size);
}

TEST(TextLayoutTest, WrapsAtTheBoxWidth) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  const float word = Width("aaaa");
  for (const Case& c : std::vector<Case>{
           // Breaks at spaces; the spaces at a break take no room and are dropped.
           {"aaaa aaaa aaaa", Width("aaaa aaaa"), {"aaaa aaaa", "aaaa"}},
           {"aaaa aaaa aaaa", Width("aaaa aaaa") - 0.1f, {"aaaa", "aaaa", "aaaa"}},
           {"aaaa   aaaa", word, {"aaaa", "aaaa"}},
           // The text's own breaks stay, each line wrapped on its own.
           {"aaaa aaaa\naa", Width("aaaa aaaa"), {"aaaa aaaa", "aa"}},
           // A word wider than the box breaks where it overflows.
           {"aaaaaaaaaa", word, {"aaaa", "aaaa", "aa"}},
           // Wide scripts break between characters, never before a closing mark.
           {"中文中文中文", Width("中文中文"), {"中文中文", "中文"}},
           {"中文中文。中文", Width("中文中文"), {"中文中", "文。中文"}},
           // Tags take no room and their colours carry over the break.
           {"<color=#FF0000>aaaa aaaa</color>", word, {"aaaa", "aaaa"}},
           // No width: as written.
           {"aaaa aaaa", 0, {"aaaa aaaa"}},
       }) {
    const auto lines = TextLayout::Lines(c.text, Color::White(), "Souses", FontStyle::Normal, 10, c.width);
    EXPECT_EQ(Texts(lines), c.lines) << c.text << " at " << c.width;
    for (const RichText::Line& line : lines) {
      if (c.width > 0) {
        EXPECT_LE(TextMetrics::LineWidth(line, FontTable::Get("Souses"), FontStyle::Normal), c.width + 0.01f) << c.text;
      }
    }
  }
  const auto red = TextLayout::Lines("<color=#FF0000>aaaa aaaa</color>", Color::White(), "Souses", FontStyle::Normal, 10,
                                     word);
  EXPECT_EQ(red[1].spans[0].color, Color(1, 0, 0, 1));
}

TEST(TextLayoutTest, ShrinksToTheLargestSizeThatFits) {
  const float full = Width("Leave the game", 40);
  // Fits already: the size stays.
  EXPECT_EQ(TextLayout::FitSize("Leave the game", "Souses", FontStyle::Normal, 40, {{full + 1, 60}, false, true, 10}),
            40);
  // Half the width: half the size, to a hundredth.
  const float half = TextLayout::FitSize("Leave the game", "Souses", FontStyle::Normal, 40,
                                         {{full / 2, 60}, false, true, 10});
  EXPECT_NEAR(half, 20, 0.02f);
  EXPECT_LE(Width("Leave the game", half), full / 2 + 0.01f);
  // The floor holds even when the text still does not fit; auto-sizing off keeps the size.
  EXPECT_EQ(TextLayout::FitSize("Leave the game", "Souses", FontStyle::Normal, 40, {{full / 10, 60}, false, true, 10}),
            10);
  EXPECT_EQ(TextLayout::FitSize("Leave the game", "Souses", FontStyle::Normal, 40, {{10, 10}, false, false, 10}), 40);
  // With wrapping the height decides: three lines of 10 need 36 units.
  const TextBox box{{Width("aaaa", 10), 36}, true, true, 4};
  EXPECT_EQ(TextLayout::FitSize("aaaa aaaa aaaa", "Souses", FontStyle::Normal, 10, box), 10);
  const float two = TextLayout::FitSize("aaaa aaaa aaaa aaaa", "Souses", FontStyle::Normal, 10, box);
  EXPECT_LT(two, 10);
  const auto lines = TextLayout::Lines("aaaa aaaa aaaa aaaa", Color::White(), "Souses", FontStyle::Normal, 10,
                                       box.size.x, two / 10);
  EXPECT_TRUE(TextLayout::Fits(TextLayout::Extent(lines, FontTable::Get("Souses"), FontStyle::Normal), box.size));
}

TEST(TextLayoutTest, TextMeshMeasuresAndDrawsItsBox) {
  test::GameHarness harness({.registerScenes = false});
  auto* text = GameObject::Create("Text_Description")->AddComponent<TextMesh>("aaaa aaaa aaaa");
  text->SetFontSize(10);
  text->SetBoxSize({Width("aaaa aaaa"), 100});
  EXPECT_FLOAT_EQ(text->preferredWidth(), Width("aaaa aaaa aaaa"));
  EXPECT_FALSE(text->FitsBox());
  text->SetWordWrapping(true);
  EXPECT_FLOAT_EQ(text->preferredWidth(), Width("aaaa aaaa"));
  EXPECT_FLOAT_EQ(text->preferredHeight(), 2 * 10 * TextMetrics::kLineSpacing);
  EXPECT_TRUE(text->FitsBox());
  // A box too short for two lines shrinks the size once auto-sizing is on.
  text->SetBoxSize({Width("aaaa aaaa"), 15});
  EXPECT_FALSE(text->FitsBox());
  text->SetAutoSizing(true, 5);
  EXPECT_LT(text->fittedFontSize(), 10);
  EXPECT_TRUE(text->FitsBox());
  EXPECT_EQ(text->fontSize(), 10);  // the setting is kept; only the drawn size shrinks
  // The run the renderer draws carries the same box, at world scale.
  text->transform()->SetLocalScale(2);
  const TextRun* run = text->DrawTextRun();
  EXPECT_FLOAT_EQ(run->wrapWidth, 2 * Width("aaaa aaaa"));
  EXPECT_FLOAT_EQ(run->size * run->shrink, 2 * text->fittedFontSize());
}

// Ink columns of a drawn text, found on a black image.
struct Ink {
  int left = 1 << 30, right = -1, top = -1, bottom = 1 << 30;
};
Ink InkOf(const Texture2D& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.GetPixel(x, y).r > 0.25f) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::max(ink.top, y);
        ink.bottom = std::min(ink.bottom, y);
      }
  return ink;
}

TEST(TextLayoutTest, DrawnLinesStayInTheBoxForEachAlignment) {
  test::GameHarness harness({.registerScenes = false});
  auto* view = GameObject::Create("Camera");
  view->transform()->SetPosition({0, 0, -10});
  auto* camera = view->AddComponent<Camera>();
  camera->SetOrthographicSize(100);
  camera->SetBackgroundColor(Color::Black());
  auto* text = GameObject::Create("Text")->AddComponent<TextMesh>(
      "A long line of quest talk that would run off both edges of the screen");
  text->SetFontSize(20);
  text->SetBoxSize({120, 200});
  text->SetWordWrapping(true);
  struct Case {
    TextAlignment alignment;
    float boxLeft;  // in pixels on the 200 x 200 image
  };
  for (const Case& c : {Case{TextAlignment::Center, 40}, Case{TextAlignment::Left, 100}, Case{TextAlignment::Right, -20}}) {
    text->SetAlignment(c.alignment);
    const Texture2D image = Renderer::Capture(*camera, 200, 200);
    const Ink ink = InkOf(image);
    ASSERT_GE(ink.right, 0);
    EXPECT_GE(ink.left, std::max(0.0f, c.boxLeft) - 1) << static_cast<int>(c.alignment);
    EXPECT_LE(ink.right, c.boxLeft + 120 + 1) << static_cast<int>(c.alignment);
    // Several lines, stacked about the anchor.
    EXPECT_GT(ink.top - ink.bottom, 60);
  }
}

}  // namespace
}  // namespace engine
