#pragma once
// What must hold after a reader ran. A broken rule aborts, which libFuzzer reports as a crash and
// keeps the input for.
#include <string_view>

namespace fuzz {

void Check(bool holds, std::string_view rule);
// For round trips: on a difference, prints both texts from their first difference on.
void CheckSame(std::string_view first, std::string_view second, std::string_view rule);

}  // namespace fuzz
