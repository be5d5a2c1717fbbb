#pragma once
// The tutorial's talk box: the guiding character with a line of text at one of nine screen points.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class QuillbitTutorialTalkbox : public engine::Component {
 public:
  static constexpr float OpenSeconds = 0.5f;
  static constexpr float CloseSeconds = 0.2f;

  engine::ui::PackedSprite* Ps_Talkbox = nullptr;
  engine::ui::PackedSprite* Ps_Character = nullptr;
  engine::TextMesh* Text_Talk = nullptr;

  // Sets the text, rises 20 scaled units into place and fades in; endCallback when fully shown.
  void OpenTalkbox(const std::string& text, int positionIndex, std::function<void()> endCallback);
  void SetAlpha(float alpha);
  // 1 top, 2 left, 3 centre, 4 right, 5 bottom, 6 top left, 7 bottom left, 8 top right, 9 bottom right.
  static engine::Vec3 GetTalkboxLocalPosition(int index);

 private:
  engine::Routine Fade(bool in, float targetY, float rise, std::function<void()> endCallback);
};
