#pragma once
// A text that carries its key in the scene and shows the current language's text for it.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "shell/Language.h"

namespace engine {
class GameObject;
}

class UILocalize : public engine::Component {
 public:
  std::string key;
  Language lastLanguage = Language::Korean;

  // Template helper: localizes the text on `textObject` by key.
  static UILocalize* Attach(engine::GameObject* textObject, std::string_view key);
  // Localize on every UILocalize of the loaded scenes (after a language change).
  static void LocalizeAll();

  void Localize();
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  bool localized_ = false;
};
