#pragma once
// How the game reads the rows of its price-event charts "Event" and "PurchaseEvent" (typed cells,
// {"S": "4"}). The price-event service and the operators' chart check read through these, so a
// chart is judged the way the game takes it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "shop/QuillbitEvent.h"

struct QuillbitEventChart {
  struct Row {
    std::size_t index = 0;  // position in the chart, from 0
    int type = 0;
    std::string start, end;  // the cells as written
    QuillbitEvent event;
    // "PurchaseEvent": a later row of a type already read, which the game passes over.
    bool skipped = false;
  };
  struct Reading {
    std::vector<Row> rows;  // the rows taken, in chart order (skipped ones marked)
    // Where the game stops with an error: the rows before it stay, nothing after it is read.
    bool stopped = false;
    std::size_t stopRow = 0;
    std::string stopReason;
  };

  // "Event": "type", "start", "end" and "val" on every row. A missing column, a type or value that is
  // not a number, or a second row of a type stops the reading.
  static Reading ReadEvents(const engine::Json& rows);
  // "PurchaseEvent": "type", "start" and "end"; the first row of a type wins, later ones are skipped.
  // A missing column or a type that is not a number stops the reading.
  static Reading ReadPurchaseEvents(const engine::Json& rows);

  // The whole text as a decimal integer / a decimal number, or nothing.
  static std::optional<int> Integer(std::string_view text);
  static std::optional<float> Number(std::string_view text);
};
