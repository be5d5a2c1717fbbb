/*
 * Cuts pieces off the front of the input without copying, so the returned views last only as long
 * as the input's bytes.
 */
#include "fuzz/support/FuzzInput.h"

namespace fuzz {

std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count) {
  static constexpr std::string_view kSeparator = "\n----\n";
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const std::size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.push_back(input);
  // Pads with empty views: "a" with a count of 3 gives "a", "" and "".
  parts.resize(count);
  return parts;
}

unsigned TakeChoice(std::string_view& input) {
  if (input.empty()) return 0;
  const auto choice = static_cast<unsigned char>(input.front());
  input.remove_prefix(1);
  return choice;
}

}  // namespace fuzz
