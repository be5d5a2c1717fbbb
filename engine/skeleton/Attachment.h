#pragma once
// What a slot shows: a named region with its sprite and size (0: the picture's own), placed on its
// slot's bone at an offset and a turn (degrees, anticlockwise).
#include <string>

namespace engine {

struct Attachment {
  std::string name;
  std::string sprite;  // the region drawn; the attachment's name when the data does not say
  float width = 0;
  float height = 0;
  float x = 0;
  float y = 0;
  float rotation = 0;

  // A copy that draws another sprite at that sprite's own size in the same place (accessories).
  Attachment CloneWithSprite(std::string newSprite, float newWidth, float newHeight) const {
    return Attachment{name, std::move(newSprite), newWidth, newHeight, x, y, rotation};
  }
};

}  // namespace engine
