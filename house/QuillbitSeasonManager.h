#pragma once
// The house's seasonal decorations, chosen once per house start by the month of the server clock;
// offline none show. A quest scene hides the quest-target decorations and shows them again after.
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class QuillbitSeasonManager : public engine::Component {
 public:
  enum class SeasonType { None = 0, Spring = 1, Summer = 2, Fall = 3, Winter = 4 };

  static QuillbitSeasonManager* Instance();
  // February and March spring, June to August summer, September fall, December winter.
  static SeasonType SeasonOfMonth(int month);

  std::vector<engine::GameObject*> Go_Spring_QuestTargets;
  std::vector<engine::GameObject*> Go_Winter_QuestTargets;
  std::vector<engine::GameObject*> Go_Summer_QuestTargets;
  std::vector<engine::GameObject*> Go_Springs;
  std::vector<engine::GameObject*> Go_Winters;
  std::vector<engine::GameObject*> Go_Summers;
  SeasonType CurType = SeasonType::None;

  void Start() override;
  void SetActive(bool state);
  void SetAmbientActive(bool state);

 private:
  void Switch(bool state, const std::vector<engine::GameObject*>& springs, const std::vector<engine::GameObject*>& winters,
              const std::vector<engine::GameObject*>& summers) const;
  static engine::Ref<QuillbitSeasonManager> cache_;
};
