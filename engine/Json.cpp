/*
 * Reads JSON leniently. A text is scanned for depth before the parser sees it, and a failed parse
 * comes back as an empty optional. The member readers fetch through Get, which answers a miss with
 * a shared null value, so the conversion after it ends at the caller's fallback. Numeric
 * conversions go through NumberOf. S, N, Bool and M build the tagged server values, and Unwrap
 * takes the tags off again for TypedString and TypedNumber.
 */
#include "engine/Json.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace engine::json {
namespace {

// Get returns a reference, so a miss needs a null that outlives the call; this one static object
// serves them all.
const Json& NullValue() {
  static const Json null;
  return null;
}

std::optional<double> NumberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // strtod leaves `end` at the start of an empty text, which is also its end, so without this
    // test "" would read as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "12" gives 12, "12px" gives nothing.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return parsed;
  }
  return std::nullopt;
}

// Drops the fraction toward zero (2.9 gives 2, -2.9 gives -2). A number outside T's range gives
// the fallback, not the nearest limit: 3e9 as an int is refused. The range test must come before
// the cast, which is undefined for a value that does not fit.
template <typename T>
T ClampToInteger(double number, T fallback) {
  // NaN would pass both range comparisons below, since each is false for it, and reach the cast.
  if (!std::isfinite(number)) return fallback;
  const double truncated = std::trunc(number);
  // The largest int64 rounds up to 2^63 as a double, so the upper bound is "below max + 1".
  if (truncated < static_cast<double>(std::numeric_limits<T>::min()) ||
      truncated >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
    return fallback;
  return static_cast<T>(truncated);
}

}  // namespace

namespace {

// Whether brackets outside strings nest deeper than MaxDepth (the parser checks the rest).
bool TooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The 256th open bracket still passes; the 257th ends the scan.
      if (++depth > MaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

template <typename Value>
std::optional<Value> ParseAs(std::string_view text, std::string_view what, bool log) {
  if (TooDeep(text)) {
    if (log) Log::Warning(std::string(what) + " nests deeper than " + std::to_string(MaxDepth) + " levels; not read");
    return std::nullopt;
  }
  // No callback and no exceptions: bad text comes back as a discarded value, tested next.
  Value parsed = Value::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    if (log) Log::Warning(std::string("could not parse ") + std::string(what) + " as JSON");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string_view what) { return ParseAs<Json>(text, what, true); }

std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string_view what) {
  return ParseAs<OrderedJson>(text, what, true);
}

std::optional<Json> ParseQuietly(std::string_view text) { return ParseAs<Json>(text, {}, false); }

namespace {
// The value of the four hex digits at text[at], or -1.
int HexUnit(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return -1;
    // For "00e9" the value runs 0, 0, 14, then 14 * 16 + 9 = 233.
    value = value * 16 + digit;
  }
  return value;
}
// The -1 of a malformed escape lies outside both surrogate ranges, so it never counts as either
// half.
bool IsHigh(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
}  // namespace

std::string ReplaceLoneSurrogateEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i++];
      continue;
    }
    if (text[i + 1] != 'u') {
      // Any other escape (a doubled backslash too) is copied whole: its second character starts nothing.
      out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    const int unit = HexUnit(text, i + 2);
    // The length test guards the reads at i + 6 and i + 7; HexUnit checks the bounds of its own
    // digits.
    const bool paired = IsHigh(unit) && i + 7 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u' &&
                        IsLow(HexUnit(text, i + 8));
    if (paired) {
      out.append(text.substr(i, 12));
      i += 12;
    } else if (IsHigh(unit) || IsLow(unit)) {
      // Six characters replace six, so the output never outgrows the reserved size.
      out += "\\ufffd";
      i += 6;
    } else {
      // Only the backslash and the u are copied here; the digits, valid or not, follow as ordinary
      // characters.
      out.append(text.substr(i, 2));
      i += 2;
    }
  }
  return out;
}

// The result points into `object`, or at the shared null, so it must not be used after that member
// is gone. A stored null and a missing member look the same here; Has tells them apart.
const Json& Get(const Json& object, std::string_view key) {
  if (!object.is_object()) return NullValue();
  auto it = object.find(key);
  return it == object.end() ? NullValue() : *it;
}

bool Has(const Json& object, std::string_view key) {
  return object.is_object() && object.find(key) != object.end();
}

