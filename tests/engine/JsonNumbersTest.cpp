/*
 * Covers the limits of reading JSON: numbers at the edge of int and int64, and nesting at the edge
 * of the allowed depth. A number out of range yields the caller's fallback, and a text nested too
 * deeply yields no value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Json.h"

namespace {

using engine::Json;
namespace json = engine::json;

TEST(JsonReading, WholeNumbersReadOnlyWhenTheirTypeHoldsThem) {
  struct Case {
    const char* text;
    std::int64_t asLong;
    int asInt;
  };
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Fractions are cut toward zero. Doubles just below 2^63 are 1024 apart, so 9223372036854774784
  // is the largest one that still fits an int64.
  const Case cases[] = {
      {R"({"v": 12.9})", 12, 12},
      {R"({"v": -12.9})", -12, -12},
      {R"({"v": 2147483647})", 2147483647, 2147483647},
      {R"({"v": 2147483648})", 2147483648, -1},
      {R"({"v": -2147483648})", -2147483648LL, std::numeric_limits<int>::min()},
      {R"({"v": -2147483649})", -2147483649LL, -1},
      // 2^63 does not fit an int64, and the largest int64 reads as that same double.
      {R"({"v": 9223372036854775808})", -1, -1},
      {R"({"v": 9223372036854775807})", -1, -1},
      {R"({"v": "9.3e18"})", -1, -1},
      {R"({"v": 9223372036854774784})", 9223372036854774784LL, -1},
      {R"({"v": -9223372036854775808})", kMin, -1},
      {R"({"v": 1e300})", -1, -1},
  };
  for (const Case& c : cases) {
    const Json value = Json::parse(c.text);
    // The fallback of -1 appears in no row as a real value, so it marks a refusal.
    EXPECT_EQ(json::GetLong(value, "v", -1), c.asLong) << c.text;
    EXPECT_EQ(json::GetInt(value, "v", -1), c.asInt) << c.text;
  }
}

TEST(JsonReading, TextsNestedTooDeeplyAreRefusedBeforeTheyCanExhaustTheStack) {
  // Depth 2 with brackets gives [[1]].
  const auto nested = [](int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  EXPECT_TRUE(json::Parse(nested(json::MaxDepth, "[", "]")));
  EXPECT_TRUE(json::ParseQuietly(nested(json::MaxDepth, "{\"a\":", "}")));
  // One level over tests the exact limit; a million levels would overflow the stack of a recursive
  // parser.
  for (const int depth : {json::MaxDepth + 1, 1000000}) {
    EXPECT_FALSE(json::Parse(nested(depth, "[", "]"))) << depth;
    EXPECT_FALSE(json::ParseOrdered(nested(depth, "{\"M\":", "}"))) << depth;
    EXPECT_FALSE(json::ParseQuietly(nested(depth, "[", "]"))) << depth;
  }
  // Brackets inside strings are text, escaped quotes included.
  const std::string brackets = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
  ASSERT_TRUE(json::Parse(brackets));
  // 1000 brackets, one unescaped quote and 1000 braces make 2001.
  EXPECT_EQ(json::Parse(brackets)->at(0).get<std::string>().size(), 2001u);
}

}  // namespace
