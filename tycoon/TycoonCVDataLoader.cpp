#include "tycoon/TycoonCVDataLoader.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

std::string_view TycoonCVDataLoader::DataTypeName(DataType type) {
  switch (type) {
    case DataType::OpenLevel: return "OpenLevel";
    case DataType::Score: return "Score";
    case DataType::Time: return "Time";
    case DataType::Amount: return "Amount";
    case DataType::Price: return "Price";
  }
  return "";
}

const std::map<TycoonObjectType, TycoonObjectData>& TycoonCVDataLoader::GetTycoonObjectList(DataType type) {
  if (const auto cached = TycoonObjectDataList.find(type); cached != TycoonObjectDataList.end()) return cached->second;
  auto& table = TycoonObjectDataList[type];
  const std::string path = "TextAssets/TycoonCVData/" + std::string(DataTypeName(type));
  const auto text = engine::Resources::LoadText(path);
  if (!text) return table;
  for (std::string_view line : Split(*text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto fields = Split(line, ',');
    const auto station = fields.size() >= 6 ? ParseTycoonObjectType(fields[0]) : std::nullopt;
    if (!station) {
      engine::Log::Warning(path + ": skipped the line \"" + std::string(line) + "\"");
      continue;
    }
    table.emplace(*station, TycoonObjectData(fields[1], fields[2], fields[3], fields[4], fields[5]));
  }
  return table;
}
