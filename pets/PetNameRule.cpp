/*
 * Tests a name in a fixed order and returns the first refusal, so an overlong name with forbidden
 * characters is reported as too long.
 */
#include "pets/PetNameRule.h"

#include "engine/text/TextEncoding.h"
#include "shell/Utilities.h"

KeyboardConfirmFailType PetNameRule::Check(std::string_view name) {
  if (name.empty()) return KeyboardConfirmFailType::EmptyName;
  // Counts bytes, not characters: ten three-byte characters fill the limit of 30 and an eleventh
  // is refused.
  if (engine::TextEncoding::Utf8ByteCount(name) > MaxBytes) return KeyboardConfirmFailType::NameTooLong;
  if (Utilities::CheckingSpecialText(name)) return KeyboardConfirmFailType::InvalidName;
  return KeyboardConfirmFailType::None;
}
