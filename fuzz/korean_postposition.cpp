// Korean texts (translated lines, pet names a player typed) pass through the postposition routine.
#include "engine/text/TextEncoding.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "sdk/backend/BackendText.h"
#include "sdk/korean/KoreanPostposition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  const std::string out = sdk::KoreanPostposition::Apply(input);
  // A marker only ever shrinks to one of its forms.
  fuzz::Check(out.size() <= input.size(), "the routine never lengthens a text");
  // (A second pass may still change the text: a chosen form and the "(은)" after it make a marker.)
  if (sdk::BackendText::IsValidUtf8(input)) fuzz::Check(sdk::BackendText::IsValidUtf8(out), "valid UTF-8 stays valid");
  // Damaged bytes are not the routine's to repair, but must not trip it either.
  (void)sdk::KoreanPostposition::Apply(engine::TextEncoding::RoundTrip(input));
  return 0;
}
