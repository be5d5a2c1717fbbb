// Format strings come from the language files ("{0:N0} x{1}"), which translators edit: any text
// formats without failing, and a text without braces comes out as written.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/text/Format.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  std::string_view input = fuzz::Bytes(data, size);
  const unsigned choice = fuzz::TakeChoice(input);

  // The kinds of argument the game passes, at their edges.
  const std::int64_t integers[] = {0, -1, 1234567, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
  const double doubles[] = {0.5, -2.5, 1e300, -0.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), 123456.789, 5e-324};
  const std::int64_t whole = integers[choice % 5];
  const double real = doubles[(choice >> 3) % 8];
  const std::string out = engine::Format(input, whole, real, static_cast<float>(real),
                                         std::numeric_limits<std::uint64_t>::max(), "text", true, 'x');
  if (input.find_first_of("{}") == std::string_view::npos) fuzz::Check(out == input, "a text without braces is kept");

  // The same input as one value's pattern, as `value.ToString("N0")` reads.
  const std::string_view pattern = input.substr(0, 16);
  (void)engine::FormatValue(whole, pattern);
  (void)engine::FormatValue(real, pattern);
  (void)engine::FormatValue(static_cast<float>(real), pattern);
  (void)engine::FormatValue(static_cast<std::uint32_t>(choice), pattern);
  return 0;
}
