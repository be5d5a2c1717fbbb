#pragma once
// Every picture name the game asks for, recorded for the art check while a developer program makes every
// template and scene and plays the roads. Off by default: a note is one relaxed atomic load then. The
// kits note where a name is set or asked for (sprites, images, buttons, bars, skeleton attachments and
// clips); clips are "model/clip". The first context a name was noted under (a scene, a template path, a
// road) is kept with it, so a missing picture says where it was asked for.
#include <atomic>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SpriteNameCollector {
 public:
  enum class Kind { Sprite = 0, Clip = 1 };

  static void Enable(bool on);
  static bool enabled() { return enabled_.load(std::memory_order_relaxed); }
  static void Note(std::string_view name, Kind kind = Kind::Sprite) {
    if (enabled() && !name.empty()) Add(name, kind);
  }
  static void SetContext(std::string context);
  // Name -> first context, for one kind.
  static std::map<std::string, std::string> Names(Kind kind);
  static void Clear();
  // Writes "kind<TAB>name<TAB>context" lines (kind "sprite" or "clip"), sorted; the number written,
  // or -1 when the file cannot be written.
  static int WriteTsv(const std::string& path);

 private:
  static void Add(std::string_view name, Kind kind);
  static std::atomic<bool> enabled_;
};

}  // namespace engine
