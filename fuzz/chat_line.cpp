// Chat lines show other players' nicknames and messages inside the game's own colour tags: whatever
// they typed lays out, and shows exactly as typed.
#include <string>

#include "backend/BackendChatText.h"
#include "backend/ChatTextTarget.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEncoding.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

using engine::RichText;

namespace {

// Text the game shows as typed: valid UTF-8 (anything else is already replaced when it arrives)
// without carriage returns, which a line break takes the place of.
bool ShowsAsTyped(const std::string& text) {
  return engine::TextEncoding::RoundTrip(text) == text && text.find('\r') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::Bytes(data, size);
  const auto target = static_cast<ChatTextTarget>(fuzz::TakeChoice(input) % 4);
  const auto parts = fuzz::SplitParts(input, 2);
  const std::string name(parts[0]);
  const std::string text(parts[1]);

  const std::string escaped = RichText::Escape(text);
  (void)RichText::Layout(escaped, engine::Color::White(), 26);
  if (ShowsAsTyped(text)) fuzz::CheckSame(RichText::Strip(escaped), text, "an escaped text shows as typed");

  const std::string line = BackendChatText::Compose(target, name, text, "12:34");
  fuzz::Check(!RichText::Layout(line, engine::Color::White(), 26).empty(), "a chat line lays out");
  const bool fromPlayer = target == ChatTextTarget::Me || target == ChatTextTarget::Other;
  if (fromPlayer && ShowsAsTyped(name) && ShowsAsTyped(text)) {
    const std::string shown = name.empty() ? text : "[12:34] " + name + ": " + text;
    fuzz::CheckSame(RichText::Strip(line), shown, "a player's line shows name and message as typed");
  }
  return 0;
}
