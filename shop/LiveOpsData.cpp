#include "shop/LiveOpsData.h"

std::optional<LiveOpsData> LiveOpsData::FromTexts(const std::string& start, const std::string& end,
                                                  std::array<std::string, FullDateCount> days) {
  const auto startDate = engine::DateTime::ParseExact(start, "yyyyMMddHH");
  const auto endDate = engine::DateTime::ParseExact(end, "yyyyMMddHH");
  if (!startDate || !endDate) return std::nullopt;
  return LiveOpsData(*startDate, *endDate, std::move(days));
}
