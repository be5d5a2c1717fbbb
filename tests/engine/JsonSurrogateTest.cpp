#include <gtest/gtest.h>

#include "engine/Json.h"

namespace {

TEST(JsonReading, LoneSurrogateEscapesBecomeTheReplacementCharacterAndTheTextParses) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"(["a\ud83d\udc36b"])", R"(["a\ud83d\udc36b"])"},  // a pair stays
      {R"(["a\ud800b"])", R"(["a\ufffdb"])"},              // a lone high surrogate
      {R"(["a\udc00"])", R"(["a\ufffd"])"},                // a lone low one
      {R"(["\ud800\u0041"])", R"(["\ufffd\u0041"])"},      // high before a non-surrogate
      {R"(["\\ud800"])", R"(["\\ud800"])"},                // an escaped backslash, then plain text
      {R"(["\ud8"])", R"(["\ud8"])"},                      // cut short: left to the parser
      {R"(["\u00e9\n"])", R"(["\u00e9\n"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::json::ReplaceLoneSurrogateEscapes(c.text), c.expected);
  }
  const auto parsed = engine::json::Parse(engine::json::ReplaceLoneSurrogateEscapes(R"({"name":"Bo\ud800ri"})"));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(engine::json::GetString(*parsed, "name"), "Bo\xEF\xBF\xBDri");
}

}  // namespace
