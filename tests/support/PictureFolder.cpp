/*
 * Gathers test pictures in a folder, lends that folder to the shared picture table, and renders
 * and compares pixels. Entries collect in memory until Use writes the manifest, so Use has to come
 * after the pictures and aliases it should contain.
 */
#include "tests/support/PictureFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/PictureTable.h"
#include "engine/render/Renderer.h"

namespace testing_support {

// This body runs before folder_ is destroyed, so the table lets go of the folder before its files
// are deleted.
PictureFolder::~PictureFolder() { engine::PictureTable::Shared().SetFolder({}); }

void PictureFolder::Add(const std::string& name, const engine::Texture2D& image, nlohmann::json extra,
                        std::string file) {
  if (file.empty()) file = name + ".png";
  // A file already there is kept, so several names can share one image; a later Add then only
  // lists another entry.
  if (!std::filesystem::exists(folder_.Path() / file)) image.SavePNG(folder_.Path() / file);
  nlohmann::json entry = {{"name", name}, {"group", "test"}, {"file", file}, {"size", {image.width(), image.height()}}};
  // Runs after the defaults, so a "size" in `extra` replaces the image's own.
  for (auto it = extra.begin(); it != extra.end(); ++it) entry[it.key()] = it.value();
  pictures_.push_back(std::move(entry));
}

void PictureFolder::Use() {
  // The temporary stream closes at the end of this statement, so the manifest is complete before
  // the table is pointed at it.
  std::ofstream(folder_.Path() / "manifest.json")
      << nlohmann::json{{"version", 1}, {"pictures", pictures_}, {"aliases", aliases_}}.dump(1) << "\n";
  engine::PictureTable::Shared().SetFolder(folder_.Path().string());
}

engine::Texture2D PictureFolder::Solid(int width, int height, engine::Color color) {
  engine::Texture2D image(width, height);
  image.Fill(color);
  return image;
}

engine::Texture2D PictureFolder::Shot() {
  auto* object = engine::GameObject::Create("Camera");
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(32);
  camera->SetBackgroundColor(engine::Color::Black());
  engine::Texture2D image = engine::Renderer::Capture(*camera, 64, 64);
  engine::Destroy(object);
  return image;
}

void ExpectColor(const engine::Texture2D& image, int x, int y, engine::Color want, float tolerance) {
  const engine::Color got = image.GetPixel(x, y);
  EXPECT_NEAR(got.r, want.r, tolerance) << "pixel " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, tolerance) << "pixel " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, tolerance) << "pixel " << x << "," << y;
}

}  // namespace testing_support
