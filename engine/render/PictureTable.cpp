/*
 * Keeps the named pictures of one art folder and decodes their image files when first asked for.
 * SetFolder reads the manifest into a name map and an alias map, Find turns a name into a Picture,
 * and Texels turns that Picture into premultiplied texels and the rectangle to read. Decoded files
 * are cached up to a byte limit, with the least recently used dropped first. Methods that touch
 * this state hold mutex_, except Trim, which counts on its caller holding it.
 */
#include "engine/render/PictureTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/render/ArtFolder.h"

namespace engine {
namespace {

// A file that cannot be opened gives nullopt; an empty file gives an empty vector.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Texels keep colour times alpha, so bilinear taps across a transparent edge do not darken it.
void Premultiply(Texture2D& texture) {
  std::uint32_t* p = texture.data();
  const std::size_t count = static_cast<std::size_t>(texture.width()) * texture.height();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t a = p[i] >> 24;
    // Opaque texels would come out unchanged.
    if (a == 255) continue;
    // Adding 127 rounds to the nearest value: colour 100 at alpha 127 is 49.8 and becomes 50,
    // where plain division would give 49.
    const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    p[i] = mul(p[i] & 0xFF) | mul((p[i] >> 8) & 0xFF) << 8 | mul((p[i] >> 16) & 0xFF) << 16 | a << 24;
  }
}

// A missing array, or one too short, yields the fallback, so a picture without a pivot gets its
// centre, 0.5 and 0.5.
float Number(const Json& array, std::size_t index, float fallback) {
  return array.is_array() && index < array.size() ? static_cast<float>(json::ToDouble(array[index], fallback))
                                                  : fallback;
}

Picture ReadPicture(const Json& entry) {
  Picture picture;
  picture.name = json::GetString(entry, "name");
  picture.file = json::GetString(entry, "file");
  const Json& size = json::Get(entry, "size");
  picture.width = static_cast<int>(Number(size, 0, 0));
  picture.height = static_cast<int>(Number(size, 1, 0));
  const Json& rect = json::Get(entry, "rect");
  // A rectangle that is not exactly four entries long is ignored.
  if (rect.is_array() && rect.size() == 4) {
    picture.rect = {static_cast<int>(Number(rect, 0, 0)), static_cast<int>(Number(rect, 1, 0)),
                    static_cast<int>(Number(rect, 2, 0)), static_cast<int>(Number(rect, 3, 0))};
  }
  const Json& pivot = json::Get(entry, "pivot");
  picture.pivot = {Number(pivot, 0, 0.5f), Number(pivot, 1, 0.5f)};
  const Json& border = json::Get(entry, "border");
  // Negative borders become 0, which keeps the painter's cuts in order.
  for (std::size_t i = 0; i < 4; ++i) picture.border[i] = std::max(0.0f, Number(border, i, 0));
  return picture;
}

}  // namespace

PictureTable& PictureTable::Shared() {
  static PictureTable table;
  return table;
}

std::string PictureTable::DefaultFolder() { return CompiledArtFolder(); }

bool PictureTable::SetFolder(const std::string& folder) {
  std::lock_guard lock(mutex_);
  // Remembered lookups compare this number, so the change tells them that their Picture pointers,
  // about to be freed, must be asked for again.
  ++generation_;
  folder_ = folder;
  pictures_.clear();
  aliases_.clear();
  decoded_.clear();
  uses_.clear();
  bytes_ = 0;
  failed_.clear();
  missing_ = OnceLog();
  // An empty folder counts as success: the table stays empty and Find returns null without a
  // warning.
  if (folder.empty()) return true;
  const std::filesystem::path manifest = std::filesystem::path(folder) / "manifest.json";
  const auto bytes = ReadBytes(manifest);
  if (!bytes) {
    Log::Warning("PictureTable: no picture manifest at " + manifest.string() + "; sprites are drawn as boxes");
    return false;
  }
  const auto parsed =
      json::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), manifest.string());
  if (!parsed || !parsed->is_object()) return false;
  const Json& entries = json::Get(*parsed, "pictures");
  if (entries.is_array()) {
    for (const Json& entry : entries) {
      if (!entry.is_object()) continue;
      Picture picture = ReadPicture(entry);
      if (picture.name.empty() || picture.file.empty()) {
        Log::Warning("PictureTable: a picture in " + manifest.string() + " has no name or file; skipped");
        continue;
      }
      // The key is copied out first because the picture itself is moved in the same call. When a
      // name occurs twice, the later entry replaces the earlier.
      std::string name = picture.name;
      pictures_.insert_or_assign(std::move(name), std::move(picture));
    }
  }
  // Aliases: the manifest's table, and any listed on an entry.
  const auto addAlias = [&](const std::string& alias, std::string_view target) {
    const auto it = pictures_.find(target);
    if (it == pictures_.end()) {
      Log::Warning("PictureTable: alias " + alias + " names " + std::string(target) + ", which has no picture");
      return;
    }
    // A picture's own name wins over an alias spelled the same. The alias points into pictures_,
    // so aliases are added only once all pictures are in, which also lets them name any entry
    // regardless of its place in the manifest.
    if (!pictures_.contains(alias)) aliases_.insert_or_assign(alias, &it->second);
  };
  const Json& aliases = json::Get(*parsed, "aliases");
  if (aliases.is_object()) {
    for (auto it = aliases.begin(); it != aliases.end(); ++it)
      if (it.value().is_string()) addAlias(it.key(), it.value().get<std::string>());
  }
  // These run after the manifest's table, so an alias given in both places ends up with the target
  // listed here.
  for (const Json& entry : entries.is_array() ? entries : Json::array()) {
    const Json& listed = json::Get(entry, "aliases");
    if (!listed.is_array()) continue;
    const std::string target = json::GetString(entry, "name");
    for (const Json& alias : listed)
      if (alias.is_string()) addAlias(alias.get<std::string>(), target);
  }
  return true;
}

