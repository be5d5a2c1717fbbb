/*
 * Turns a resource path into a parsed JSON object, logging each failure and returning nothing for
 * it.
 */
#include "engine/MetadataFile.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

std::optional<Json> MetadataFile::Load(std::string_view path) {
  const std::string name = "resources/" + std::string(path) + ".json";
  if (!Resources::HasText(path)) {
    Log::Warning("no metadata file " + name + "; using defaults");
    return std::nullopt;
  }
  const auto text = Resources::LoadText(path);
  // Unreadable text, invalid JSON and a top-level array all end in the same error below.
  std::optional<Json> parsed = text ? json::Parse(*text, name) : std::nullopt;
  if (!parsed || !parsed->is_object()) {
    Log::Error("malformed metadata file " + name + "; using defaults");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace engine
