#pragma once
// Puts a picture into the phone's image store with a title and a description. On this machine the
// store is the "Pictures" folder of the shared storage: the picture as "<title>.png" with its
// description beside it in "<title>.txt"; the answer is the new picture's address.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "sdk/native/JavaWorld.h"

namespace engine {
class Texture2D;
}

class ImageSaver : public engine::Component {
 public:
  static constexpr const char* StoreFolder = "Pictures";

  // The store's answer, or nothing when the picture could not be stored.
  static std::optional<std::string> SaveImageToGallery(const engine::Texture2D& a_Texture, const std::string& a_Title,
                                                       const std::string& a_Description);
  // The current activity, looked up once.
  static sdk::native::ActivityArg GetActivity();
  // The picture as the platform's bitmap: its PNG bytes decoded again; nothing when that fails.
  static std::optional<engine::Texture2D> Texture2DToAndroidBitmap(const engine::Texture2D& a_Texture);
};
