/*
 * Checks URL escaping and its reverse, then HTML color parsing and color interpolation. The escape
 * table is run in both directions, while lenient input is tried on Unescape alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Url.h"

namespace engine {
namespace {

TEST(UrlTest, EscapeUsesTheFixedTable) {
  struct Case {
    std::string text, escaped;
  };
  // Space becomes +, so a real + has to become %2b to survive the return trip. The Korean letter
  // is three bytes in UTF-8 and gives three escapes. The explicit length 3 keeps the leading zero
  // byte in the string.
  const std::vector<Case> cases = {
      {"AZaz09-_.", "AZaz09-_."},
      {"a b", "a+b"},
      {"~!*'()", "%7e%21%2a%27%28%29"},
      {"a+b=c&d/e?f#g%h", "a%2bb%3dc%26d%2fe%3ff%23g%25h"},
      {"한", "%ed%95%9c"},
      {std::string("\0\x7f\xff", 3), "%00%7f%ff"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Url::Escape(c.text), c.escaped) << c.text;
    EXPECT_EQ(Url::Unescape(c.escaped), c.text) << c.escaped;
  }
  // Every byte survives the round trip.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Url::Unescape(Url::Escape(all)), all);
}

TEST(UrlTest, UnescapeIsLenient) {
  EXPECT_EQ(Url::Unescape("%ED%95%9C"), "한");
  EXPECT_EQ(Url::Unescape("%2B+%2b"), "+ +");
  // A % without two hex digits after it stays as written.
  EXPECT_EQ(Url::Unescape("100%"), "100%");
  EXPECT_EQ(Url::Unescape("%4"), "%4");
  EXPECT_EQ(Url::Unescape("%zz%4g"), "%zz%4g");
  EXPECT_EQ(Url::Unescape("a%20b"), "a b");
}

TEST(ColorTest, TryParseHtml) {
  Color color;
  ASSERT_TRUE(Color::TryParseHtml("#FF8000", color));
  // Hex 80 is 128 of 255, and a missing alpha counts as 1.
  EXPECT_EQ(color, Color(1.0f, 128 / 255.0f, 0.0f, 1.0f));
  ASSERT_TRUE(Color::TryParseHtml("#ff800040", color));
  EXPECT_EQ(color, Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
  ASSERT_TRUE(Color::TryParseHtml("00fF00", color));
  EXPECT_EQ(color, Color(0.0f, 1.0f, 0.0f, 1.0f));

  const Color untouched(0.1f, 0.2f, 0.3f, 0.4f);
  // Only six or eight hex digits pass. "#-F8000" has six characters after the #, but a sign is not
  // a digit.
  for (const char* bad : {"", "#", "#FFF", "#FF80001", "#GG8000", "#-F8000", "FF 800", "#FF8000FF00", "red"}) {
    color = untouched;
    EXPECT_FALSE(Color::TryParseHtml(bad, color)) << bad;
    EXPECT_EQ(color, untouched) << bad;
  }
}

TEST(ColorTest, LerpClampsT) {
  const Color from(0, 0, 0, 0), to(1, 0.5f, 0.25f, 1);
  // These fractions are exact in binary, so exact comparison works.
  EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
  EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
  EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
}

}  // namespace
}  // namespace engine
