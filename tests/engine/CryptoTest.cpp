/*
 * Compares MD5 digests, as hex and as Base64, with fixed expected strings, then runs Base64 both
 * ways over a small table and feeds the decoder texts it must refuse.
 */
#include <gtest/gtest.h>

#include "engine/Crypto.h"

namespace engine {
namespace {

TEST(CryptoTest, Md5MatchesThePublishedVectors) {
  EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Crypto::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Crypto::Md5Base64(""), "1B2M2Y8AsgTpgAmY7PhCfg==");
  // A 16-byte digest fills six Base64 groups, the last one padded, hence 24 characters.
  EXPECT_EQ(Crypto::Md5Base64("abc").size(), 24u);
}

TEST(CryptoTest, Base64RoundTripsAnyBytesAndRejectsMalformedText) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
               {std::string("\0\xff\x10", 3), "AP8Q"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Crypto::Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Crypto::Base64Decode(c.text), c.bytes) << c.text;
  }
  // In order: wrong length, too much padding, a character outside the alphabet, leading padding,
  // data after padding.
  for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg=="}) EXPECT_FALSE(Crypto::Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace engine
