/*
 * Escapes text for URLs byte by byte and reverses it. A literal '+' is escaped to "%2b", so it
 * stays distinct from the '+' that stands for a space and survives the round trip.
 */
#include "engine/Url.h"

namespace engine {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Kept(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

}  // namespace

std::string Url::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // Unsigned, so bytes from 0x80 up give table indexes 0 to 15 rather than negative ones: 0xC3
    // becomes "%c3".
    const auto c = static_cast<unsigned char>(ch);
    if (Kept(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string Url::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // With the loop's own increment this passes all three characters. Decoded bytes are not
      // scanned again, so "%252b" gives "%2b".
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
