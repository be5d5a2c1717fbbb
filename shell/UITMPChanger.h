#pragma once
// Gives its text the font of the current language (outlined or not).
#include "engine/Component.h"
#include "shell/Language.h"

namespace engine {
class TextMesh;
}

class UITMPChanger : public engine::Component {
 public:
  bool IsAutoChange = true;
  bool OutlineFont = false;

  // FontChange on every changer that changes by itself, inactive ones too.
  static void ChangeAll();

  void FontChange();
  void FontChange(bool outlineFont);
  void FontChange(Language language);
  void Start() override;

 private:
  engine::TextMesh* text_ = nullptr;
};
