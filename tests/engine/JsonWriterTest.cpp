/*
 * Checks the streaming writer through chained calls, first against exact compact text and then by
 * parsing its output back. The caller supplies the nesting by pairing Begin and End calls.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/JsonWriter.h"

namespace engine {
namespace {

TEST(JsonWriterTest, WritesCompactNestedValues) {
  JsonWriter w;
  w.BeginObject().Int("a", -12).Key("list").BeginArray();
  // Commas are the writer's job, also after a closed container and before Raw, whose text goes in
  // unchanged.
  w.Int(1).BeginObject().Bool("b", true).EndObject().BeginArray().EndArray().Raw("{\"x\":null}");
  w.EndArray().EndObject();
  EXPECT_EQ(w.str(), R"({"a":-12,"list":[1,{"b":true},[],{"x":null}]})");

  JsonWriter object;
  object.BeginObject().String("s", "v").Key("o").BeginObject().EndObject().Int("n", 0).EndObject();
  EXPECT_EQ(object.str(), R"({"s":"v","o":{},"n":0})");
}

TEST(JsonWriterTest, EscapedTextReadsBackUnchanged) {
  // The explicit length of 2 covers exactly the two control characters.
  const std::string texts[] = {"plain", "quote \" and \\ back", "line\nbreak\ttab\r", std::string("\x01\x1f", 2),
                               "UTF-8 \xea\xb0\x80 \xe2\x82\xac", ""};
  for (const auto& text : texts) {
    JsonWriter w;
    w.BeginObject().String("t", text).EndObject();
    const auto parsed = json::Parse(w.str());
    ASSERT_TRUE(parsed) << w.str();
    EXPECT_EQ(json::GetString(*parsed, "t"), text);
  }
}

}  // namespace
}  // namespace engine
