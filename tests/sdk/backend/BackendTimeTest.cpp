#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sdk/backend/BackendTime.h"

namespace {

using sdk::BackendTime;

TEST(BackendTime, DateTextsReadOnlyInTheirFormAndForDaysTheMonthHas) {
  struct Case {
    const char* text;
    std::optional<std::string> iso;  // nothing: refused
  };
  const Case cases[] = {
      {"2024-02-29T23:59:59.999Z", "2024-02-29T23:59:59.999Z"},
      {"2026-12-27T13:07:00", "2026-12-27T13:07:00.000Z"},
      {"2026122813", "2026-12-28T13:00:00.000Z"},
      {"20261228130705", "2026-12-28T13:07:05.000Z"},
      {"2027-02-29T00:00:00Z", std::nullopt},
      {"2026-04-31T00:00:00Z", std::nullopt},
      {"2100-02-29T00:00:00Z", std::nullopt},
      {"2026023100", std::nullopt},
      {"2026-13-01T00:00:00Z", std::nullopt},
      {"2026-12-27T24:00:00Z", std::nullopt},
      {"2026-12-27T13x07y00", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto ms = BackendTime::Parse(c.text);
    ASSERT_EQ(ms.has_value(), c.iso.has_value()) << c.text;
    if (ms) {
      EXPECT_EQ(BackendTime::Iso(*ms), *c.iso) << c.text;
    }
  }
}

}  // namespace
