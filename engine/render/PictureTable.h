#pragma once
// The pictures the art build made: a folder holding manifest.json (format in engine/README.md) and
// the PNG files it names. Sprites find their picture by the name they are labelled with; aliases are
// resolved one level. The PNGs are decoded on first use into premultiplied RGBA (rows from the bottom
// up, as Texture2D runs) and kept in a cache bounded in bytes, the least recently used file going
// first when a new one would pass the bound.
//
//   engine::PictureTable::Shared().SetFolder(artDir);      // empty: no pictures, sprites stay boxes
//   if (const engine::Picture* picture = table.Find("btn_common")) ...
//
// Main-thread use is the rule; the table still locks, so a gallery may decode from other threads.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/Math.h"
#include "engine/OnceLog.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Picture {
  std::string name;
  std::string file;  // relative to the folder
  // Drawn pixel size (of `rect` when given), at the 1280 x 720 reference.
  int width = 0, height = 0;
  // Source rectangle in the PNG, x and y from its top-left; width 0 for the whole file.
  RectInt rect;
  // Normalised, from the bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  // 9-slice borders in picture pixels: left, bottom, right, top; all 0 when the picture stretches.
  float border[4] = {0, 0, 0, 0};
  bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

// Decoded texels of a picture's file and the picture's part of it, in texture pixels (rows from the
// bottom).
struct PictureTexels {
  std::shared_ptr<const Texture2D> texture;
  RectInt source;
};

class PictureTable {
 public:
  static constexpr std::size_t kDefaultCacheBytes = 192u * 1024u * 1024u;

  static PictureTable& Shared();
  // The folder the build made pictures into (compiled in), or empty when this build has none.
  static std::string DefaultFolder();

  // Reads `folder`/manifest.json and forgets every decoded file. Empty: no pictures. False (logged)
  // when the manifest cannot be read; the table is then empty.
  bool SetFolder(const std::string& folder);
  const std::string& folder() const { return folder_; }
  std::size_t size() const { return pictures_.size(); }

  // The picture a name draws (aliases resolved), or null; a name with no picture is logged once.
  const Picture* Find(std::string_view name);
  // Null texture when the file cannot be read or decoded (logged once per file).
  PictureTexels Texels(const Picture& picture);

  // Bytes of decoded texels held now, and the bound they are kept under.
  std::size_t CachedBytes() const;
  std::size_t cacheLimit() const { return limit_; }
  void SetCacheLimit(std::size_t bytes);
  // Changes whenever the folder does: drawables that remember a lookup compare it.
  std::uint32_t generation() const { return generation_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Decoded {
    std::shared_ptr<const Texture2D> texture;
    std::size_t bytes = 0;
    std::list<std::string>::iterator use;
  };
  void Trim(std::size_t incoming);

  mutable std::mutex mutex_;
  std::string folder_;
  std::unordered_map<std::string, Picture, Hash, std::equal_to<>> pictures_;
  std::unordered_map<std::string, const Picture*, Hash, std::equal_to<>> aliases_;
  std::unordered_map<std::string, Decoded, Hash, std::equal_to<>> decoded_;
  std::unordered_set<std::string, Hash, std::equal_to<>> failed_;
  std::list<std::string> uses_;  // most recent first
  std::size_t bytes_ = 0;
  std::size_t limit_ = kDefaultCacheBytes;
  std::uint32_t generation_ = 0;
  OnceLog missing_;
};

}  // namespace engine
