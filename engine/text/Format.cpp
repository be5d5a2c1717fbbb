/*
 * Expands indexed placeholders in a format string and turns numbers into text in a fixed culture.
 * FormatArgs parses the string and hands each argument's pattern to FormatArg::ToString, which
 * converts the number to a Decimal and lets Fixed or General write it. Rounding works on decimal
 * digit strings, so integers keep full 64-bit precision and the separators do not depend on the C
 * locale. Malformed input is logged and shown in some readable form and does not raise an error.
 * FormatGroupedForDevice is the one path that reads the device's separator.
 */
#include "engine/text/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {
namespace {

// A decimal value 0.d1d2d3... x 10^exp with no trailing zeros in `digits`; empty digits is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;

  bool IsZero() const { return digits.empty(); }
  // Restores the canonical form after digits change. Each leading zero dropped lowers exp by one
  // so the value stays the same: "00120" with exp 3 becomes "12" with exp 1, both 1.2.
  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    if (lead) {
      digits.erase(0, lead);
      exp -= static_cast<int>(lead);
    }
    if (digits.empty()) exp = 0;
  }
  // Keeps `keep` leading digits, rounding half away from zero.
  void KeepDigits(int keep) {
    if (keep >= static_cast<int>(digits.size())) return;
    // A negative count means the first digit lies more than one place past the last kept one, so
    // the value rounds to zero: 0.004 to one decimal has exp -2 and keep -1.
    if (keep < 0) {
      digits.clear();
      exp = 0;
      return;
    }
    // With keep 0 the first digit alone decides: 0.06 to one decimal empties the digits, then the
    // carry below inserts a '1' and raises exp, giving 0.1.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      // Carries through trailing nines. 9.99 to one decimal keeps "99", which turns to "00", gets
      // a '1' in front and exp 2, and is trimmed to "1", read as 10.
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++exp;
      }
    }
    Trim();
  }
  // There are exp digits before the decimal point, so keeping `decimals` more gives the total to
  // keep.
  void RoundToDecimals(int decimals) { KeepDigits(exp + decimals); }
  // Positions outside the stored digits read as '0', which lets callers print the zeros that Trim
  // removed and those between the point and the first digit.
  char DigitAt(int position) const {  // position 0 is the first digit after "0."
    return position >= 0 && position < static_cast<int>(digits.size()) ? digits[position] : '0';
  }
};

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  // An integer of n digits is 0.ddd x 10^n, so exp is taken before Trim drops trailing zeros.
  d.exp = static_cast<int>(d.digits.size());
  d.Trim();
  return d;
}

// The value's first `precision` significant digits, as the game's runtime takes them before formatting.
Decimal FromDouble(double value, int precision) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buffer[64];
  // Scientific notation yields exactly `precision` digits whatever the magnitude. 1234.5 at 7
  // gives "1.234500e+03", read as digits 1234500 with exp 3 + 1 = 4, then trimmed to 12345.
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
  const char* e = buffer;
  while (*e && *e != 'e') {
    // Collecting digits alone skips the decimal point, whichever character the C locale uses for
    // it.
    if (*e >= '0' && *e <= '9') d.digits.push_back(*e);
    ++e;
  }
  d.exp = (*e == 'e' ? std::atoi(e + 1) : 0) + 1;
  d.Trim();
  return d;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
  d.RoundToDecimals(decimals);
  std::string integer;
  if (d.exp <= 0) {
    integer = "0";
  } else {
    for (int i = 0; i < d.exp; ++i) integer.push_back(d.DigitAt(i));
  }
  std::string out;
  // The sign is decided after rounding, so -0.4 with no decimals prints "0" and not "-0".
  if (d.negative && !d.IsZero()) out.push_back('-');
  if (grouped) {
    const int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
      // A comma goes before a digit when the count of digits left is a multiple of three: with
      // 1234567 that is at i = 1 and i = 4.
      if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
      out.push_back(integer[i]);
    }
  } else {
    out += integer;
  }
  if (decimals > 0) {
    out.push_back('.');
    // Decimals start at position exp, which is negative for small values: 0.05 has exp -1, so
    // positions -1 and 0 give "05".
    for (int i = 0; i < decimals; ++i) out.push_back(d.DigitAt(d.exp + i));
  }
  return out;
}

