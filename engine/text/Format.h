#pragma once
// The composite number formatter: "{0:N0} x{1}" with indexed placeholders, an optional alignment
// ("{0,5}", "{0,-5}") and a format pattern. The culture is fixed: "," groups thousands and "." is the
// decimal point, whatever the device says.
//
// Specs: N<d> (grouped, d decimals, default 2), F<d> (fixed, default 2), D<d> (integer padded with
// zeros to d digits), G<d> or none (general). The general format of a float shows at most 7
// significant digits, of a double 15, switching to "1.5E+07" style when the exponent reaches the
// precision or drops below -4. Rounding is half away from zero on those digits.
//
// A placeholder whose index has no argument is kept as written ("{3}") and logged; "{{" and "}}"
// are literal braces; an unclosed brace is kept as text. An unknown pattern formats generally.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of Format: an integer, a float, a double, a bool or text.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };

  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                             !std::is_same_v<T, char> && std::is_signed_v<T>,
                                         int> = 0>
  FormatArg(T value) : kind_(Kind::Signed), signed_(value) {}
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                             !std::is_same_v<T, char> && std::is_unsigned_v<T>,
                                         int> = 0>
  FormatArg(T value) : kind_(Kind::Unsigned), unsigned_(value) {}
  template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
  FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
  FormatArg(float value) : kind_(Kind::Float), double_(value) {}
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}
  FormatArg(bool value) : kind_(Kind::Bool), signed_(value ? 1 : 0) {}
  FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}
  FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
  FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
  FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}

  // The value under one pattern ("N0", "D2", "" ...).
  std::string ToString(std::string_view pattern = {}) const;

 private:
  Kind kind_;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  double double_ = 0;
  std::string text_;
};

std::string FormatArgs(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatArgs(format, {FormatArg(args)...});
}

// A single value under a pattern, as `value.ToString("N0")` reads.
template <typename T>
std::string FormatValue(const T& value, std::string_view pattern = {}) {
  return FormatArg(value).ToString(pattern);
}

// A whole number grouped in thousands by the device's group separator (Application's number
// format), as counters and wallets show amounts.
std::string FormatGroupedForDevice(long long value);

}  // namespace engine
