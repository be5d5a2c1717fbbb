/*
 * Checks one operator chart by turning its rows into the text cells the service would serve,
 * passing them to the game's chart reader and judging what the reader made of them. Run takes the
 * rows from the file and hands them to Check, which stops early on rows of the wrong shape and
 * otherwise calls the checker that belongs to the chart's name. The checkers append to one shared
 * list of findings, and whether that list is empty decides the exit code. AsServed has to run
 * before a checker, since relative windows become hours there.
 */
#include "tools/shop/ShopChartCheck.h"

#include <ostream>
#include <set>

#include "engine/DateTime.h"
#include "engine/text/Format.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendTime.h"
#include "shop/LiveOpsData.h"
#include "shop/QuillbitEventChart.h"
#include "shop/QuillbitEventType.h"
#include "tools/ToolLogLines.h"

namespace {

namespace json = engine::json;
using engine::Json;

// Indexes count from 0 and findings from 1, so index 0 is reported as "row 1".
std::string RowName(std::size_t index) { return "row " + std::to_string(index + 1); }

// The rows as the service would serve them once loaded: windows resolved, every cell a typed text.
Json AsServed(const Json& rows, std::int64_t nowMs) {
  Json served = Json::array();
  for (const Json& row : rows) {
    Json out = Json::object();
    // A row that is no object would become an empty object here, which keeps the later rows at
    // their own index.
    if (row.is_object())
      for (const auto& [column, value] : row.items()) {
        // The cell becomes text first because ResolveWindow works on text. A start or end it gives
        // no result for keeps its text and is left to CheckWindow.
        std::string text = value.is_string() ? value.get<std::string>() : json::ToString(value, value.dump());
        if (column == "start" || column == "end")
          if (auto resolved = sdk::BackendSeed::ResolveWindow(text, nowMs)) text = *resolved;
        out[column] = json::S(text);
      }
    served.push_back(std::move(out));
  }
  return served;
}

// The window of one row: both hours read, and the end after the start.
void CheckWindow(const QuillbitEventChart::Row& row, std::vector<std::string>& findings) {
  // The two hours are compared only when both could be read; otherwise the comparison would judge
  // a fallback date and add a misleading second finding. An end equal to the start is reported
  // too.
  bool readable = true;
  for (const auto& [column, text] : {std::pair<const char*, const std::string&>{"start", row.start}, {"end", row.end}})
    if (!engine::DateTime::ParseExact(text, "yyyyMMddHH")) {
      findings.push_back(RowName(row.index) + ": \"" + column + "\" " + text +
                         " is not yyyyMMddHH; the game reads it as 2000-01-01 00:00");
      readable = false;
    }
  if (readable && !(row.event.StartDate < row.event.EndDate))
    findings.push_back(RowName(row.index) + ": the end " + row.end + " is not after the start " + row.start +
                       "; the event never runs");
}

// Adds one finding when the reader gave up before the end of the chart. The consequence is
// appended as it stands, so the caller brings its own "; " or passes an empty string.
void Stopped(const QuillbitEventChart::Reading& reading, std::size_t total, const char* consequence,
             std::vector<std::string>& findings) {
  if (!reading.stopped) return;
  std::string line = RowName(reading.stopRow) + ": the game stops reading here: " + reading.stopReason;
  // stopRow is an index and the row it names counts as lost: with 5 rows and stopRow 3 the finding
  // names row 4 and says 2 rows are not read.
  const std::size_t lost = total - reading.stopRow;
  line += "; " + std::to_string(lost) + (lost == 1 ? " row is" : " rows are") + " not read";
  line += consequence;
  findings.push_back(std::move(line));
}

void CheckEvents(const Json& served, std::vector<std::string>& findings) {
  const QuillbitEventChart::Reading reading = QuillbitEventChart::ReadEvents(served);
  for (const QuillbitEventChart::Row& row : reading.rows) {
    const std::string name = RowName(row.index);
    // The range is tested before the cast to the enum below. An ignored row gets no window or
    // value finding, as neither would have an effect.
    if (row.type < 0 || row.type > static_cast<int>(QuillbitEventType::DiscountPetDeco)) {
      findings.push_back(name + ": type " + std::to_string(row.type) + " is no price event (0 to 6); the game ignores it");
      continue;
    }
    CheckWindow(row, findings);
    const float value = row.event.Value;
    const auto type = static_cast<QuillbitEventType>(row.type);
    // The candy event is the reverse of the discounts: its value must be above 1, theirs above 0
    // and at most 1. For a discount 0.7 passes, 1.5 is reported as multiplying the price, and 0 as
    // not lowering it. The value of InfinityEnergy is not judged.
    if (type == QuillbitEventType::IncreasePetCareCandy) {
      if (value <= 1.0f)
        findings.push_back(name + ": a candy multiplier of " + engine::FormatValue(value) +
                           " is 1 or less; the game takes it as a discount on the candy");
    } else if (type != QuillbitEventType::InfinityEnergy && !(value > 0.0f && value <= 1.0f)) {
      findings.push_back(name + ": a discount of " + engine::FormatValue(value) +
                         " is outside (0, 1]; the game " +
                         (value > 1.0f ? "multiplies the price by it" : "does not lower the price"));
    }
  }
  // Comes last, so the findings of the rows that were read stand before the one about the stop.
  Stopped(reading, served.size(), "; the badges are not refreshed and no end is watched", findings);
}

void CheckPurchaseEvents(const Json& served, std::vector<std::string>& findings) {
  const QuillbitEventChart::Reading reading = QuillbitEventChart::ReadPurchaseEvents(served);
  for (const QuillbitEventChart::Row& row : reading.rows) {
    const std::string name = RowName(row.index);
    // A repeated type is reported as a repeat and nothing else, even when the type is also out of
    // range.
    if (row.skipped) {
      findings.push_back(name + ": a second row of type " + std::to_string(row.type) +
                         "; the game keeps the first and ignores this one");
      continue;
    }
    if (row.type < 0 || row.type > 2) {
      findings.push_back(name + ": type " + std::to_string(row.type) + " is no pet package (0 to 2); the game ignores it");
      continue;
    }
    CheckWindow(row, findings);
  }
  Stopped(reading, served.size(), "", findings);
}

// "LiveOpsEvent": the live-ops event's own reader and its checks.
void CheckLiveOps(const Json& served, std::vector<std::string>& findings) {
  const LiveOpsData::ChartReading reading = LiveOpsData::ReadChart(served);
  // After a stop there is no event to judge, so CheckChart is not run. An empty chart is no stop:
  // it gets its own finding and still goes through CheckChart.
  if (!reading.stop.empty()) {
    findings.push_back("row 1: the game stops reading here: " + reading.stop + "; the event is not stored");
    return;
  }
  if (!reading.data) findings.push_back("the chart has no row; the game keeps the event it had");
  for (std::string& finding : LiveOpsData::CheckChart(served)) findings.push_back(std::move(finding));
}

}  // namespace

