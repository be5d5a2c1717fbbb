/*
 * Reads the text table for a requested kind of balance value and turns it into a map from station
 * to five level fields. The name given for the kind is also the file name, so DataTypeName decides
 * which file is opened. The result stays in a shared static cache, and later requests for that
 * kind get the same map by reference.
 */
#include "tycoon/TycoonCVDataLoader.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "tycoon/TycoonText.h"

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
  // The empty entry is created before the file is read, so a missing file is remembered as an
  // empty table and not looked up again.
  auto& table = TycoonObjectDataList[type];
  const std::string path = "TextAssets/TycoonCVData/" + std::string(DataTypeName(type));
  const auto text = engine::Resources::LoadText(path);
  if (!text) return table;
  for (std::string_view line : tycoon_text::Split(tycoon_text::StripTextAsset(*text), '\n')) {
    // With CRLF files the '\r' would otherwise stay attached to the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto fields = tycoon_text::Split(line, ',');
    const auto station = fields.size() >= 6 ? ParseTycoonObjectType(fields[0]) : std::nullopt;
    if (!station) {
      engine::Log::Warning(path + ": skipped the line \"" + std::string(line) + "\"");
      continue;
    }
    // A station named twice keeps its first line.
    if (!table.emplace(*station, TycoonObjectData(fields[1], fields[2], fields[3], fields[4], fields[5])).second)
      engine::Log::Warning(path + ": " + std::string(fields[0]) + " is named again; the first line counts");
  }
  return table;
}
