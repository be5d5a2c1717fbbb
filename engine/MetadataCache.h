#pragma once
// Metadata of models by name, read once (per engine, held by a kit's state) from
// resources/<folder><name>.json; a missing or malformed file gives the data's empty default.
// Data needs static Parse(name, json, source) and Empty(name).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/MetadataFile.h"

namespace engine {

template <typename Data>
class MetadataCache {
 public:
  explicit MetadataCache(std::string folder) : folder_(std::move(folder)) {}

  std::shared_ptr<const Data> Load(std::string_view name) {
    const std::string key(name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    const std::string path = folder_ + key;
    auto file = MetadataFile::Load(path);
    std::shared_ptr<const Data> data = file ? Data::Parse(key, *file, "resources/" + path + ".json") : Data::Empty(key);
    loaded_.emplace(key, data);
    return data;
  }

 private:
  std::string folder_;
  std::unordered_map<std::string, std::shared_ptr<const Data>> loaded_;
};

}  // namespace engine
