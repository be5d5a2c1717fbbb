#pragma once
// Fades a text out, swaps it, fades the new one in (the live-ops screen).
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class TextMesh;
}

class FadeAndChangeText : public engine::Component {
 public:
  engine::TextMesh* Text = nullptr;

  // fadeIn is the length of the old text's fade-out, fadeOut that of the new text's fade-in.
  void Initialize(const std::string& changedText, float fadeIn, float wait, float fadeOut, float outWait,
                  std::function<void()> endCallback);

 private:
  engine::Routine Change(std::string changedText, float fadeIn, float wait, float fadeOut, float outWait,
                         std::function<void()> endCallback);
};
