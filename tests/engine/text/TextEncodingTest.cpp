#include "engine/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(TextEncodingTest, ValidTextSurvivesTheRoundTripUnchanged) {
  for (const std::string& text : {std::string(""), std::string("Mia's House"), std::string("caf\xC3\xA9"),
                                 std::string("\xEA\xB0\x80\xEB\x82\x98"),         // Hangul
                                 std::string("pet \xF0\x9F\x90\xB6 dog"),         // outside the BMP
                                 std::string("a\0b", 3)}) {
    EXPECT_EQ(TextEncoding::RoundTrip(text), text);
    EXPECT_EQ(TextEncoding::FromUtf16Bytes(TextEncoding::GetUtf16Bytes(text)), text);
  }
}

TEST(TextEncodingTest, UnitsAndBytesAreLittleEndianUtf16) {
  const std::string dog = "\xF0\x9F\x90\xB6";  // U+1F436
  EXPECT_EQ(TextEncoding::ToUtf16(dog), (std::u16string{0xD83D, 0xDC36}));
  EXPECT_EQ(TextEncoding::GetUtf16Bytes("A" + dog), (std::vector<std::uint8_t>{0x41, 0, 0x3D, 0xD8, 0x36, 0xDC}));
  EXPECT_EQ(TextEncoding::Utf16Length("A" + dog), 3u);
}

TEST(TextEncodingTest, UnpairedSurrogatesAreReplaced) {
  struct Case {
    std::u16string units;
    std::string want;
  };
  for (const Case& c : std::vector<Case>{
           {{u'a', 0xD83D}, "a" + kReplacement},                  // high at the end
           {{0xDC36, u'b'}, kReplacement + "b"},                  // low first
           {{0xD83D, 0xD83D, 0xDC36}, kReplacement + "\xF0\x9F\x90\xB6"},  // high then a full pair
       }) {
    EXPECT_EQ(TextEncoding::FromUtf16(c.units), c.want);
  }
  // The same surrogates smuggled into UTF-8: a pair joins, a lone one is replaced.
  EXPECT_EQ(TextEncoding::RoundTrip("\xED\xA0\xBD\xED\xB0\xB6"), "\xF0\x9F\x90\xB6");
  EXPECT_EQ(TextEncoding::RoundTrip("x\xED\xA0\xBDy"), "x" + kReplacement + "y");
  // An odd byte count ends in one replacement.
  EXPECT_EQ(TextEncoding::FromUtf16Bytes({0x41, 0x00, 0x42}), "A" + kReplacement);
}

TEST(TextEncodingTest, InvalidUtf8IsReplacedAndCountedClean) {
  EXPECT_EQ(TextEncoding::RoundTrip("a\xFFz"), "a" + kReplacement + "z");
  EXPECT_EQ(TextEncoding::RoundTrip("a\xC3"), "a" + kReplacement);          // truncated at the end
  EXPECT_EQ(TextEncoding::RoundTrip("\xE2\x82z"), kReplacement + "z");      // broken by a plain byte
  EXPECT_EQ(TextEncoding::RoundTrip("\xC0\xAF"), kReplacement);             // overlong
  // Byte lengths for the 30-byte name limit: ASCII 1, Hangul 3, emoji 4, a bad byte 3 once replaced.
  EXPECT_EQ(TextEncoding::Utf8ByteCount("Mia"), 3u);
  EXPECT_EQ(TextEncoding::Utf8ByteCount("\xEA\xB0\x80"), 3u);
  EXPECT_EQ(TextEncoding::Utf8ByteCount("\xF0\x9F\x90\xB6"), 4u);
  EXPECT_EQ(TextEncoding::Utf8ByteCount("\xFF"), 3u);
}

}  // namespace
}  // namespace engine
