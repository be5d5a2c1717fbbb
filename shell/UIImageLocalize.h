#pragma once
// A packed sprite that shows the picture of the current language: animation n is language n.
#include "engine/Component.h"
#include "shell/Language.h"

class UIImageLocalize : public engine::Component {
 public:
  Language lastLanguage = Language::Korean;

  // Localize on every one of the loaded scenes (after a language change).
  static void LocalizeAll();

  void Localize();
  void Start() override;
  void OnEnable() override;
};
