#pragma once
// The service's own clock and its date texts (ISO 8601 UTC with milliseconds).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class BackendTime {
 public:
  // Milliseconds since 1970-01-01 UTC.
  std::int64_t NowMs() const;
  // Pins the clock (tests, the operator tool); it then moves only by Advance.
  void Set(std::int64_t ms);
  void Advance(std::int64_t ms);
  void FollowSystemClock();

  static std::int64_t SystemNowMs();
  // "2026-12-27T13:07:00.123Z"
  static std::string Iso(std::int64_t ms);
  // "20261227130700123": the compact form used inside row ids.
  static std::string Digits(std::int64_t ms);
  // Accepts "yyyy-MM-ddTHH:mm:ss[.fff]Z" (or without the Z) and "yyyyMMddHH[mm[ss]]".
  static std::optional<std::int64_t> Parse(std::string_view text);

 private:
  std::optional<std::int64_t> pinned_;
};

}  // namespace sdk
