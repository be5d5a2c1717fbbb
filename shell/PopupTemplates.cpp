/*
 * Builds the pieces popup templates are put together from, each a child placed locally under its
 * parent. Text does the most: it sets font, alignment and localization, then picks a shrink box
 * from its parent's sprite or from its own name. Buttons are tied to their popup by handler name,
 * so that name has to match one in the target's handler table.
 */
#include "shell/PopupTemplates.h"

#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/ResolutionController.h"
#include "shell/UILocalize.h"
#include "shell/UITMPChanger.h"

engine::GameObject* PopupTemplates::NewRoot(std::string name) { return engine::GameObject::Create(std::move(name)); }

engine::GameObject* PopupTemplates::Root(std::string name) {
  auto* root = engine::GameObject::Create(std::move(name));
  auto* back = engine::GameObject::Create("Go_BackBlack", root->transform());
  // Smaller z is in front, so 5 puts the backdrop behind the panel at 0, while templates place
  // their controls at -1.
  back->transform()->SetLocalPosition({0, 0, 5});
  // Opening scales the whole root, backdrop included. At twice the reference size it still spans
  // the full reference area when the fit is 0.5.
  auto* sprite = back->AddComponent<engine::ui::PackedSprite>(
      "popup_backblack", engine::Vec2{ResolutionController::ReferenceResolution.x * 2, ResolutionController::ReferenceResolution.y * 2});
  sprite->SetColor({0, 0, 0, 0.6f});
  auto* panel = engine::GameObject::Create("Go_Panel", root->transform());
  panel->AddComponent<engine::ui::PackedSprite>("popup_panel", engine::Vec2{720, 460});
  return root;
}

engine::GameObject* PopupTemplates::Group(engine::Transform* parent, std::string name, engine::Vec3 local) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  return object;
}

engine::GameObject* PopupTemplates::Sprite(engine::Transform* parent, std::string name, engine::Vec3 local,
                                           std::string sprite, engine::Vec2 size) {
  auto* object = Group(parent, std::move(name), local);
  object->AddComponent<engine::ui::PackedSprite>(std::move(sprite), size);
  return object;
}

engine::TextMesh* PopupTemplates::Text(engine::Transform* parent, std::string name, engine::Vec3 local, float size,
                                       std::string_view key, bool outline) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  auto* text = object->AddComponent<engine::TextMesh>();
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAlignment::Center);
  object->AddComponent<UITMPChanger>()->OutlineFont = outline;
  if (!key.empty()) UILocalize::Attach(object, key);
  // A button is a packed sprite too, so captions are found here. Only x and y must be 0; z is
  // free. A caption on a 420 by 64 button gets a box of 353.2 by 57.6.
  const auto* sprite = parent ? parent->gameObject()->GetComponent<engine::ui::PackedSprite>() : nullptr;
  if (sprite && local.x == 0 && local.y == 0) {
    // Inside the sprite's rounded ends and rim.
    Boxed(text, {sprite->size().x * 0.86f - 8, sprite->size().y * 0.9f}, false);
  } else if (object->name() == "Text_Title") {
    // A title of size 40 gets 600 by 60 on a single line.
    Boxed(text, {kTitleWidth, size * 1.5f}, false);
  }
  return text;
}

engine::TextMesh* PopupTemplates::Boxed(engine::TextMesh* text, engine::Vec2 box, bool wrap) {
  text->SetBoxSize(box);
  text->SetWordWrapping(wrap);
  // The floor comes from the font size at this moment, so the size must be set before boxing: 30
  // may shrink to 15.
  text->SetAutoSizing(true, text->fontSize() * kMinShrink);
  return text;
}

engine::ui::Button* PopupTemplates::Button(engine::Transform* parent, std::string name, engine::Vec3 local,
                                           engine::Component* target, std::string handler, std::string sprite,
                                           engine::Vec2 size) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  auto* button = object->AddComponent<engine::ui::Button>(std::move(sprite), size);
  button->SetHandler(target, std::move(handler));
  return button;
}