std::string ShopChartCheck::Result::Summary() const {
  return std::to_string(rows) + " rows, " + std::to_string(findings.size()) + " findings";
}

// These names must match the branches in Check; a name added here alone would pass with no finding
// from any chart reader.
bool ShopChartCheck::Knows(const std::string& name) {
  return name == "Event" || name == "PurchaseEvent" || name == "LiveOpsEvent";
}

// The name should have passed Knows first, because an unknown one matches no branch below and
// yields just the row count.
ShopChartCheck::Result ShopChartCheck::Check(const std::string& name, const Json& rows, std::int64_t nowMs) {
  Result result;
  if (!rows.is_array()) {
    result.findings.push_back("the chart is not a list of rows");
    return result;
  }
  result.rows = rows.size();
  // All misshapen rows are listed before the return, so a file with two of them shows both in one
  // run.
  for (std::size_t index = 0; index < rows.size(); ++index)
    if (!rows[index].is_object()) result.findings.push_back(RowName(index) + ": not an object of columns");
  if (!result.findings.empty()) return result;  // the service refuses such a file
  const Json served = AsServed(rows, nowMs);
  if (name == "Event") CheckEvents(served, result.findings);
  if (name == "PurchaseEvent") CheckPurchaseEvents(served, result.findings);
  if (name == "LiveOpsEvent") CheckLiveOps(served, result.findings);
  return result;
}

int ShopChartCheck::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || !Knows(args[0])) {
    err << "usage: chart_check NAME FILE\n"
           "  NAME: Event, PurchaseEvent or LiveOpsEvent; FILE: the chart's rows as a JSON array, or a seed file\n"
           "  (resources/backend/seed.json) whose chart NAME is checked.\n";
    return 2;
  }
  Json file;
  const sdk::BackendResult read = sdk::BackendSeed::ReadJsonFile(args[1], file);
  if (!read.isSuccess) {
    err << "chart_check: " << read.message << "\n";
    return 1;
  }
  // A file that is neither an array nor an object goes on unchanged, and Check reports it as no
  // list of rows.
  Json rows = file;
  if (file.is_object()) {
    // Null marks "not found yet", so a chart whose rows are null counts as missing too. The loop
    // does not break: if two charts carry the name, the last one is checked.
    rows = Json();
    for (const Json& chart : json::Get(file, "charts"))
      if (json::GetString(chart, "name") == args[0]) rows = json::Get(chart, "rows");
    if (rows.is_null()) {
      err << "chart_check: " << args[1] << " holds no chart " << args[0] << "\n";
      return 1;
    }
  }
  // The readers' own log lines (a stage file that is missing) are findings already.
  ToolLogLines quiet;
  const Result result = Check(args[0], rows, sdk::BackendTime::SystemNowMs());
  for (const std::string& finding : result.findings) out << finding << "\n";
  out << result.Summary() << "\n";
  return result.findings.empty() ? 0 : 1;
}
