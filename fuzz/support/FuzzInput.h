#pragma once
// The bytes libFuzzer hands a target, cut into the pieces a reader takes. Inputs that carry several
// texts (a save's four keys, a format and its value) separate them with a line holding only "----",
// so that seed files stay readable and editable by hand.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// At most `count` parts; missing ones are empty, and the last takes the rest, separators included.
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count);

// The first byte as a small choice (0 when the input is empty), the rest of the input after it.
unsigned TakeChoice(std::string_view& input);

}  // namespace fuzz
