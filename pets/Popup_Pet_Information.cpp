/*
 * Builds a pet's card and lets the player rename the pet through a keyboard popup. Initialize
 * binds the card to a pet and must come first, since SetName does nothing without one. A rename
 * goes from ChangeName to the keyboard, back through ConfirmName, which checks the name, and ends
 * in SetName, which redraws it. Tabs work apart from this: their buttons call EnableMenuButton,
 * which restyles the whole row.
 */
#include "pets/Popup_Pet_Information.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteAnimation.h"
#include "pets/Pet.h"
#include "pets/PetCV.h"
#include "pets/PetNameRule.h"
#include "platform/Popup_Keyboard.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/Screen.h"

namespace {

// Each tab also needs a text of its own: the builder asks for the keys "UI_PetInfoTab0" to
// "UI_PetInfoTab2".
constexpr int kTabCount = 3;

engine::TextMesh* LeftText(engine::Transform* parent, const char* name, engine::Vec3 at, float size) {
  engine::TextMesh* text = PopupTemplates::Text(parent, name, at, size);
  text->SetAlignment(engine::TextAlignment::Left);
  // The fixed box gives the text a known left edge, half the box width left of its position.
  // PlaceRightOf relies on that edge to find where the visible text ends.
  PopupTemplates::Boxed(text, {300, 50}, false);
  return text;
}

engine::GameObject* BuildPopupPetInformation() {
  auto* root = PopupTemplates::Root("Popup_Pet_Information");
  auto* popup = root->AddComponent<Popup_Pet_Information>();
  engine::Transform* tf = root->transform();
  auto* picture = engine::GameObject::Create("Picture", tf);
  picture->transform()->SetLocalPosition({-220, 40, -1});
  popup->Picture = picture->AddComponent<engine::ui::PackedSprite>("pet_0", engine::Vec2{240, 240});
  // One animation per kind, added in kind order, because Initialize plays the animation whose
  // number is the pet's Index.
  for (int kind = 0; kind < PetCV::FullCount; ++kind)
    popup->Picture->AddAnimation(engine::ui::SpriteAnimation{"pet" + std::to_string(kind), {"pet_" + std::to_string(kind)}});

  popup->Text_Name = LeftText(tf, "Text_Name", {150, 160, -1}, 36);
  popup->Tf_NameChangeBtn = PopupTemplates::Button(tf, "Btn_NameChange", {300, 160, -1}, popup, "ChangeName",
                                                   "btn_edit", {50, 50})->transform();
  popup->Text_Specie = LeftText(tf, "Text_Specie", {150, 100, -1}, 30);
  popup->Tf_InfoBtn = PopupTemplates::Button(tf, "Btn_Info", {300, 100, -1}, popup, "", "btn_info", {40, 40})->transform();
  popup->Text_Level = LeftText(tf, "Text_Level", {150, 40, -1}, 28);
  auto* bar = engine::GameObject::Create("PgBar_Exp", tf);
  bar->transform()->SetLocalPosition({150, -10, -1});
  popup->PgBar_Exp = bar->AddComponent<engine::ui::ProgressBar>();
  popup->Text_Exp = PopupTemplates::Text(bar->transform(), "Text_Exp", {0, 0, -1}, 24);
  popup->Text_CreateDate = LeftText(tf, "Text_CreateDate", {150, -60, -1}, 24);
  auto* gender = engine::GameObject::Create("Ps_Gender", tf);
  gender->transform()->SetLocalPosition({-100, 150, -1});
  popup->Ps_Gender = gender->AddComponent<engine::ui::PackedSprite>("icon_gender", engine::Vec2{40, 40});

  for (int i = 0; i < kTabCount; ++i) {
    Popup_Pet_Information::ToggleBtn tab;
    const std::string n = std::to_string(i);
    // Tabs stand 200 apart around the middle: -200, 0 and 200 for the three of them. The handler
    // name is left empty because the click is set below.
    tab.Btn = PopupTemplates::Button(tf, "Btn_Tab" + n, {-200.0f + 200.0f * static_cast<float>(i), -200, -1}, popup, "",
                                     "tab_back", {180, 70});
    // A named handler takes no argument, so a lambda carries the tab number. It captures i by
    // value, as the loop variable is gone when the click comes, and the popup as a plain pointer,
    // which fits because the button sits under the popup's own root.
    tab.Btn->SetOnClick([popup, i] { popup->EnableMenuButton(i); });
    // The button is itself the back picture, so both fields point to one object.
    tab.Ps_Back = tab.Btn;
    // The order matters: "off" becomes animation 0 and "on" animation 1, the numbers
    // EnableMenuButton plays.
    tab.Ps_Back->AddAnimation(engine::ui::SpriteAnimation{"off", {"tab_back"}});
    tab.Ps_Back->AddAnimation(engine::ui::SpriteAnimation{"on", {"tab_back_on"}});
    tab.Text = PopupTemplates::Text(tab.Btn->transform(), "Text_Tab", {0, 0, -1}, 26, "UI_PetInfoTab" + n);
    auto* arrow = engine::GameObject::Create("Ps_Arrow", tab.Btn->transform());
    arrow->transform()->SetLocalPosition({0, -45, -1});
    tab.Ps_Arrow = arrow->AddComponent<engine::ui::PackedSprite>("tab_arrow", engine::Vec2{30, 20});
    popup->ToggleBtns.push_back(tab);
  }
  PopupTemplates::Button(tf, "Btn_Close", {420, 220, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_Pet_Information::TemplatePath, BuildPopupPetInformation);

// Puts a button just right of a left-anchored text's visible end.
void PlaceRightOf(engine::Transform* button, const engine::TextMesh* text) {
  // Takes the box's left edge, adds the measured width of the text and then a gap of 45. For a
  // text at x 150 in a box 300 wide with 80 of visible text, the button goes to 150 - 150 + 80 +
  // 45 = 125. The button keeps its own z, and the text must already be set, or the old width is
  // measured.
  if (!button || !text) return;
  const engine::Vec3 at = text->transform()->localPosition();
  button->SetLocalPosition(
      {at.x - text->boxSize().x / 2 + text->preferredWidth() + 45, at.y + 2, button->localPosition().z});
}

}  // namespace

const engine::HandlerTable& Popup_Pet_Information::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_Pet_Information>({
      {"ChangeName", &Popup_Pet_Information::ChangeName},
      {"Exit", &Popup_Pet_Information::Exit},
  });
  return table;
}

void Popup_Pet_Information::Initialize(Pet* p) {
  currentPet = p;
  // Without a pet the popup is not opened, and currentPet stays null, which SetName and
  // ConfirmName check for.
  if (!p) return;
  if (Picture) Picture->PlayAnim(p->Index);
  SetName();
  if (Text_Specie) Text_Specie->SetText(PetCV::GetName(p->Index, false));
  PlaceRightOf(Tf_InfoBtn, Text_Specie);
  OpenPopup(true, true, nullptr);
}

void Popup_Pet_Information::SetName() {
  if (!currentPet || !Text_Name) return;
  Text_Name->SetText(currentPet->CustomName);
  // Repeated on each name change, since a longer or shorter name moves the point where the edit
  // button belongs.
  PlaceRightOf(Tf_NameChangeBtn, Text_Name);
}

void Popup_Pet_Information::ChangeName() {
  // The keyboard is kept in a Ref so that ConfirmName can answer it later. The callback holds a
  // Ref to the card too, as either popup may go before the other.
  keyboard = PopupAdministrator::CreateKeyboardPopup(
      "이름 바꾸기", "펫 이름 바꿔라", false,
      [self = engine::Ref<Popup_Pet_Information>(this)](const std::string& name) {
        if (self) self->ConfirmName(name);
      },
      {0, static_cast<float>(Screen::height) * 0.25f, -800}, "", false);
}

void Popup_Pet_Information::ConfirmName(const std::string& _name) {
  Popup_Keyboard* entry = keyboard.get();
  // With the keyboard gone there is nothing to answer, and the name stays as it was.
  if (!entry) return;
  const KeyboardConfirmFailType refusal = PetNameRule::Check(_name);
  // A refused name goes back to the keyboard with its reason, and the pet is left unchanged. Only
  // an accepted one reaches Exit and the rename below.
  if (refusal != KeyboardConfirmFailType::None) {
    entry->ConfirmFail(refusal);
    return;
  }
  entry->Exit();
  // Shown, not saved: the card keeps the name for as long as the pet record lives.
  if (currentPet) currentPet->CustomName = _name;
  SetName();
}

// The whole row is set on each call, so the previously selected tab needs no record. With index 1,
// tab 1 gets the "on" picture, the touch colour and its arrow, while tabs 0 and 2 go back to "off"
// and white. An index outside the row leaves no tab selected.
void Popup_Pet_Information::EnableMenuButton(int index) {
  for (int i = 0; i < static_cast<int>(ToggleBtns.size()); ++i) {
    const ToggleBtn& tab = ToggleBtns[static_cast<std::size_t>(i)];
    const bool selected = i == index;
    if (tab.Ps_Back) tab.Ps_Back->PlayAnim(selected ? 1 : 0);
    // The selected tab stops taking clicks until another one is chosen, so it cannot be selected
    // twice in a row.
    if (tab.Btn) tab.Btn->SetInteractable(!selected);
    const engine::Color color = selected ? TouchFontColor : engine::Color::White();
    if (tab.Text) tab.Text->SetColor(color);
    if (tab.Ps_Arrow) {
      tab.Ps_Arrow->gameObject()->SetActive(selected);
      tab.Ps_Arrow->SetColor(color);
    }
  }
}

void Popup_Pet_Information::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

void Popup_Pet_Information::DieListener() { engine::Destroy(gameObject()); }