// The pointer returned is good until the next SetFolder, which clears the map it points into.
const Picture* PictureTable::Find(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (folder_.empty() || name.empty()) return nullptr;
  if (const auto it = pictures_.find(name); it != pictures_.end()) return &it->second;
  if (const auto it = aliases_.find(name); it != aliases_.end()) return it->second;
  missing_.Warn(name, "PictureTable: no picture named " + std::string(name) + "; drawn as its labelled box");
  return nullptr;
}

PictureTexels PictureTable::Texels(const Picture& picture) {
  std::lock_guard lock(mutex_);
  std::shared_ptr<const Texture2D> texture;
  // The cache is keyed by file, not by picture name, so pictures sharing one image file decode it
  // once.
  if (const auto it = decoded_.find(picture.file); it != decoded_.end()) {
    // Splicing moves the file to the front, the most recently used end, and keeps the iterator
    // stored in its cache entry valid.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    texture = it->second.texture;
  } else {
    // A file that failed once is not tried again until SetFolder clears the set.
    if (failed_.contains(picture.file)) return {};
    const std::filesystem::path path = std::filesystem::path(folder_) / picture.file;
    const auto bytes = ReadBytes(path);
    std::optional<Texture2D> image = bytes ? Texture2D::DecodePNG(*bytes) : std::nullopt;
    if (!image) {
      Log::Warning("PictureTable: cannot read the picture file " + path.string() + "; drawn as its labelled box");
      failed_.insert(picture.file);
      return {};
    }
    Premultiply(*image);
    // Four bytes a texel: an image of 1024 x 1024 counts as 4 MiB.
    const std::size_t bytesNeeded = static_cast<std::size_t>(image->width()) * image->height() * 4;
    // Room is made before the new image is added, so it cannot evict itself. One larger than the
    // whole limit empties the cache and is still kept.
    Trim(bytesNeeded);
    // Shared ownership lets a caller go on using texels whose cache entry has since been trimmed.
    texture = std::make_shared<const Texture2D>(std::move(*image));
    uses_.push_front(picture.file);
    decoded_.insert_or_assign(picture.file, Decoded{texture, bytesNeeded, uses_.begin()});
    bytes_ += bytesNeeded;
  }
  // The manifest's rectangle runs from the top-left; texture rows run from the bottom.
  RectInt source{0, 0, texture->width(), texture->height()};
  // Without a rectangle of positive size the picture is the whole image.
  if (picture.rect.width > 0 && picture.rect.height > 0) {
    const int x0 = std::clamp(picture.rect.x, 0, texture->width() - 1);
    const int top = std::clamp(picture.rect.y, 0, texture->height() - 1);
    // The corner was clamped inside the image, so at least one texel is left for the width and the
    // height.
    const int w = std::clamp(picture.rect.width, 1, texture->width() - x0);
    const int h = std::clamp(picture.rect.height, 1, texture->height() - top);
    // In an image 100 high, a rectangle at y 10 with height 30 starts at row 60 from the bottom.
    source = {x0, texture->height() - top - h, w, h};
  }
  return {std::move(texture), source};
}

void PictureTable::Trim(std::size_t incoming) {
  while (!uses_.empty() && bytes_ + incoming > limit_) {
    // Each file in uses_ has an entry in decoded_, as the two are filled and emptied together, so
    // the result needs no check.
    const auto it = decoded_.find(uses_.back());
    bytes_ -= it->second.bytes;
    decoded_.erase(it);
    uses_.pop_back();
  }
}

std::size_t PictureTable::CachedBytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

void PictureTable::SetCacheLimit(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  limit_ = bytes;
  // A lowered limit takes effect at once, not at the next decode.
  Trim(0);
}

}  // namespace engine
