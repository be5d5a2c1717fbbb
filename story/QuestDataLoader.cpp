#include "story/QuestDataLoader.h"

#include <charconv>

#include "engine/Resources.h"

std::optional<std::vector<std::string>> QuestDataLoader::LoadData(int index) {
  if (index < 0) return std::nullopt;
  const std::string path = "TextAssets/QuestData/" + std::to_string(index + 1);
  if (!engine::Resources::HasText(path)) return std::nullopt;
  auto text = engine::Resources::LoadText(path);
  if (!text) return std::nullopt;
  std::string line = *text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

std::vector<int> QuestDataLoader::NextQuestList(int index) {
  std::vector<int> next;
  const auto row = LoadData(index);
  if (!row) return next;
  for (std::size_t field = 4; field <= 7 && field < row->size(); ++field) {
    const std::string& text = (*row)[field];
    if (text == "-1") continue;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) continue;
    next.push_back(number - 1);
  }
  return next;
}
