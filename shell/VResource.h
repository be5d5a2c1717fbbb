#pragma once
// A cache of loaded resources by path, remembering misses too. Nothing calls it yet. Developer
// builds only.
#ifdef QUILLBIT_DEV_TOOLS
#include <any>
#include <map>
#include <optional>
#include <string>

struct VResource {
  // A text resource ("TextAssets/..."), loaded once; nothing when there is none, or when the path was
  // first cached as another kind.
  template <typename T>
  static std::optional<T> Load(const std::string& path);
  static void Clear();

  static std::map<std::string, std::any> resourceCache;
};

template <>
std::optional<std::string> VResource::Load<std::string>(const std::string& path);
#endif
