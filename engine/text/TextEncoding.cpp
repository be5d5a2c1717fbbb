/*
 * Converts text between UTF-8, UTF-16 and code points, putting U+FFFD in place of what cannot be
 * decoded. NextCodePoint is the shared UTF-8 reader and AppendUtf8 the shared writer; the public
 * conversions differ mainly in what they do with surrogates between the two. RoundTrip,
 * Utf8ByteCount and Utf16Length are built on the UTF-16 conversions, so they describe the repaired
 * text. IsValidUtf8 stands apart and checks the bytes without changing them.
 */
#include "engine/text/TextEncoding.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Next code point of `text` from `i`. Surrogate code points written in UTF-8 (ED A0..BF xx) are
// returned as they are, so that a pair of them joins again in UTF-16 and a lone one is replaced there.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  // The smallest value that needs this many bytes. It is compared at the end to catch overlong
  // forms.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte or an impossible lead uses up one byte, so the caller's loop
    // always moves forward.
    ++i;
    return kReplacement;
  }
  std::size_t k = 1;
  for (; k < static_cast<std::size_t>(length); ++k) {
    // The bounds test comes first so that a sequence cut off by the end of the text is not read
    // past it.
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) break;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (k < static_cast<std::size_t>(length)) {
    // E2 82 41 gives one replacement for the first two bytes, and 41 is then read as 'A'.
    i += k;  // a truncated sequence is one replacement; the byte that broke it starts the next
    return kReplacement;
  }
  i += k;
  // C0 80 decodes to 0, which is below 0x80, so the complete two-byte sequence becomes a single
  // replacement.
  if (cp < minimum || cp > 0x10FFFF) return kReplacement;
  return cp;
}

// Does no checking itself: callers replace surrogates and values above 0x10FFFF beforehand. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string TextEncoding::ToUtf16(std::string_view utf8) {
  std::u16string out;
  // UTF-16 never needs more units than UTF-8 has bytes, so this reservation is enough.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves v = 0xF600, whose upper bits give the high half D83D and whose lower ten
      // bits give the low half DE00.
      const char32_t v = cp - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      // Surrogates from NextCodePoint pass through unchanged, so the result may contain a lone one
      // until FromUtf16 replaces it.
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::u32string TextEncoding::ToCodePoints(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    // Here surrogates are replaced one by one. A pair written as two UTF-8 sequences gives two
    // replacements, whereas the route through UTF-16 joins it into one character.
    out.push_back(cp >= 0xD800 && cp <= 0xDFFF ? kReplacement : cp);
  }
  return out;
}

std::string TextEncoding::FromCodePoints(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints)
    AppendUtf8(out, (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF ? kReplacement : cp);
  return out;
}

std::string TextEncoding::FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    // A high half counts as a pair only when a low half directly follows. Otherwise it is replaced
    // alone and the next unit is examined on its own.
    if (IsHigh(u) && i + 1 < utf16.size() && IsLow(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (IsHigh(u) || IsLow(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::vector<std::uint8_t> TextEncoding::GetUtf16Bytes(std::string_view utf8) {
  const std::u16string units = ToUtf16(utf8);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    // Low byte first and no byte order mark, the layout FromUtf16Bytes expects: U+20AC becomes AC
    // 20.
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  return bytes;
}

std::string TextEncoding::FromUtf16Bytes(const std::vector<std::uint8_t>& bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  std::string out = FromUtf16(units);
  // An odd last byte is half a unit, so it is shown as one replacement and not dropped silently.
  if (bytes.size() % 2) AppendUtf8(out, kReplacement);
  return out;
}

// Well-formed text comes back unchanged, and damaged text comes back as valid UTF-8.
std::string TextEncoding::RoundTrip(std::string_view utf8) { return FromUtf16(ToUtf16(utf8)); }

// Counts the repaired text, so the result can differ from the input's size: a single stray byte FF
// counts as 3.
std::size_t TextEncoding::Utf8ByteCount(std::string_view utf8) { return RoundTrip(utf8).size(); }

// Counts units and not characters, so a code point above U+FFFF counts as 2.
std::size_t TextEncoding::Utf16Length(std::string_view utf8) { return ToUtf16(utf8).size(); }

// Stricter than NextCodePoint, as encoded surrogates are rejected even in pairs. Empty text is
// valid.
bool TextEncoding::IsValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int follow = 0;
    // The second byte's range depends on the lead (this is where overlongs and surrogates are cut).
    unsigned char low = 0x80, high = 0xBF;
    // Leads C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
      if (lead == 0xF0) low = 0x90;
      // F4 8F BF BF is U+10FFFF, the highest code point, so a larger second byte would go beyond
      // it.
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Has to come before the reads below, which rely on all following bytes being inside the text.
    if (i + static_cast<std::size_t>(follow) >= size) return false;  // cut off at the end
    if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (int k = 2; k <= follow; ++k)
      if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
    i += follow + 1;
  }
  return true;
}

}  // namespace engine
