#pragma once
// The star package offer: the package's stars and its three items.
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}

class Popup_StarPackage : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_StarPackage";
  static constexpr const char* EndDateKey = "starpackage_endDate";
  engine::TextMesh* Text_StarCount = nullptr;
  engine::TextMesh* Text_ItemCount[3] = {nullptr, nullptr, nullptr};

  void Initialize();
  void Buy();
  // Closing the offer stamps the server time, which later offers read.
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
