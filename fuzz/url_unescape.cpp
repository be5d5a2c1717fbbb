// Escaped texts come back from the server and from stored values: unescaping takes any bytes, and
// what the game escapes itself unescapes to the same text.
#include "engine/Url.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  const std::string plain = engine::Url::Unescape(input);
  fuzz::Check(plain.size() <= input.size(), "unescaping never lengthens a text");
  fuzz::Check(engine::Url::Unescape(engine::Url::Escape(input)) == input, "an escaped text unescapes to itself");
  fuzz::Check(engine::Url::Escape(plain).size() <= plain.size() * 3, "escaping takes at most three bytes a byte");
  return 0;
}
