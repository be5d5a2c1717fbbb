#pragma once
// The section chooser: one row per section with its progress, its reward and its enter button.
#include "shell/PopupManager.h"

namespace engine {
class Transform;
namespace ui {
class ScrollList;
}
}  // namespace engine
class SelectSectionContainer;

class Popup_SelectSection : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_SelectSection";

  engine::ui::ScrollList* ScList = nullptr;
  // Where the chooser's tutorial points.
  engine::Transform* Tf_TutoTarget = nullptr;

  void Initialize();
  void RefreshList();
  SelectSectionContainer* CreateContainer(const char* resource, int listIndex);
  void PlayTutorial();
  // A row's way of closing the chooser.
  void DieCallbackListener();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
