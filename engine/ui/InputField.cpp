/*
 * Keeps the field's text within its character limit, whether it is set by code, typed, or already
 * there when the limit changes.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/text/TextEncoding.h"

namespace engine::ui {

std::string InputField::Limited(std::string text) const {
  if (limit_ <= 0 || TextEncoding::Utf16Length(text) <= static_cast<std::size_t>(limit_)) return text;
  std::u32string kept;
  int units = 0;
  for (char32_t c : TextEncoding::ToCodePoints(text)) {
    // The limit counts UTF-16 units, and a code point above 0xFFFF takes two: with a limit of 3,
    // two such characters keep only the first, not half of the second.
    const int width = c > 0xFFFF ? 2 : 1;
    if (units + width > limit_) break;
    units += width;
    kept.push_back(c);
  }
  return TextEncoding::FromCodePoints(kept);
}

void InputField::SetText(std::string text) { text_ = Limited(std::move(text)); }

void InputField::SetCharacterLimit(int limit) {
  limit_ = std::max(0, limit);
  text_ = Limited(std::move(text_));
}

void InputField::EndEdit(const std::string& typed) {
  if (!interactable_) return;
  focused_ = false;
  text_ = Limited(typed);
  const std::string delivered = text_;  // a listener may change the field
  onEndEdit.Invoke(delivered);
}

}  // namespace engine::ui
