#pragma once
// Scene 7, the developer's cheat sheet: the stage and five currencies in edit fields and a show/hide
// switch per owned pet kind; leaving writes the edits into the profile, saves and goes home.
// Developer builds only.
#ifdef QUILLBIT_DEV_TOOLS
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Transform;
namespace ui {
class InputField;
}
}  // namespace engine

class QuillbitCheatManager : public engine::Component {
 public:
  static void BuildScene();

  void Start() override;
  void Exit();
  const engine::HandlerTable& Handlers() const override;

  // An integer as the developer typed it (spaces around allowed); nothing for anything else.
  static std::optional<int> ParseField(const std::string& text);

  engine::ui::InputField* Input_Stage = nullptr;
  engine::ui::InputField* Input_Star = nullptr;
  engine::ui::InputField* Input_Heart = nullptr;
  engine::ui::InputField* Input_Gem = nullptr;
  engine::ui::InputField* Input_Coin = nullptr;
  engine::ui::InputField* Input_Key = nullptr;
  engine::Transform* Tf_PetList = nullptr;
  std::string PetContainer;  // the row template
};
#endif
