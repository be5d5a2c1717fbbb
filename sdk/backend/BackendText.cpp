#include "sdk/backend/BackendText.h"

namespace sdk {
namespace {

// Length of the UTF-8 sequence starting at `at`, or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t at, unsigned& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  std::size_t length;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  static const unsigned minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < minimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool BackendText::IsValidUtf8(std::string_view text) {
  unsigned codePoint = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {  // plain ASCII, the common case
      ++at;
      continue;
    }
    const std::size_t length = SequenceLength(text, at, codePoint);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::size_t BackendText::Length(std::string_view text) {
  std::size_t count = 0;
  unsigned codePoint = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const std::size_t length = SequenceLength(text, at, codePoint);
    at += length == 0 ? 1 : length;
  }
  return count;
}

bool BackendText::HasControlCharacters(std::string_view text) {
  unsigned codePoint = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at, codePoint);
    if (length == 0) return true;  // malformed bytes count as unsafe too
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) return true;
    at += length;
  }
  return false;
}

bool BackendText::IsIdentifier(std::string_view text, std::size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace sdk
