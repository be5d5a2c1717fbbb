/*
 * Reads text through a map keyed by path, so a path goes to the resource loader once until Clear
 * empties the map.
 */
#ifdef QUILLBIT_DEV_TOOLS
#include "shell/VResource.h"

#include "engine/Resources.h"

std::map<std::string, std::any> VResource::resourceCache;

template <>
std::optional<std::string> VResource::Load<std::string>(const std::string& path) {
  auto found = resourceCache.find(path);
  if (found == resourceCache.end())
    found = resourceCache.emplace(path, engine::Resources::LoadText(path)).first;
  // The pointer form of any_cast gives null for another stored type instead of throwing.
  if (const auto* text = std::any_cast<std::optional<std::string>>(&found->second)) return *text;
  return std::nullopt;
}

void VResource::Clear() { resourceCache.clear(); }
#endif