std::string General(Decimal d, int precision) {
  if (precision > 0) d.KeepDigits(precision);
  if (d.IsZero()) return "0";
  // Without a precision the limit is at least exp, so large values are never switched to
  // scientific form here; small ones still can be.
  const int p = precision > 0 ? precision : std::max<int>(static_cast<int>(d.digits.size()), d.exp);
  const int sciExp = d.exp - 1;
  std::string out = d.negative ? "-" : "";
  // sciExp is the exponent with one digit before the point. At precision 7, 15000000 has sciExp 7,
  // which is not below 7, and prints as 1.5E+07; 0.0001 has sciExp -4 and stays plain.
  if (sciExp >= -4 && sciExp < p) {
    if (d.exp <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-d.exp), '0');
      out += d.digits;
    } else {
      for (int i = 0; i < d.exp; ++i) out.push_back(d.DigitAt(i));
      if (static_cast<int>(d.digits.size()) > d.exp) out += "." + d.digits.substr(d.exp);
    }
    return out;
  }
  out.push_back(d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", sciExp < 0 ? '-' : '+', std::abs(sciExp));
  return out + exponent;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Counts the bytes that are not UTF-8 continuation bytes, so a multi-byte character takes one
// column when padding.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::string FormatArg::ToString(std::string_view pattern) const {
  // Text and bools ignore the pattern, even an invalid one, and log nothing.
  if (kind_ == Kind::Text) return text_;
  if (kind_ == Kind::Bool) return signed_ ? "True" : "False";

  char letter = 'G';
  int precision = -1;
  if (!pattern.empty()) {
    letter = static_cast<char>(pattern[0] & ~0x20);  // upper case
    bool valid = letter == 'N' || letter == 'F' || letter == 'D' || letter == 'G';
    if (pattern.size() > 1) {
      precision = 0;
      for (char c : pattern.substr(1)) {
        // Testing the value before it grows caps the precision at 999 and keeps the int from
        // overflowing.
        if (c < '0' || c > '9' || precision > 99) {
          valid = false;
          break;
        }
        precision = precision * 10 + (c - '0');
      }
    }
    if (!valid) {
      Log::Warning("Format: unknown pattern '" + std::string(pattern) + "', using the general format");
      letter = 'G';
      precision = -1;
    }
  }

  const bool integer = kind_ == Kind::Signed || kind_ == Kind::Unsigned;
  // Infinity and NaN must leave before FromDouble, which would find no digits in their printed
  // form and yield zero.
  if (!integer && !std::isfinite(double_)) return NonFinite(double_);

  Decimal value;
  if (kind_ == Kind::Signed) {
    // Negating the smallest 64-bit value would overflow, so one is added before the negation and
    // given back afterwards in unsigned arithmetic.
    const std::uint64_t magnitude =
        signed_ < 0 ? static_cast<std::uint64_t>(-(signed_ + 1)) + 1 : static_cast<std::uint64_t>(signed_);
    value = FromUnsigned(magnitude, signed_ < 0);
  } else if (kind_ == Kind::Unsigned) {
    value = FromUnsigned(unsigned_, false);
  } else {
    // A float is held as a double, and seven digits hide the noise of that widening: 0.1f prints
    // as 0.1.
    value = FromDouble(double_, kind_ == Kind::Float ? 7 : 15);
  }

  switch (letter) {
    case 'N':
      return Fixed(value, precision < 0 ? 2 : precision, true);
    case 'F':
      return Fixed(value, precision < 0 ? 2 : precision, false);
    case 'D': {
      if (!integer) {
        // Integers only; a whole-valued float still reads as the integer it holds.
        if (std::floor(double_) != double_ || std::fabs(double_) >= 9.2e18) {
          Log::Warning("Format: 'D' asks for an integer, got " + General(value, -1));
          return General(value, -1);
        }
      }
      std::string digits = Fixed(value, 0, false);
      const bool negative = !digits.empty() && digits[0] == '-';
      // The sign is set aside while padding so the zeros land behind it: -5 under D3 becomes
      // "-005".
      if (negative) digits.erase(0, 1);
      if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
      return negative ? "-" + digits : digits;
    }
    default:
      // Integers without a positive precision print in full and never in scientific form, while G3
      // turns 12345 into 1.23E+04.
      if (integer && precision <= 0) return Fixed(value, 0, false);
      return General(value, precision > 0 ? precision : (kind_ == Kind::Float ? 7 : 15));
  }
}

