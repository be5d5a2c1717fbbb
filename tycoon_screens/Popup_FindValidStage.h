#pragma once
// The find-a-stage message of a section whose listed stage has all its medals: its confirm shows the
// stage still worth playing on the start screen.
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}

class Popup_FindValidStage : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_FindValidStage";

  engine::TextMesh* Text_Ment = nullptr;
  // The stage to show.
  int TargetIndex = -1;

  void Initialize(const std::string& ment, int targetIndex);
  void FindLevel();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
