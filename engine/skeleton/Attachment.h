#pragma once
// What a slot shows: a named region with its sprite and size.
#include <string>

namespace engine {

struct Attachment {
  std::string name;
  std::string sprite;  // the region drawn; the attachment's name when the data does not say
  float width = 0;
  float height = 0;

  // A copy that draws another sprite at that sprite's own size (accessories).
  Attachment CloneWithSprite(std::string newSprite, float newWidth, float newHeight) const {
    return Attachment{name, std::move(newSprite), newWidth, newHeight};
  }
};

}  // namespace engine
