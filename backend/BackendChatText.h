#pragma once
// One line object of the chat list (template "Prefabs/Chat/Text"), reused in rotation by the screen.
#include <string>

#include "backend/ChatTextTarget.h"
#include "engine/Component.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

class BackendChatText : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Chat/Text";
  // The lines span this share of the screen's width.
  static constexpr float WidthShare = 0.935f;

  engine::TextMesh* ChatText = nullptr;

  // Fills the line in its colours and moves it to the bottom of `parent`. Nicknames and messages are
  // other players' text and show exactly as typed.
  void SetMessage(ChatTextTarget target, engine::Transform* parent, const std::string& name, const std::string& text,
                  const std::string& time);
  // The line's text as tagged for the colours of its target.
  static std::string Compose(ChatTextTarget target, const std::string& name, const std::string& text,
                             const std::string& time);

  void Start() override;
};
