#pragma once
// Explains the rank board on two pages, score and rank, chosen by two tabs. Exit (also the back key)
// closes it.
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
namespace ui {
class PackedSprite;
class ScrollList;
}  // namespace ui
}  // namespace engine

class Popup_LeaderboardGuide : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_LeaderboardGuide";
  static constexpr int ScorePage = 1;
  static constexpr int RankPage = 2;
  // Rows per page, under "UI_LeaderboardGuide_Score_{n}" and "UI_LeaderboardGuide_Rank_{n}".
  static constexpr int RowsPerPage = 3;

  engine::ui::PackedSprite* Ps_BtnBack_Score = nullptr;
  engine::ui::PackedSprite* Ps_BtnBack_Rank = nullptr;
  engine::GameObject* Go_ScoreGuide = nullptr;
  engine::GameObject* Go_RankGuide = nullptr;
  engine::ui::ScrollList* ScList_ScoreGuide = nullptr;
  engine::ui::ScrollList* ScList_RankGuide = nullptr;
  int CurrentOpenIndex = 0;

  void Initialize();
  void Refresh(int index);
  void OpenScoreGuide();
  void OpenRankGuide();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
