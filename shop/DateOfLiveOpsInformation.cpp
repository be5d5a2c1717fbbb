/*
 * Parses the text of one live-ops day into its levels and its reward. Read cuts the text at the
 * first '+' and hands the halves to the two setters, each of which fills its own field. The first
 * problem stops the reading and puts its reason in the caller's error string.
 */
#include "shop/DateOfLiveOpsInformation.h"

#include "tycoon/TycoonText.h"

namespace {

// Returns false so that a setter can report and leave in one statement; a null error drops the
// reason.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

}  // namespace

std::optional<DateOfLiveOpsInformation> DateOfLiveOpsInformation::Read(std::string_view data, std::string* error) {
  DateOfLiveOpsInformation day;
  if (data.empty()) return day;
  const std::size_t plus = data.find('+');
  if (plus == std::string_view::npos) {
    Fail(error, "the day text \"" + std::string(data) + "\" has no '+' before its reward");
    return std::nullopt;
  }
  // Anything after a second '+' is not read, as the two halves are all a day has.
  const std::string_view rest = data.substr(plus + 1);
  const std::string_view reward = rest.substr(0, rest.find('+'));
  if (!day.SetStageData(data.substr(0, plus), error) || !day.SetRewardData(reward, error)) return std::nullopt;
  return day;
}

bool DateOfLiveOpsInformation::SetStageData(std::string_view data, std::string* error) {
  Levels.clear();
  for (const std::string_view piece : tycoon_text::Split(data, '|')) {
    const std::size_t dash = piece.find('-');
    const auto stage = tycoon_text::ParseInt(piece.substr(0, dash));
    // A piece without '-' gets no second number and fails below, so "12" alone is refused.
    const auto sub = dash == std::string_view::npos ? std::nullopt : tycoon_text::ParseInt(piece.substr(dash + 1));
    if (!stage || !sub) return Fail(error, "the level \"" + std::string(piece) + "\" is not two numbers joined by '-'");
    // Stored from 0: "13-3" becomes {12, 2}.
    Levels.push_back({*stage - 1, *sub - 1});
  }
  return true;
}

bool DateOfLiveOpsInformation::SetRewardData(std::string_view data, std::string* error) {
  const std::vector<std::string_view> parts = tycoon_text::Split(data, '|');
  std::optional<int> values[3];
  // Missing parts stay empty and fail the check below; parts after the third are ignored.
  for (std::size_t i = 0; i < 3; ++i)
    if (i < parts.size()) values[i] = tycoon_text::ParseInt(parts[i]);
  if (!values[0] || !values[1] || !values[2])
    return Fail(error, "the reward \"" + std::string(data) + "\" is not three numbers joined by '|'");
  Reward = {static_cast<LiveOpsRewardType>(*values[0]), *values[1], *values[2]};
  return true;
}
