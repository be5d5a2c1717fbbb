#pragma once
// The story on top of the profile fixture: quest rows written to a private resource root that keeps
// the shipped language files, and a script built from steps.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/TempFolder.h"

namespace story_test {

using engine::Json;

// One quest row of 15 fields; `next` fills fields 4 to 7 ("-1" where it runs out).
struct QuestRow {
  int number = 1;
  std::vector<int> next;
  int group = 0;
  int pet = -1;
  std::string script = R"({"data_list": []})";
  std::string Text() const {
    std::string text = std::to_string(number) + "|Quest_Title" + std::to_string(number) + "|1|1";
    for (std::size_t slot = 0; slot < 4; ++slot) text += "|" + std::to_string(slot < next.size() ? next[slot] : -1);
    text += "|" + std::to_string(pet) + "|0|" + script + "|0|0|0|" + std::to_string(group) + "\n";
    return text;
  }
};

// A scene script of envelopes {"i", "data"}; an envelope without "i" when `order` is absent.
inline std::string Script(const std::vector<std::pair<std::optional<double>, Json>>& envelopes) {
  Json list = Json::array();
  for (const auto& [order, step] : envelopes) {
    Json envelope{{"data", step.is_string() ? step.get<std::string>() : step.dump()}};
    if (order) envelope["i"] = *order;
    list.push_back(envelope);
  }
  return Json{{"data_list", list}}.dump();
}

inline Json Talk(int character, const std::string& line = "Line") {
  return Json{{"type", 0}, {"character", character}, {"script", line}};
}

class StoryTest : public profile_test::ProfileTest {
 protected:
  StoryTest() {
    std::filesystem::create_directories(root_.Path() / "TextAssets/QuestData");
    std::filesystem::copy(std::filesystem::path(QUILLBIT_RESOURCES_DIR) / "TextAssets/Languages",
                          root_.Path() / "TextAssets/Languages", std::filesystem::copy_options::recursive);
    engine::Resources::SetRoot(root_.Path());
  }
  ~StoryTest() override { engine::Resources::SetRoot(QUILLBIT_RESOURCES_DIR); }

  void WriteQuest(const QuestRow& row) { WriteQuestText(row.number, row.Text()); }
  void WriteQuestText(int number, const std::string& text) {
    std::ofstream(root_.Path() / "TextAssets/QuestData" / std::to_string(number)) << text;
  }

  testing_support::TempFolder root_;
};

}  // namespace story_test
