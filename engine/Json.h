#pragma once
// Defensive JSON reading: numbers come in as doubles and are converted, a missing or mistyped
// member gives the caller's default, and parsing never throws. Server rows use typed values
// such as {"S": "text"}, {"N": "12"}, {"BOOL": "true"}, {"M": {...}}, {"L": [...]}.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;
// Keeps members in the order they were written, for walks that must follow the file's order.
using OrderedJson = nlohmann::ordered_json;

namespace json {

// The deepest nesting a parse accepts. The game's files are shallow, while copying, comparing and
// writing a value recurse once a level, so a damaged text of a million "[" would exhaust the stack.
inline constexpr int MaxDepth = 256;

// Parses text; on failure (deeper than MaxDepth included) logs one line naming `what` and returns
// nothing.
std::optional<Json> Parse(std::string_view text, std::string_view what = "json");
std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string_view what = "json");
// The same without the log line, for readers that report what they refuse themselves.
std::optional<Json> ParseQuietly(std::string_view text);
// The text with every \u escape of an unpaired UTF-16 surrogate turned into \ufffd, which other
// writers leave in names and the parser would reject together with the whole text.
std::string ReplaceLoneSurrogateEscapes(std::string_view text);

// Member readers; numbers written as text ("12") are accepted where a number is asked.
double GetDouble(const Json& object, std::string_view key, double fallback = 0.0);
int GetInt(const Json& object, std::string_view key, int fallback = 0);
std::int64_t GetLong(const Json& object, std::string_view key, std::int64_t fallback = 0);
bool GetBool(const Json& object, std::string_view key, bool fallback = false);
std::string GetString(const Json& object, std::string_view key, std::string_view fallback = {});
// The member itself, or a null value when it is missing.
const Json& Get(const Json& object, std::string_view key);
bool Has(const Json& object, std::string_view key);

// Conversions of a single value with the same leniency.
double ToDouble(const Json& value, double fallback = 0.0);
int ToInt(const Json& value, int fallback = 0);
std::string ToString(const Json& value, std::string_view fallback = {});

// Typed server values.
Json S(std::string_view text);
Json N(double number);
Json N(std::int64_t number);
Json Bool(bool value);
Json M(Json object);
// Unwraps a typed value ({"S": "a"} -> "a", {"N": "3"} -> 3, {"BOOL": "true"} -> true,
// {"M": {...}} -> object of unwrapped members, {"L": [...]} -> array); plain values pass through.
Json Unwrap(const Json& typed);
// The text inside {"S": ...} or {"N": ...}, or the fallback.
std::string TypedString(const Json& row, std::string_view key, std::string_view fallback = {});
double TypedNumber(const Json& row, std::string_view key, double fallback = 0.0);

}  // namespace json
}  // namespace engine
