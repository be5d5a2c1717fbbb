/*
 * Converts between text and bytes in three encodings. UTF-8 and UTF-16 are left to the engine's
 * text functions, while ASCII leaves the switch and is handled by the loop after it.
 */
#include "profile/CipherEncoding.h"

#include "engine/text/TextEncoding.h"

std::vector<std::uint8_t> CipherText::GetBytes(std::string_view text, CipherEncoding encoding) {
  switch (encoding) {
    case CipherEncoding::UTF8: return AsBytes(engine::TextEncoding::RoundTrip(text));
    case CipherEncoding::Unicode: return engine::TextEncoding::GetUtf16Bytes(text);
    case CipherEncoding::ASCII: break;
  }
  std::vector<std::uint8_t> bytes;
  // Works on code points, so a two-byte UTF-8 character such as "é" becomes one '?'.
  for (char32_t c : engine::TextEncoding::ToCodePoints(text)) bytes.push_back(c < 128 ? static_cast<std::uint8_t>(c) : '?');
  return bytes;
}

std::string CipherText::GetString(const std::vector<std::uint8_t>& bytes, CipherEncoding encoding) {
  switch (encoding) {
    case CipherEncoding::UTF8: return engine::TextEncoding::RoundTrip(AsString(bytes));
    case CipherEncoding::Unicode: return engine::TextEncoding::FromUtf16Bytes(bytes);
    case CipherEncoding::ASCII: break;
  }
  std::string text;
  for (std::uint8_t b : bytes) text.push_back(b < 128 ? static_cast<char>(b) : '?');
  return text;
}
