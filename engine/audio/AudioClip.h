#pragma once
// A sound by resource path ("Sounds/click_common") with its length in seconds, from the clip table.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
  std::string path;
  float length = 1.0f;

  // The clip at `path`; null for an empty path. A path the table does not list is logged once and
  // gets the table's default length.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
