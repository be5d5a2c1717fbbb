// UTF-8 and UTF-16 conversions take stored values, names typed on other devices and raw UTF-16
// bytes; every invalid sequence turns into U+FFFD and the cleaned text is stable.
#include <vector>

#include "engine/text/TextEncoding.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "sdk/backend/BackendText.h"

using engine::TextEncoding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);

  const std::string clean = TextEncoding::RoundTrip(input);
  fuzz::Check(sdk::BackendText::IsValidUtf8(clean), "a round trip gives valid UTF-8");
  fuzz::Check(TextEncoding::RoundTrip(clean) == clean, "a cleaned text is clean");
  if (sdk::BackendText::IsValidUtf8(input)) fuzz::Check(clean == input, "valid UTF-8 survives a round trip");
  fuzz::Check(TextEncoding::Utf16Length(input) == TextEncoding::ToUtf16(input).size(), "the length is in UTF-16 units");
  fuzz::Check(TextEncoding::Utf8ByteCount(input) == clean.size(), "the byte count is the cleaned text's");
  // (The raw input may hold a surrogate pair written in UTF-8, which the UTF-16 trip joins and the
  // code points replace, so only the cleaned text is compared.)
  fuzz::Check(TextEncoding::FromCodePoints(TextEncoding::ToCodePoints(clean)) == clean,
              "the cleaned text's code points give it back");
  fuzz::Check(sdk::BackendText::IsValidUtf8(TextEncoding::FromCodePoints(TextEncoding::ToCodePoints(input))),
              "code points give valid UTF-8");

  // The same bytes read as little-endian UTF-16 (stored "Unicode" values).
  const std::vector<std::uint8_t> bytes(data, data + size);
  const std::string fromUtf16 = TextEncoding::FromUtf16Bytes(bytes);
  fuzz::Check(sdk::BackendText::IsValidUtf8(fromUtf16), "UTF-16 bytes decode to valid UTF-8");
  fuzz::Check(TextEncoding::FromUtf16Bytes(TextEncoding::GetUtf16Bytes(fromUtf16)) == fromUtf16,
              "decoded UTF-16 encodes back to the same bytes");
  return 0;
}
