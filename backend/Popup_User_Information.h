#pragma once
// A player's profile card: the name with its change button beside it, a picture (a person or a
// pet) and a row of tabs. Nothing opens it yet.
#include <vector>

#include "engine/Color.h"
#include "shell/EZGUIBtnItem.h"
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class Popup_User_Information : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_User_Information";
  // Pictures below this index are people, from it on pets.
  static constexpr int FirstPetPicture = 5;

  engine::ui::PackedSprite* Picture_Human = nullptr;
  engine::ui::PackedSprite* Picture_Pet = nullptr;
  engine::TextMesh* Text_Name = nullptr;
  engine::Transform* Tf_NameChangeBtn = nullptr;
  std::vector<EZGUIBtnItem> ToggleBtns;
  engine::Color TouchFontColor{0.93f, 0.34f, 0.16f, 1};

  void Initialize();
  // The name's change button sits just after the end of the name.
  void SetName();
  void SetProfile(int index);
  void EnableMenuButton(int index);
  void ChangeName() {}
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
