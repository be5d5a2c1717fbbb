#pragma once
// The stage list beside the start screen: the stages of one section with their medals, the section's
// treasure box, a link to the next section or a coming-soon marker at the end, and a link to the
// previous section at the top. It holds one section at a time and is rebuilt whenever the section
// changes; every build reads the stage records afresh.
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class ScrollList;
}
class TycoonGameListItemContainer;

class TycoonGameScrollList : public engine::Component {
 public:
  enum class AnimationType : int { None = 0, Falling = 1, Bulge = 2 };
  // Every scroll of this list takes this long, whatever time its caller asks for.
  static constexpr float ScrollSeconds = 0.2f;

  engine::ui::ScrollList* ScList_Level = nullptr;
  // The section shown (0-based).
  int selectedSectionLevelIndex = 0;
  bool IsSet = false;
  // Top first.
  std::vector<TycoonGameListItemContainer*> items;

  void Initialize(int targetIndex, bool initToTreasurebox);
  void ShowPreviousList(std::function<void(int)> selectedStageIndexCallback);
  void ShowNextList(std::function<void(int)> selectedStageIndexCallback);
  void Clear();
  void LoadContainer(int startIndex, AnimationType animType);
  TycoonGameListItemContainer* CreateContainer(const char* resource, int& listIndex);
  void OnSelectedStage(int selectedIndex);
  void ScrollToItem(int targetStageIndex, float scrollingTime = ScrollSeconds);
  TycoonGameListItemContainer* GetItemContainer(int stageIndex) const;
  TycoonGameListItemContainer* GetTreasureboxContainer() const;
  int GetNearToExistKeyStage() const;
  // Tutorial handler: the previous stage's entry, as if touched.
  void TutoGoOtherLevel();

  const engine::HandlerTable& Handlers() const override;

 private:
  // Selects the first Open entry in the given direction (or the section's first stage) and shows it.
  void SelectAfterSwitch(bool fromLast, int start, const std::function<void(int)>& callback);
};
