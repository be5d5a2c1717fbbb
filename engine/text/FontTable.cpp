/*
 * Looks fonts up by name in a fixed table and estimates how wide a code point is drawn, without
 * opening a font file. A caller resolves a name through Get, then passes the returned row to
 * Advance with a code point and a style. The rows are compile-time data with static lifetime, so
 * the references and the span handed out stay valid for the whole run. The one piece of mutable
 * state is the log of unknown names inside Get.
 */
#include "engine/text/FontTable.h"

#include <array>
#include <mutex>
#include <string>

#include "engine/OnceLog.h"

namespace engine {
namespace {

//                               space narrow digit lower lowerW upper upperW punct  wide  other
constexpr std::array<FontInfo, 6> kFonts{{
    {"Souses", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", false,
     0.30f, 0.26f, 0.56f, 0.52f, 0.80f, 0.64f, 0.86f, 0.40f, 1.00f, 0.58f},
    {"Souses_Outline", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", true,
     0.30f, 0.26f, 0.56f, 0.52f, 0.80f, 0.64f, 0.86f, 0.40f, 1.00f, 0.58f},
    {"TmonMonsori", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", false,
     0.32f, 0.30f, 0.60f, 0.56f, 0.84f, 0.70f, 0.90f, 0.44f, 1.00f, 0.62f},
    {"TmonMonsori_Outline", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", true,
     0.32f, 0.30f, 0.60f, 0.56f, 0.84f, 0.70f, 0.90f, 0.44f, 1.00f, 0.62f},
    {"NotoSansCJKsc", "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf", false,
     0.26f, 0.24f, 0.52f, 0.48f, 0.74f, 0.60f, 0.80f, 0.36f, 1.00f, 0.54f},
    {"NotoSansCJKsc_Outline", "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf", true,
     0.26f, 0.24f, 0.52f, 0.48f, 0.74f, 0.60f, 0.80f, 0.36f, 1.00f, 0.54f},
}};

constexpr float kBoldFactor = 1.06f;
constexpr float kOutlineRim = 0.04f;

// Ranges counted as full width, mainly East Asian scripts and emoji. Advance asks this after its
// ASCII tests, so a code point outside these ranges falls to the font's `other` advance.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::span<const FontInfo> FontTable::All() { return kFonts; }

bool FontTable::IsKnown(std::string_view name) {
  for (const FontInfo& font : kFonts)
    if (font.name == name) return true;
  return false;
}

const FontInfo& FontTable::Get(std::string_view name) {
  for (const FontInfo& font : kFonts)
    if (font.name == name) return font;
  // Reached when no row matches. The log is shared by all callers, so the lock covers it, while a
  // successful lookup returns earlier and never locks.
  static std::mutex mutex;
  static OnceLog unknown;
  std::lock_guard lock(mutex);
  unknown.Warn(name, "Font: unknown font '" + std::string(name) + "', using " + std::string(kDefaultFont));
  // The first row has to stay the one named by kDefaultFont, because the message above announces
  // that name.
  return kFonts[0];
}

float FontTable::Advance(const FontInfo& font, char32_t c, FontStyle style) {
  float em;
  // The order of the tests matters: the narrow letters and m, w, M, W must be picked out before
  // the general letter ranges that also contain them.
  if (c == ' ' || c == 0x3000) {
    em = c == ' ' ? font.space : font.wide;
  } else if (c == 'i' || c == 'l' || c == 'j' || c == 'I' || c == '.' || c == ',' || c == ':' || c == ';' ||
             c == '\'' || c == '!' || c == '|' || c == '`') {
    em = font.narrow;
  } else if (c >= '0' && c <= '9') {
    em = font.digit;
  } else if (c == 'm' || c == 'w') {
    em = font.lowerWide;
  } else if (c >= 'a' && c <= 'z') {
    em = font.lower;
  } else if (c == 'M' || c == 'W') {
    em = font.upperWide;
  } else if (c >= 'A' && c <= 'Z') {
    em = font.upper;
  } else if (c < 0x20 || c == 0x200B || c == 0xFEFF) {
    em = 0;  // controls and zero-width marks
  } else if (c < 0x80) {
    em = font.punctuation;
  } else if (IsWide(c)) {
    em = font.wide;
  } else {
    em = font.other;
  }
  // Zero-width code points leave here, otherwise the outline rim below would give them a width.
  if (em == 0) return 0;
  // The rim is added after the bold factor and so is not scaled: a bold 'm' in Souses_Outline
  // gives 0.80 * 1.06 + 0.04 = 0.888 em.
  if (style == FontStyle::Bold) em *= kBoldFactor;
  if (font.outline) em += kOutlineRim;
  return em;
}

}  // namespace engine
