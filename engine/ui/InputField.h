#pragma once
// The canvas toolkit's single-line text entry (the chat screen). The typed text, an optional
// character limit (in UTF-16 characters, as the toolkit counts them; never splitting one), an interactable flag and the end-of-editing event.
// Front ends (and tests) deliver what the player typed through EndEdit.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {

class InputField : public Component {
 public:
  const std::string& text() const { return text_; }
  // Sets the text without raising the end-of-editing event (cut to the limit).
  void SetText(std::string text);
  // 0 for no limit.
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int limit);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool focused() const { return focused_; }
  void Focus() { focused_ = interactable_ && isActiveAndEnabled(); }

  // The player finished typing `typed`: the text takes it (cut to the limit) and the end-of-editing
  // event carries it. Ignored while not interactable.
  void EndEdit(const std::string& typed);

  Event<const std::string&> onEndEdit;

 private:
  std::string Limited(std::string text) const;

  std::string text_;
  int limit_ = 0;
  bool interactable_ = true;
  bool focused_ = false;
};

}  // namespace engine::ui
