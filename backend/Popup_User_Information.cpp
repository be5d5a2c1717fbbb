/*
 * Lays out a profile card and switches its parts by index. Build creates two pictures on the same
 * spot, the name with its change button, and a row of tabs kept in ToggleBtns. SetProfile shows
 * one of the two pictures, EnableMenuButton marks one tab, and SetName places the change button
 * from the measured width of the name. Initialize only places that button and opens the popup, so
 * the name, picture and tab are set by separate steps.
 */
#include "backend/Popup_User_Information.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"

namespace {

constexpr int kTabCount = 3;

// Adds one single-frame animation per picture in rising order, so the animation's index equals the
// number in its sprite name: with the prefix "profile_pet_", animation 2 shows "profile_pet_2".
// SetProfile relies on this.
engine::ui::PackedSprite* Picture(engine::Transform* parent, const char* name, const char* prefix, int states) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition({-220, 40, -1});
  auto* sprite = object->AddComponent<engine::ui::PackedSprite>(std::string(prefix) + "0", engine::Vec2{160, 160});
  for (int i = 0; i < states; ++i)
    sprite->AddAnimation({std::string(prefix) + std::to_string(i), {std::string(prefix) + std::to_string(i)}, 0, true});
  return sprite;
}

engine::GameObject* Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_User_Information");
  auto* popup = root->AddComponent<Popup_User_Information>();
  engine::Transform* tf = root->transform();
  popup->Picture_Human = Picture(tf, "Picture_Human", "profile_human_", Popup_User_Information::FirstPetPicture);
  // With 39 pets after the 5 people, the valid picture indexes run from 0 to 43.
  popup->Picture_Pet = Picture(tf, "Picture_Pet", "profile_pet_", 39);
  popup->Text_Name = PopupTemplates::Text(tf, "Text_Name", {60, 120, -1}, 32);
  PopupTemplates::Boxed(popup->Text_Name, {300, 50}, false);
  auto* change = PopupTemplates::Button(tf, "Tf_NameChangeBtn", {0, 122, -1}, popup, "ChangeName", "btn_name_change",
                                        engine::Vec2{48, 48});
  popup->Tf_NameChangeBtn = change->transform();
  for (int i = 0; i < kTabCount; ++i) {
    EZGUIBtnItem tab;
    // The tabs' pages are not built yet, so a tab calls nothing.
    auto* object = engine::GameObject::Create("Btn_Tab" + std::to_string(i), tf);
    // The three tabs stand at x = -200, 0 and 200.
    object->transform()->SetLocalPosition({-200.0f + 200.0f * i, -160, -1});
    tab.button = object->AddComponent<engine::ui::Button>("tab", engine::Vec2{180, 60});
    // The button is its own image, so the animations added below belong to the button itself.
    tab.image = tab.button;
    // "off" must be added before "on": EnableMenuButton plays them by index, 0 for off and 1 for
    // on.
    tab.image->AddAnimation({"off", {"tab_off"}, 0, true});
    tab.image->AddAnimation({"on", {"tab_on"}, 0, true});
    tab.text = PopupTemplates::Text(tab.button->transform(), "Text_Tab", {0, 0, -1}, 24);
    tab.arrow = engine::GameObject::Create("Go_Arrow", tab.button->transform());
    tab.arrow->transform()->SetLocalPosition({0, -40, -1});
    tab.arrowSprite = tab.arrow->AddComponent<engine::ui::PackedSprite>("tab_arrow", engine::Vec2{24, 16});
    popup->ToggleBtns.push_back(tab);
  }
  PopupTemplates::Button(tf, "Btn_Exit", {330, 200, -1}, popup, "Exit", "btn_close", engine::Vec2{70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_User_Information::TemplatePath, Build);

}  // namespace

const engine::HandlerTable& Popup_User_Information::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_User_Information>(
      {{"Exit", &Popup_User_Information::Exit}, {"ChangeName", &Popup_User_Information::ChangeName}});
  return table;
}

void Popup_User_Information::Initialize() {
  SetName();
  OpenPopup(true, true, nullptr);
}

// Counts from the left edge of the name's box. With the box 300 wide at x = 60 and a name 100
// wide, the button goes to 60 - 150 + 100 + 45 = 55, and to y = 122. The width is that of the
// current text, so call this again after changing the name.
void Popup_User_Information::SetName() {
  if (!Text_Name || !Tf_NameChangeBtn) return;
  const engine::Vec3 name = Text_Name->transform()->localPosition();
  Tf_NameChangeBtn->SetLocalPosition(
      {name.x - Text_Name->boxSize().x / 2 + Text_Name->preferredWidth() + 45, name.y + 2, name.z});
}

// One index covers both pictures. Index 3 plays person 3 and hides the pet; index 7 hides the
// person and plays pet 7 - 5 = 2.
void Popup_User_Information::SetProfile(int index) {
  const bool pet = index >= FirstPetPicture;
  if (Picture_Human) {
    Picture_Human->gameObject()->SetActive(!pet);
    if (!pet) Picture_Human->PlayAnim(index);
  }
  if (Picture_Pet) {
    Picture_Pet->gameObject()->SetActive(pet);
    if (pet) Picture_Pet->PlayAnim(index - FirstPetPicture);
  }
}

// Repaints each tab on every call, so the one selected before is reset without being remembered.
// An index that matches no tab, such as -1, leaves them all off.
void Popup_User_Information::EnableMenuButton(int index) {
  for (std::size_t i = 0; i < ToggleBtns.size(); ++i) {
    const bool selected = static_cast<int>(i) == index;
    const engine::Color color = selected ? TouchFontColor : engine::Color{1, 1, 1, 1};
    EZGUIBtnItem& tab = ToggleBtns[i];
    if (tab.image) tab.image->PlayAnim(selected ? 1 : 0);
    // The selected tab cannot be pressed again until another one is selected.
    if (tab.button) tab.button->SetInteractable(!selected);
    if (tab.text) tab.text->SetColor(color);
    if (tab.arrow) tab.arrow->SetActive(selected);
    if (tab.arrowSprite) tab.arrowSprite->SetColor(color);
  }
}

void Popup_User_Information::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

// Initialize adds no back key, so there is none to remove here.
void Popup_User_Information::DieListener() { engine::Destroy(gameObject()); }
