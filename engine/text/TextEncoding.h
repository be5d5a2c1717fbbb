#pragma once
// UTF-8 (our strings) to and from UTF-16 (the little-endian "Unicode" bytes some stored values and
// services use). Decoding never fails: an invalid UTF-8 sequence or an unpaired surrogate becomes
// U+FFFD, so a round trip through UTF-16 cleans a string for storage.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextEncoding {
  static std::u16string ToUtf16(std::string_view utf8);
  // Code points of the text; invalid sequences and surrogates read as U+FFFD.
  static std::u32string ToCodePoints(std::string_view utf8);
  static std::string FromCodePoints(std::u32string_view codePoints);
  static std::string FromUtf16(std::u16string_view utf16);

  // Little-endian UTF-16 bytes and back; an odd trailing byte decodes as U+FFFD.
  static std::vector<std::uint8_t> GetUtf16Bytes(std::string_view utf8);
  static std::string FromUtf16Bytes(const std::vector<std::uint8_t>& bytes);

  // UTF-8 -> UTF-16 -> UTF-8: the text with every invalid sequence and lone surrogate replaced.
  static std::string RoundTrip(std::string_view utf8);
  // Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no cut-off sequence.
  static bool IsValidUtf8(std::string_view text);
  // Bytes of the cleaned text in UTF-8, the platform's default encoding (name limits count these).
  static std::size_t Utf8ByteCount(std::string_view utf8);
  // Length in UTF-16 code units, as the text's character count reads.
  static std::size_t Utf16Length(std::string_view utf8);
};

}  // namespace engine
