#pragma once
// Size hints a canvas layout reads (the chat bubbles size themselves to their text through it). A
// negative value means "no preference".
#include "engine/Component.h"

namespace engine::ui {

class LayoutElement : public Component {
 public:
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float width) { preferredWidth_ = width; }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float height) { preferredHeight_ = height; }
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float width) { minWidth_ = width; }

 private:
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
  float minWidth_ = -1;
};

}  // namespace engine::ui