double ToDouble(const Json& value, double fallback) { return NumberOf(value).value_or(fallback); }

int ToInt(const Json& value, int fallback) {
  auto number = NumberOf(value);
  return number ? ClampToInteger<int>(*number, fallback) : fallback;
}

std::string ToString(const Json& value, std::string_view fallback) {
  if (value.is_string()) return value.get<std::string>();
  // Integers are tested first because is_number is true for them as well; dump is left to write
  // the fractions.
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number()) return value.dump();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return std::string(fallback);
}

double GetDouble(const Json& object, std::string_view key, double fallback) {
  return ToDouble(Get(object, key), fallback);
}
int GetInt(const Json& object, std::string_view key, int fallback) { return ToInt(Get(object, key), fallback); }
std::int64_t GetLong(const Json& object, std::string_view key, std::int64_t fallback) {
  auto number = NumberOf(Get(object, key));
  return number ? ClampToInteger<std::int64_t>(*number, fallback) : fallback;
}
// Does not use NumberOf: the number 1 is true, but the text "1" is none of the four accepted
// spellings and gives the fallback.
bool GetBool(const Json& object, std::string_view key, bool fallback) {
  const Json& value = Get(object, key);
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "true" || text == "True") return true;
    if (text == "false" || text == "False") return false;
    return fallback;
  }
  if (value.is_number()) return value.get<double>() != 0.0;
  return fallback;
}
std::string GetString(const Json& object, std::string_view key, std::string_view fallback) {
  return ToString(Get(object, key), fallback);
}

Json S(std::string_view text) { return Json{{"S", std::string(text)}}; }
// Whole numbers below 9.0e15, where a double still holds each integer exactly, go to the integer
// overload, so 3.0 is written as "3" and not "3.0". The cast picks that overload; without it the
// call would recurse.
Json N(double number) {
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
    return N(static_cast<std::int64_t>(number));
  return Json{{"N", Json(number).dump()}};
}
Json N(std::int64_t number) { return Json{{"N", std::to_string(number)}}; }
Json Bool(bool value) { return Json{{"BOOL", value ? "true" : "false"}}; }
// Wraps only the outer object; its members must already be typed if they are to be.
Json M(Json object) { return Json{{"M", std::move(object)}}; }

// Only an object with exactly one member can be a typed value, and its key picks the case. M and L
// unwrap each child by recursion, so {"M": {"a": {"N": "3"}}} becomes {"a": 3}. An unknown tag
// returns the value unchanged.
Json Unwrap(const Json& typed) {
  if (!typed.is_object() || typed.size() != 1) return typed;
  const auto first = typed.begin();  // an iterator, not items(): its proxy would not outlive this line
  const std::string& tag = first.key();
  const Json& inner = first.value();
  if (tag == "S") return inner.is_string() ? inner : Json(ToString(inner));
  if (tag == "N") {
    auto number = NumberOf(inner);
    if (!number) return Json(0);
    // Whole values become integers so that ToString later gives "3" rather than "3.0".
    if (*number == std::trunc(*number) && std::fabs(*number) < 9.0e15) return Json(static_cast<std::int64_t>(*number));
    return Json(*number);
  }
  if (tag == "BOOL") return Json(inner.is_boolean() ? inner.get<bool>() : ToString(inner) == "true");
  if (tag == "NULL") return Json();
  if (tag == "M") {
    // Starting from an empty object keeps an empty M an object instead of null.
    Json out = Json::object();
    if (inner.is_object())
      for (const auto& [key, value] : inner.items()) out[key] = Unwrap(value);
    return out;
  }
  if (tag == "L") {
    Json out = Json::array();
    if (inner.is_array())
      for (const auto& value : inner) out.push_back(Unwrap(value));
    return out;
  }
  return typed;
}

std::string TypedString(const Json& row, std::string_view key, std::string_view fallback) {
  const Json& value = Get(row, key);
  // A missing member takes the fallback here; a map, list or NULL gets it from ToString, which has
  // no text for them.
  if (value.is_null()) return std::string(fallback);
  return ToString(Unwrap(value), fallback);
}

double TypedNumber(const Json& row, std::string_view key, double fallback) {
  const Json& value = Get(row, key);
  if (value.is_null()) return fallback;
  return ToDouble(Unwrap(value), fallback);
}

}  // namespace engine::json
