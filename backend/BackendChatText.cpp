/*
 * Builds one chat line and turns a message into coloured, tagged text for it. The template makes
 * an object with a text mesh and a layout element, SetMessage fills the mesh through Compose and
 * puts the object last under its list, and Start takes the width from the screen.
 */
#include "backend/BackendChatText.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/LayoutElement.h"
#include "shell/PopupTemplates.h"
#include "shell/Screen.h"

namespace {

struct LineColors {
  const char* line;
  const char* name;
};

// The line colour tints the mesh as a whole; the name colour goes into the tag Compose puts round
// the nickname. Master and System have no name colour, so their lines have to come without a name.
LineColors ColorsOf(ChatTextTarget target) {
  switch (target) {
    case ChatTextTarget::Me: return {"#FFFFB6FF", "#55CF56"};
    case ChatTextTarget::Other: return {"#FFFFB6FF", "#FFFFB6"};
    case ChatTextTarget::Master: return {"#29EAD7FF", ""};
    case ChatTextTarget::System: return {"#FFFFFFFF", ""};
  }
  return {"#FFFFFFFF", ""};
}

engine::GameObject* BuildChatText() {
  auto* root = engine::GameObject::Create("Text");
  auto* line = root->AddComponent<BackendChatText>();
  line->ChatText = PopupTemplates::Text(root->transform(), "ChatText", {0, 0, 0}, 26);
  line->ChatText->SetAlignment(engine::TextAlignment::Left);
  root->AddComponent<engine::ui::LayoutElement>();
  return root;
}
ENGINE_TEMPLATE(BackendChatText::TemplatePath, BuildChatText);

}  // namespace

std::string BackendChatText::Compose(ChatTextTarget target, const std::string& name, const std::string& text,
                                     const std::string& time) {
  // Only players' lines carry someone else's text; operator and client lines are the game's own.
  const bool fromPlayer = target == ChatTextTarget::Me || target == ChatTextTarget::Other;
  if (name.empty()) return fromPlayer ? engine::RichText::Escape(text) : text;
  // An Other line from Ann saying hi at 12:30 reads [12:30] Ann: hi, with the time white and the
  // name in #FFFFB6.
  return "<color=#FFFFFF>[" + time + "]</color> <color=" + ColorsOf(target).name + ">" + engine::RichText::Escape(name) +
         "</color>: " + engine::RichText::Escape(text);
}

void BackendChatText::SetMessage(ChatTextTarget target, engine::Transform* parent, const std::string& name,
                                 const std::string& text, const std::string& time) {
  if (ChatText) {
    engine::Color color;
    if (engine::Color::TryParseHtml(ColorsOf(target).line, color)) ChatText->SetColor(color);
    ChatText->SetText(Compose(target, name, text, time));
  }
  transform()->SetParent(parent, false);
  // A reused line is already a child of the list, so without this it would keep its old place
  // among newer lines.
  transform()->SetAsLastSibling();
  transform()->SetLocalScale(1);
  gameObject()->SetActive(true);
}

void BackendChatText::Start() {
  if (auto* layout = GetComponent<engine::ui::LayoutElement>())
    layout->SetPreferredWidth(WidthShare * static_cast<float>(Screen::width));
}
