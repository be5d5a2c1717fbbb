#pragma once
// A pet's information card: its picture, name (renamed in memory only), kind and tab buttons.
// Level, experience, creation date and gender have their places and stay empty. No screen opens it.
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "shell/PopupManager.h"

namespace engine {
class TextMesh;
class Transform;
namespace ui {
class Button;
class PackedSprite;
class ProgressBar;
}  // namespace ui
}  // namespace engine
class Pet;
class Popup_Keyboard;

class Popup_Pet_Information : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_Pet_Information";

  // One tab: its back picture (state 0 normal, 1 selected), button, label and optional arrow.
  struct ToggleBtn {
    engine::ui::PackedSprite* Ps_Back = nullptr;
    engine::ui::Button* Btn = nullptr;
    engine::TextMesh* Text = nullptr;
    engine::ui::PackedSprite* Ps_Arrow = nullptr;
  };

  engine::ui::PackedSprite* Picture = nullptr;
  engine::TextMesh* Text_Name = nullptr;
  engine::Transform* Tf_NameChangeBtn = nullptr;
  engine::TextMesh* Text_Level = nullptr;
  engine::ui::ProgressBar* PgBar_Exp = nullptr;
  engine::TextMesh* Text_Exp = nullptr;
  engine::TextMesh* Text_Specie = nullptr;
  engine::Transform* Tf_InfoBtn = nullptr;
  engine::TextMesh* Text_CreateDate = nullptr;
  engine::ui::PackedSprite* Ps_Gender = nullptr;
  std::vector<ToggleBtn> ToggleBtns;
  engine::Color TouchFontColor{1.0f, 0.55f, 0.2f, 1.0f};
  Pet* currentPet = nullptr;
  engine::Ref<Popup_Keyboard> keyboard;

  void Initialize(Pet* p);
  void SetName();
  void ChangeName();
  void ConfirmName(const std::string& _name);
  void EnableMenuButton(int index);
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
