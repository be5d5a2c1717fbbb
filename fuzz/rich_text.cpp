// Texts with inline tags come from the language files and from other players (nicknames, chat):
// layout and stripping take any of them.
#include "engine/text/RichText.h"
#include "engine/text/TextEncoding.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

using engine::RichText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  const auto lines = RichText::Layout(input, engine::Color::White(), 36);
  fuzz::Check(!lines.empty(), "a text lays out as at least one line");
  std::size_t visible = 0;
  for (const RichText::Line& line : lines) {
    fuzz::Check(line.maxSize >= 0, "a line's size is not negative");
    for (const RichText::Span& span : line.spans) visible += span.text.size();
  }
  // Tags are removed and nothing is made up.
  const std::string stripped = RichText::Strip(input);
  fuzz::Check(visible + lines.size() - 1 == engine::TextEncoding::ToCodePoints(stripped).size(),
              "the laid-out characters are the stripped text's");
  return 0;
}
