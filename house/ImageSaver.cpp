/*
 * Writes a texture as a PNG in the shared picture folder with its description in a text file
 * beside it, and answers with a file address. The texture first goes through an encode and decode
 * round trip, so one that fails it is turned away before anything is written. The activity is made
 * on first request and kept.
 */
#include "house/ImageSaver.h"

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/render/Texture2D.h"

namespace fs = std::filesystem;

namespace {

std::optional<sdk::native::ActivityArg> activity;

// A title names a file: separators and other characters a folder cannot hold become "_".
std::string FileName(const std::string& title) {
  std::string name = title.empty() ? "Picture" : title;
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') c = '_';
  return name;
}

// The flush counts too: bytes still buffered may fail to reach the disk after a good write call.
// An existing file of that name is replaced.
bool WriteBytes(const fs::path& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out.write(data, static_cast<std::streamsize>(size))) && static_cast<bool>(out.flush());
}

}  // namespace

sdk::native::ActivityArg ImageSaver::GetActivity() {
  if (!activity) activity.emplace();
  return *activity;
}

std::optional<engine::Texture2D> ImageSaver::Texture2DToAndroidBitmap(const engine::Texture2D& a_Texture) {
  return engine::Texture2D::DecodePNG(a_Texture.EncodeToPNG());
}

std::optional<std::string> ImageSaver::SaveImageToGallery(const engine::Texture2D& a_Texture, const std::string& a_Title,
                                                          const std::string& a_Description) {
  GetActivity();
  const std::optional<engine::Texture2D> bitmap = Texture2DToAndroidBitmap(a_Texture);
  if (!bitmap) return std::nullopt;
  const fs::path folder = fs::path(sdk::native::JavaWorld::Get().SharedStorageRoot()) / StoreFolder;
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path picture = folder / (FileName(a_Title) + ".png");
  const std::vector<std::uint8_t> bytes = bitmap->EncodeToPNG();
  // Swaps the last extension: title "a.b" gives "a.b.png" and "a.b.txt".
  const fs::path note = fs::path(picture).replace_extension(".txt");
  if (bytes.empty() || !WriteBytes(picture, reinterpret_cast<const char*>(bytes.data()), bytes.size()) ||
      !WriteBytes(note, a_Description.data(), a_Description.size())) {
    engine::Log::Error("ImageSaver: cannot store " + picture.string());
    // Either write failing takes both files away, so no picture stays without its note.
    fs::remove(picture, error);
    fs::remove(note, error);
    return std::nullopt;
  }
  return "file://" + picture.string();
}
