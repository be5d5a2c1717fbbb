#pragma once
// The station upgrade screen: one row per station of a chapter, in the chapter's row order, the
// station the coming stages need marked, and its own music. The popup factory opens it from the start
// screen and the result screen; closing only hides it, and the next opening reuses the object. It is a
// plain component, not a counted popup: it takes "Exit" on the back key itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"
#include "tycoon/UpgradeRecommandMode.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class ScrollList;
}
}  // namespace engine

class TycoonUpgradeItemOfGameType;

class TycoonUpgradeUI : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonUpgradeUI";
  // Below this aspect (width / height) the row list is fitted by the width.
  static constexpr float NarrowAspect = 1.4f;
  // The list's width on a screen this wide (in UI units): as many whole rows as fit inside its margins.
  static float ViewableWidth(float screenWidth);

  // The stations of one chapter in row order.
  struct GameTypeOfUpgradeInfo {
    TycoonGameType gameType = TycoonGameType::None;
    std::vector<TycoonObjectType> types;
  };

  engine::GameObject* Go_MainItem = nullptr;
  engine::ui::ScrollList* ScList = nullptr;
  std::vector<GameTypeOfUpgradeInfo> MyUpgradeFullInformations;
  engine::Transform* ExitBtn = nullptr;
  // Open from Initialize until Exit.
  bool IsOpen = false;
  // Opened by the first-upgrade tutorial: the list then stays where the tutorial points.
  bool IsTutoOpenFlag = false;
  // Opened from the start screen, else from the result screen.
  bool IsOpenedStartPopup = false;
  std::vector<engine::Ref<TycoonUpgradeItemOfGameType>> MyUpgradeItems;
  std::function<void()> DieCallback;
  TycoonGameType GameType = TycoonGameType::None;

  // The rows of every chapter as this screen lays them out. The cooking chapter's second and third
  // rows are the two stations the first-upgrade tutorial buys.
  static const std::vector<GameTypeOfUpgradeInfo>& DefaultUpgradeInformations();
  // "Prefabs/Tycoon/UpgradeItemContainer/TycoonUpgradeItem<chapter>"; empty for no chapter.
  static std::string RowTemplatePath(TycoonGameType gameType);

  // Sizes the row list to the screen.
  void Awake() override;
  // Ignored while open.
  void Initialize(TycoonGameType gameType, std::function<void()> _DieCallback, bool startPopup, bool _OpenTutorial);
  void Exit();
  // Marks the station the entered stage's section needs next.
  void SetRecommand();
  void SetRecommand(TycoonObjectType recommandType, UpgradeRecommandMode recommandMode);
  // The first-upgrade tutorial's purchase of one level of that station's row.
  void TutorialUpgrade(TycoonObjectType type);
  // The tutorial's pointer: 1 and 2 the buy buttons of the second and third rows, 3 the exit button.
  engine::Vec3 TargetPos(int number) const;

  const engine::HandlerTable& Handlers() const override;

 private:
  TycoonUpgradeItemOfGameType* Row(TycoonObjectType type) const;
};
