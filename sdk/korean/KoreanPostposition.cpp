/*
 * Replaces each marker by looking at the last character already written to the output, so a form
 * just chosen counts as the syllable before a marker that follows directly. Everything else is
 * copied byte by byte; this keeps UTF-8 whole, since a marker begins with a lead byte and cannot
 * match inside a character.
 */
#include "sdk/korean/KoreanPostposition.h"

#include <array>
#include <cstdint>

namespace sdk {
namespace {

struct Marker {
  std::string_view written;    // as typed in the text
  std::string_view withFinal;  // after a syllable with a final consonant
  std::string_view withoutFinal;
  bool rieulTakesWithout;      // a final ㄹ counts as none ("으로" / "로")
};

// Both orders are accepted, since writers use either.
constexpr std::array<Marker, 14> kMarkers = {{
    {"이(가)", "이", "가", false},   {"가(이)", "이", "가", false},
    {"을(를)", "을", "를", false},   {"를(을)", "을", "를", false},
    {"은(는)", "은", "는", false},   {"는(은)", "은", "는", false},
    {"과(와)", "과", "와", false},   {"와(과)", "과", "와", false},
    {"아(야)", "아", "야", false},   {"야(아)", "아", "야", false},
    {"이랑(랑)", "이랑", "랑", false}, {"랑(이랑)", "이랑", "랑", false},
    {"으로(로)", "으로", "로", true}, {"로(으로)", "으로", "로", true},
}};

// The last code point of `text` (UTF-8), or 0.
char32_t LastCodePoint(std::string_view text) {
  // Zero lies outside the Hangul range, so a marker at the very start of the text is left as
  // written.
  if (text.empty()) return 0;
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + start);
  const std::size_t length = text.size() - start;
  if (length == 1) return bytes[0];
  if (length == 2) return ((bytes[0] & 0x1F) << 6) | (bytes[1] & 0x3F);
  if (length == 3) return ((bytes[0] & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
  if (length == 4)
    return ((bytes[0] & 0x07) << 18) | ((bytes[1] & 0x3F) << 12) | ((bytes[2] & 0x3F) << 6) | (bytes[3] & 0x3F);
  return 0;
}

}  // namespace

std::string KoreanPostposition::Apply(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const Marker* found = nullptr;
    for (const Marker& marker : kMarkers)
      if (text.substr(i, marker.written.size()) == marker.written) {
        found = &marker;
        break;
      }
    const char32_t before = found ? LastCodePoint(out) : 0;
    if (found && before >= 0xAC00 && before <= 0xD7A3) {
      // Hangul syllables come in runs of 28, one place per final consonant, with 0 for none and 8
      // for ㄹ. "책" (U+CC45) gives 8261 % 28 = 1, so "책을(를)" becomes "책을". "울" (U+C6B8) gives 6840
      // % 28 = 8, so "서울으로(로)" becomes "서울로" while "서울을(를)" becomes "서울을".
      const int finalConsonant = static_cast<int>((before - 0xAC00) % 28);
      const bool useFinal = finalConsonant != 0 && !(found->rieulTakesWithout && finalConsonant == 8);
      out += useFinal ? found->withFinal : found->withoutFinal;
      i += found->written.size();
      continue;
    }
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace sdk
