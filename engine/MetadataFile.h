#pragma once
// Metadata of models and clips: small JSON files under resources/ (Meta/Audio.json,
// Meta/Skeletons/<model>.json ...). A missing file is a warning, a malformed one an error naming the
// file; either way the caller falls back to its documented defaults.
#include <optional>
#include <string_view>

#include "engine/Json.h"

namespace engine {

struct MetadataFile {
  // The parsed object at `path` (without the extension), or nothing.
  static std::optional<Json> Load(std::string_view path);
};

}  // namespace engine