std::string FormatArgs(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  const std::size_t n = format.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = format[i];
    if (c == '}') {
      out.push_back('}');
      // A doubled closing brace gives one brace, and a single stray one is also accepted as text.
      i += (i + 1 < n && format[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    const std::size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) {
      Log::Warning("Format: unclosed placeholder in '" + std::string(format) + "'");
      out.append(format.substr(i));
      break;
    }
    const std::string_view whole = format.substr(i, close - i + 1);
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    // Moved past the placeholder before parsing it, so the error branches below can continue the
    // loop without reading it again.
    i = close + 1;

    // index[,alignment][:pattern]
    std::size_t p = 0;
    std::size_t index = 0;
    bool ok = p < inside.size() && inside[p] >= '0' && inside[p] <= '9';
    while (ok && p < inside.size() && inside[p] >= '0' && inside[p] <= '9') {
      index = index * 10 + static_cast<std::size_t>(inside[p++] - '0');
      // Stops a long run of digits before the index can overflow.
      if (index > 1000000) ok = false;
    }
    int alignment = 0;
    if (ok && p < inside.size() && inside[p] == ',') {
      ++p;
      const bool left = p < inside.size() && inside[p] == '-';
      if (left) ++p;
      ok = p < inside.size() && inside[p] >= '0' && inside[p] <= '9';
      // The bound limits alignment to 99999. Digits left over after it are neither the end nor a
      // ':', so the placeholder is then reported as malformed.
      while (ok && p < inside.size() && inside[p] >= '0' && inside[p] <= '9' && alignment < 10000)
        alignment = alignment * 10 + (inside[p++] - '0');
      if (left) alignment = -alignment;
    }
    std::string_view pattern;
    if (ok && p < inside.size()) {
      if (inside[p] == ':') {
        pattern = inside.substr(p + 1);
      } else {
        ok = false;
      }
    }
    if (!ok) {
      Log::Warning("Format: malformed placeholder " + std::string(whole) + " in '" + std::string(format) + "'");
      out.append(whole);
      continue;
    }
    if (index >= args.size()) {
      // Kept as written so the missing argument shows in the text instead of breaking the screen.
      Log::Warning("Format: placeholder " + std::string(whole) + " has no argument in '" + std::string(format) + "'");
      out.append(whole);
      continue;
    }
    std::string value = args.begin()[index].ToString(pattern);
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    const std::size_t length = CodePoints(value);
    // Width is a minimum: longer values are never cut. {0,5} with 42 writes three spaces and then
    // 42, and {0,-5} puts the spaces behind.
    if (length < width) {
      if (alignment > 0) {
        out.append(width - length, ' ');
        out += value;
      } else {
        out += value;
        out.append(width - length, ' ');
      }
    } else {
      out += value;
    }
  }
  return out;
}

std::string FormatGroupedForDevice(long long value) {
  // N0 writes no decimals, so every comma in the result is a group separator and can be replaced.
  // The replacement may be empty or several bytes long.
  const std::string grouped = FormatValue(value, "N0");
  const std::string& separator = Application::numberGroupSeparator;
  if (separator == ",") return grouped;
  std::string out;
  for (char c : grouped) {
    if (c == ',')
      out += separator;
    else
      out += c;
  }
  return out;
}

}  // namespace engine
