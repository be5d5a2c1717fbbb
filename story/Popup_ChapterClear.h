/*
 * Initialize works through the pointer fields, which the template builder sets; it skips those
 * that are null and opens the popup itself, so callers need only instantiate the template and call
 * it once with the chapter number.
 */
#pragma once
// A chapter-clear notice with the reward and the current gold.
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
}
class CurrencyEffect;

class Popup_ChapterClear : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_ChapterClear";
  engine::TextMesh* Text_Description = nullptr;
  engine::TextMesh* Text_RewardTitle = nullptr;
  engine::TextMesh* Text_CurrentGoldTitle = nullptr;
  engine::TextMesh* Text_CurrentGold = nullptr;
  CurrencyEffect* RewardIcon = nullptr;

  void Initialize(int chapter);
  void Confirm();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
