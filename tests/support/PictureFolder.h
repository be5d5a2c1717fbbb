#pragma once
// A picture folder of a test's own: PNGs and a manifest.json in a temp folder, handed to the shared
// picture table on Use() and taken back (no pictures) when the object goes.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class PictureFolder {
 public:
  ~PictureFolder();

  // Writes `image` as <file>.png and lists it under `name`; `extra` adds manifest members (rect,
  // pivot, border, aliases ...). The size defaults to the image's.
  void Add(const std::string& name, const engine::Texture2D& image, nlohmann::json extra = nlohmann::json::object(),
           std::string file = {});
  void Alias(const std::string& alias, const std::string& name) { aliases_[alias] = name; }
  // Writes the manifest and points the picture table at the folder.
  void Use();
  std::string File(const std::string& file) const { return folder_.File(file); }

  // A width x height image of one colour.
  static engine::Texture2D Solid(int width, int height, engine::Color color);
  // What a camera at the origin sees of the middle 64 x 64 units, on black, at one pixel a unit:
  // world (x, y) is pixel (x + 32, y + 32).
  static engine::Texture2D Shot();

 private:
  TempFolder folder_;
  nlohmann::json pictures_ = nlohmann::json::array();
  nlohmann::json aliases_ = nlohmann::json::object();
};

// Expects the pixel's colour (r, g, b) within `tolerance`.
void ExpectColor(const engine::Texture2D& image, int x, int y, engine::Color want, float tolerance = 0.02f);

}  // namespace testing_support
