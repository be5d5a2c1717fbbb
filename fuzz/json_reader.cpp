// Every JSON text the game reads (saves, server rows, metadata, seed files) goes through the
// defensive readers: parsing never throws, a parse that succeeds dumps to a text that parses to the
// same value, and the member readers and typed server values take whatever a member holds.
#include <string>

#include "engine/Json.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"

namespace json = engine::json;
using engine::Json;

namespace {

void ReadMembers(const Json& object) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    (void)json::GetInt(object, key, -1);
    (void)json::GetLong(object, key, -1);
    (void)json::GetDouble(object, key, -1);
    (void)json::GetBool(object, key, true);
    (void)json::GetString(object, key, "fallback");
    (void)json::TypedString(object, key, "fallback");
    (void)json::TypedNumber(object, key, -1);
    const Json unwrapped = json::Unwrap(it.value());
    (void)json::ToInt(unwrapped);
    (void)json::ToDouble(unwrapped);
    (void)json::ToString(unwrapped);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const std::string_view input = fuzz::Bytes(data, size);
  const auto parsed = json::Parse(input, "fuzz input");
  const auto ordered = json::ParseOrdered(input, "fuzz input");
  fuzz::Check(parsed.has_value() == ordered.has_value(), "both parsers agree on what is JSON");

  // Lone surrogates are the one repair; a text that parsed already has none to repair.
  const auto repaired = json::Parse(json::ReplaceLoneSurrogateEscapes(input), "fuzz input");
  if (parsed) fuzz::Check(repaired && *repaired == *parsed, "the surrogate repair leaves valid JSON as it is");
  if (!repaired) return 0;

  const std::string dumped = repaired->dump();
  const auto again = json::Parse(dumped, "fuzz dump");
  fuzz::Check(again && *again == *repaired, "a parsed value dumps to a text of the same value");

  (void)json::Unwrap(*repaired);
  if (repaired->is_object()) {
    ReadMembers(*repaired);
    for (const auto& value : *repaired)
      if (value.is_object()) ReadMembers(value);
  } else if (repaired->is_array()) {
    for (const auto& value : *repaired)
      if (value.is_object()) ReadMembers(value);
  }
  return 0;
}
