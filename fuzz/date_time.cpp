// Dates arrive as text in every stored form: the save's "yyyyMMddHHmmss" and its shorter forms, the
// server's ISO times, the backend's own date texts, and formats of the caller's choosing. A parse
// that succeeds names a real date and writes back to the text it came from.
#include <array>
#include <string>

#include "engine/DateTime.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "sdk/backend/BackendTime.h"

using engine::DateTime;

namespace {

// Any format must give real dates; the game's own must also write back what they read (a made-up
// format such as "KZ" can write a text it cannot read, which no caller does).
void CheckParse(std::string_view text, std::string_view format, bool roundTrip) {
  const auto parsed = DateTime::ParseExact(text, format);
  if (!parsed) return;
  fuzz::Check(DateTime::IsValid(parsed->Year(), parsed->Month(), parsed->Day(), parsed->Hour(), parsed->Minute(),
                                parsed->Second()),
              "a parsed date is a real date");
  if (!roundTrip) return;
  const std::string written = parsed->ToString(format, 0);
  const auto again = DateTime::ParseExact(written, format);
  fuzz::Check(again.has_value(), "a parsed date writes a text that parses");
  fuzz::Check(again->ToString(format, 0) == written, "writing a parsed date again gives the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<std::string_view, 5> kFormats = {"yyyyMMddHHmmss", "yyyyMMdd", "yyyyMMddHH",
                                                               DateTime::Iso8601, "yyyy-MM-ddTHH:mm:ss.fffzzz"};
  const std::string_view input = fuzz::Bytes(data, size);
  for (std::string_view format : kFormats) CheckParse(input, format, true);
  // Exact fixed-width forms give the same date back.
  if (const auto plain = DateTime::ParseExact(input, "yyyyMMddHHmmss"))
    fuzz::Check(plain->ToString("yyyyMMddHHmmss") == input, "a save date writes back as read");

  if (const auto local = DateTime::ParseIsoToLocal(input))
    fuzz::Check(*local >= DateTime::MinValue() && *local <= DateTime::MaxValue(), "an ISO time is in range");

  // The backend's texts (seed files, chart rows): a parsed one names that same day.
  if (const auto ms = sdk::BackendTime::Parse(input)) {
    const std::string iso = sdk::BackendTime::Iso(*ms);
    fuzz::Check(sdk::BackendTime::Parse(iso) == ms, "a backend time writes a text of the same time");
    const bool leapSecond = input.size() >= 19 && input.substr(17, 2) == "60";
    if (input.size() >= 19 && input[4] == '-' && !leapSecond)
      fuzz::CheckSame(input.substr(0, 19), iso.substr(0, 19), "a backend ISO time writes back as read");
  }

  // A format of the input's own: its first part, the text to read the second.
  const auto parts = fuzz::SplitParts(input, 2);
  CheckParse(parts[1], parts[0], false);
  (void)DateTime(2024, 2, 29, 23, 59, 59).ToString(parts[0].substr(0, 64));
  return 0;
}
