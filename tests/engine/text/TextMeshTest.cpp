/*
 * Follows tagged text from parsing to a measured, drawable component. RichText splits the raw
 * string into lines of spans with their own colour and size, TextMetrics turns those into widths
 * and heights, and TextMesh combines them with a font, an alpha and a material. The width tests
 * compare against Em, which adds up advances straight from the font table. The TextMesh test
 * creates a GameHarness before its objects, while the others need no harness.
 */
#include "engine/text/TextMesh.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/text/FontTable.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextMetrics.h"
#include "tests/support/GameHarness.h"

namespace engine {
namespace {

// Gives the width at font size 1, so callers multiply by the size they test. It knows nothing of
// tags and would count their characters as glyphs; pass it plain text.
float Em(std::string_view font, std::u32string_view text, FontStyle style = FontStyle::Normal) {
  float em = 0;
  for (char32_t c : text) em += FontTable::Advance(FontTable::Get(font), c, style);
  return em;
}

TEST(RichTextTest, ColourAndSizeTagsMakeSpansAndLines) {
  const auto lines = RichText::Layout("Hi <color=#FF0000>red</color>\n<size=50%>small</size> <b>x</b>",
                                      Color(1, 1, 1, 0.5f), 40);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].spans.size(), 2u);
  EXPECT_EQ(lines[0].spans[0].text, U"Hi ");
  EXPECT_EQ(lines[0].spans[1].text, U"red");
  // The tag's colour takes the text's alpha, so fading the text fades tagged words too.
  EXPECT_EQ(lines[0].spans[1].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(lines[0].maxSize, 40);
  ASSERT_EQ(lines[1].spans.size(), 2u);
  EXPECT_EQ(lines[1].spans[0].text, U"small");
  // A percentage is taken of the base size: 50% of 40 is 20.
  EXPECT_EQ(lines[1].spans[0].size, 20);
  // The b tag is dropped without starting a new span, so the space before it and the x inside it
  // share one.
  EXPECT_EQ(lines[1].spans[1].text, U" x");
  // The line's height comes from its largest span: 20 for "small", 40 for " x".
  EXPECT_EQ(lines[1].maxSize, 40);
}

TEST(RichTextTest, UnknownTagsAndBadValuesStayAsText) {
  struct Case {
    std::string raw, plain;
  };
  for (const Case& c : std::vector<Case>{
           {"<color=#00FF00>ok</color>", "ok"},
           {"I <3 cats", "I <3 cats"},
           {"<mark>nick</mark>", "<mark>nick</mark>"},
           {"<color=#GG0000>x</color>", "<color=#GG0000>x"},  // bad colour kept; the closing tag is still a tag
           {"<size=abc>y", "<size=abc>y"},
           {"<size=500>big</size>", "big"},
           {"a<br>b", "a\nb"},
           {"</color></size>z", "z"},  // stray closings do nothing
           {"<color=red>r</color> <color=\"blue\">b</color>", "r b"},
           {"open <color=#FF0000", "open <color=#FF0000"},
       }) {
    // Strip drops what it recognises as a tag and leaves the rest as written, so what is expected
    // here is also what a user would see of a mistyped tag.
    EXPECT_EQ(RichText::Strip(c.raw), c.plain) << c.raw;
  }
}

TEST(RichTextTest, EscapedTextShowsAsTyped) {
  // Typed text can hold the closing noparse tag itself. Merely wrapping it in a noparse pair would
  // end the protection early, and the b tags after it would vanish.
  for (const std::string typed :
       {"<color=red>Rosie</color>", "</noparse><b>x</b>", "a<br>b", "<noparse>", "plain", "<<size=50>>"}) {
    EXPECT_EQ(RichText::Strip(RichText::Escape(typed)), typed) << typed;
  }
  EXPECT_EQ(RichText::Strip("<noparse><b>bold</b></noparse> <b>x</b>"), "<b>bold</b> x");
  // An unclosed noparse protects everything up to the end of the text.
  EXPECT_EQ(RichText::Strip("<noparse><color=red>unclosed"), "<color=red>unclosed");
}

TEST(RichTextTest, EscapedTextShowsAsTypedOnOneLine) {
  for (const std::string typed : {"<color=#29EAD7FF>MASTER</color>", "<size=300>hi<br>there\nnext", "a</noparse><b>b",
                                  "</noparse>", "<noparse>x", "<", "plain"}) {
    // The typed text sits inside a colour tag with a mark after it, so a tag that leaks out
    // changes something checked below: the line count, a span's size, or the colour of the first
    // or last span.
    const std::string tagged = "<color=#55CF56>" + RichText::Escape(typed) + "</color>!";
    const auto lines = RichText::Layout(tagged, Color::White(), 40);
    // This holds even for the text with a real newline: the character stays inside a span and does
    // not split the line.
    ASSERT_EQ(lines.size(), 1u) << typed;
    std::u32string visible;
    for (const auto& span : lines[0].spans) {
      visible += span.text;
      EXPECT_EQ(span.size, 40) << typed;
    }
    EXPECT_EQ(TextEncoding::FromCodePoints(visible), typed + "!");
    // Only the screen's own colour applies: the typed text is green, the mark after it white.
    EXPECT_EQ(lines[0].spans.front().color, Color(0x55 / 255.0f, 0xCF / 255.0f, 0x56 / 255.0f, 1)) << typed;
    EXPECT_EQ(lines[0].spans.back().color, Color::White()) << typed;
  }
}

TEST(TextMetricsTest, PreferredWidthIsTheSumOfAdvancesTimesSize) {
  EXPECT_FLOAT_EQ(TextMetrics::PreferredWidth("Lv. 10", "Souses", FontStyle::Normal, 30), Em("Souses", U"Lv. 10") * 30);
  // Tags take no room; a size tag scales its own glyphs.
  EXPECT_FLOAT_EQ(TextMetrics::PreferredWidth("<color=#FF0000>1,000</color>", "Souses", FontStyle::Normal, 30),
                  Em("Souses", U"1,000") * 30);
  // Without a percent sign the size is absolute, so b is measured at 60, not at a multiple of 30.
  EXPECT_FLOAT_EQ(TextMetrics::PreferredWidth("a<size=60>b</size>", "Souses", FontStyle::Normal, 30),
                  Em("Souses", U"a") * 30 + Em("Souses", U"b") * 60);
  // The widest line counts; every line adds to the height.
  const Vec2 two = TextMetrics::PreferredSize("ab\nabcd", "Souses", FontStyle::Normal, 10);
  // The width is the maximum over the lines, not their sum, so "ab" adds nothing here.
  EXPECT_FLOAT_EQ(two.x, Em("Souses", U"abcd") * 10);
  EXPECT_FLOAT_EQ(two.y, 2 * 10 * TextMetrics::kLineSpacing);
  // Fonts, bold and outlines differ; wide scripts take a full em.
  EXPECT_GT(Em("TmonMonsori", U"abc"), Em("Souses", U"abc"));
  EXPECT_GT(Em("Souses", U"abc", FontStyle::Bold), Em("Souses", U"abc"));
  EXPECT_GT(Em("Souses_Outline", U"abc"), Em("Souses", U"abc"));
  EXPECT_FLOAT_EQ(Em("NotoSansCJKsc", U"\uAC00\u4E2D"), 2.0f);
  EXPECT_EQ(TextMetrics::PreferredWidth("", "Souses", FontStyle::Normal, 30), 0);
}

TEST(TextMeshTest, ColourAlphaFontAndMeasurement) {
  test::GameHarness harness({.registerScenes = false});
  auto* text = GameObject::Create("Text_Title")->AddComponent<TextMesh>("x{0}");
  text->SetColor({0.2f, 0.4f, 0.6f, 1});
  text->SetAlpha(0.25f);
  EXPECT_EQ(text->color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
  // SetAlpha and SetRGB each leave the other part alone, so the 0.25 set above survives the change
  // to black.
  text->SetRGB(Color::Black());
  EXPECT_EQ(text->GetColor(), Color(0, 0, 0, 0.25f));

  for (const FontInfo& font : FontTable::All()) EXPECT_TRUE(text->SetFont(font.name)) << font.name;
  EXPECT_EQ(FontTable::All().size(), 6u);
  // The loop above leaves the last font of the table selected. Setting a known one first lets the
  // check below prove that a refused name keeps the current font.
  EXPECT_TRUE(text->SetFont("Souses"));
  EXPECT_FALSE(text->SetFont("Arial"));
  EXPECT_EQ(text->font(), "Souses");
  EXPECT_TRUE(harness.Logged("Arial"));

  text->SetFontSize(20);
  text->SetText("<color=#FFCC00>12,345</color>");
  EXPECT_EQ(text->text(), "<color=#FFCC00>12,345</color>");  // kept raw
  EXPECT_EQ(text->plainText(), "12,345");
  const float width = text->preferredWidth();
  EXPECT_FLOAT_EQ(width, Em("Souses", U"12,345") * 20);
  text->SetFontStyle(FontStyle::Bold);
  EXPECT_GT(text->preferredWidth(), width);  // re-measured on change

  // The drawn box follows the object's scale; the preferred width stays in the text's units.
  text->SetFontStyle(FontStyle::Normal);
  // At scale 2 the drawn width doubles and the run's size becomes 20 * 2 = 40.
  text->transform()->SetLocalScale(2);
  EXPECT_FLOAT_EQ(text->DrawSize().x, width * 2);
  EXPECT_FLOAT_EQ(text->DrawTextRun()->size, 40);
  EXPECT_FLOAT_EQ(text->preferredWidth(), width);

  // Each text greys on its own.
  auto* other = GameObject::Create("Text_Other")->AddComponent<TextMesh>("y");
  text->material().SetFloat("_EffectAmount", 1);
  EXPECT_EQ(text->material().GetFloat("_EffectAmount"), 1);
  EXPECT_EQ(other->material().GetFloat("_EffectAmount"), 0);

  EXPECT_TRUE(text->DrawVisible());
  text->SetEnabled(false);
  EXPECT_FALSE(text->DrawVisible());
  // Enabled again first, so that the last check depends on the alpha alone.
  text->SetEnabled(true);
  text->SetAlpha(0);
  EXPECT_FALSE(text->DrawVisible());
}

}  // namespace
}  // namespace engine
