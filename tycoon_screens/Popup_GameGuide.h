#pragma once
// The game guide: a game page (or its rank-game variant) and a booster page on two tabs.
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
namespace ui {
class PackedSprite;
class ScrollList;
}  // namespace ui
}  // namespace engine

class Popup_GameGuide : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_GameGuide";

  // Tab plates; frame 1 is the selected tab.
  engine::ui::PackedSprite* Ps_BtnBack_GameGuide = nullptr;
  engine::ui::PackedSprite* Ps_BtnBack_ItemGuide = nullptr;
  engine::GameObject* Go_RankGameGuide = nullptr;
  engine::GameObject* Go_GameGuide = nullptr;
  engine::GameObject* Go_ItemGuide = nullptr;
  engine::ui::ScrollList* ScList_RankGameGuide = nullptr;
  engine::ui::ScrollList* ScList_GameGuide = nullptr;
  engine::ui::ScrollList* ScList_ItemGuide = nullptr;
  // 1 the game page, 2 the booster page; 0 before the first.
  int CurrentOpenIndex = 0;
  bool IsRankModeGuide = false;

  void Initialize(bool isRankMode);
  // The open tab again changes nothing, its list keeps where it was scrolled to.
  void Refresh(int index);
  void OpenGameGuide();
  void OpenItemGuide();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
