/*
 * Prints the rule that did not hold to stderr and aborts; the text comparison first prints an
 * excerpt of both texts around their first difference, then fails through the same check.
 */
#include "fuzz/support/FuzzCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Check(bool holds, std::string_view rule) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(rule.size()), rule.data());
  std::abort();
}

void CheckSame(std::string_view first, std::string_view second, std::string_view rule) {
  if (first == second) return;
  const auto at = static_cast<std::size_t>(std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first -
                                           first.begin());
  // Up to 80 equal bytes lead in to the difference: one at byte 200 starts both excerpts at 120,
  // one at byte 50 starts them at 0.
  const std::size_t from = at > 80 ? at - 80 : 0;
  const auto shown = [&](std::string_view text) {
    text = text.substr(std::min(from, text.size()), 400);
    return static_cast<int>(text.size());
  };
  std::fprintf(stderr, "first:  ...%.*s\nsecond: ...%.*s\n", shown(first), first.data() + std::min(from, first.size()),
               shown(second), second.data() + std::min(from, second.size()));
  Check(false, rule);
}

}  // namespace fuzz
