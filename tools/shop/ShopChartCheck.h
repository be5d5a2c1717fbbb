#pragma once
// Checks an operator's chart file before it is loaded: the rows are read through the game's own chart
// readers, and each finding is one line naming the row. What the game stops on, and what it would
// read wrongly without a word: unreadable dates, windows that end before they start, values its
// price rules do not mean, and rows it passes over.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Json.h"

struct ShopChartCheck {
  struct Result {
    std::size_t rows = 0;
    std::vector<std::string> findings;
    std::string Summary() const;
  };

  // The charts it knows: "Event", "PurchaseEvent", "LiveOpsEvent".
  static bool Knows(const std::string& name);
  // `rows` as the file holds them (plain values, as resources/backend/seed.json writes them). Relative
  // windows ("-24h", "+0d") are read as `chart load` would store them at `nowMs`.
  static Result Check(const std::string& name, const engine::Json& rows, std::int64_t nowMs);
  // chart_check NAME FILE: FILE is a JSON array of rows or a whole seed file, whose chart NAME is
  // checked. Prints the findings and the summary; 0 with no finding, 1 with any (or an unreadable
  // file), 2 on a usage error.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
