#pragma once
// The house scene with fixture quests: rows given in memory before the shipped ones, the house layout
// with fixture quest furniture, and the wait countdown and back key that the start-up scene would
// have left behind. The clock is the device clock the harness fixes; tests move it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "house/HouseLayout.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/TimeWaitManager.h"
#include "story/QuestLoadUIManager.h"
#include "tests/house/LobbyTest.h"

namespace story_test {

using engine::Json;

// One quest row; `script` is the scene script's steps in order.
struct Quest {
  int number = 1;
  int cost = 0;
  std::vector<int> next;
  int pet = -1;
  int waitHours = 0;
  std::vector<Json> steps;
  int openChapter = 0;
  int clearChapter = 0;
  int group = 0;
  int icon = 1;

  std::string Text() const {
    Json list = Json::array();
    for (std::size_t i = 0; i < steps.size(); ++i) list.push_back({{"i", i}, {"data", steps[i].dump()}});
    std::string text = std::to_string(number) + "|Quest_Title" + std::to_string(number) + "|" + std::to_string(cost) +
                       "|" + std::to_string(icon);
    for (std::size_t slot = 0; slot < 4; ++slot) text += "|" + std::to_string(slot < next.size() ? next[slot] : -1);
    text += "|" + std::to_string(pet) + "|" + std::to_string(waitHours) + "|" + Json{{"data_list", list}}.dump() +
            "|0|" + std::to_string(openChapter) + "|" + std::to_string(clearChapter) + "|" + std::to_string(group);
    return text;
  }
};

inline Json TalkStep(int character, int appear = 1) {
  return {{"type", 0}, {"character", character}, {"script", "Quest_Line"}, {"appear", appear}};
}
inline Json CameraStep(int sx, int sy, int ex, int ey, double seconds = 0.5) {
  return {{"type", 1}, {"start_x", sx}, {"start_y", sy}, {"end_x", ex}, {"end_y", ey}, {"moveSecond", seconds}, {"zoomRatio", 50}};
}
// A pet walking to its end node and starting one scripted free action there.
inline Json PetStep(int species, int sx, int sy, int ex, int ey) {
  return {{"type", 2}, {"species", species}, {"actionType", 4}, {"start_x", sx}, {"start_y", sy}, {"end_x", ex},
          {"end_y", ey}, {"freeList", Json::array({Json{{"i", 0}, {"a", 1}, {"c", 1}}})}};
}
inline Json RevealStep() { return {{"type", 3}}; }
inline Json ForcedStep(int pet) { return {{"type", 4}, {"pet", pet}}; }
inline Json SkinStep() { return {{"type", 5}}; }
inline Json CaptionStep() { return {{"type", 6}, {"script", "Quest_Caption"}}; }

class QuestSceneTest : public LobbyTest {
 protected:
  QuestSceneTest() {
    Localization::Instance()->ChangeLanguage(Language::English);
    auto* keep = engine::GameObject::Create("StartUpManagers");
    engine::DontDestroyOnLoad(keep);
    wait_ = engine::GameObject::Create("TimeWaitManager", keep->transform())->AddComponent<TimeWaitManager>();
    back_ = engine::GameObject::Create("BackButtonManager", keep->transform())->AddComponent<BackButtonManager>();
  }

  static void SetQuest(const Quest& quest) {
    engine::Resources::SetText("TextAssets/QuestData/" + std::to_string(quest.number), quest.Text());
  }
  // The shipped house with these quest furniture entries in place of its own.
  static void SetQuestFurniture(const Json& entries) {
    Json layout = HouseLayout::Load().value_or(Json::object());
    layout["questFurniture"] = entries;
    engine::Resources::SetText(HouseLayout::ResourcePath, layout.dump());
  }
  static Json Furniture(int questNumber, std::vector<int> node, std::vector<double> parts = {0}) {
    return {{"questNumber", questNumber}, {"name", "QF_Fixture" + std::to_string(questNumber)}, {"node", node},
            {"parts", parts}};
  }

  QuestLoadUIManager* Runner() const { return QuestLoadUIManager::Instance(); }
  // Presses the back key through the running lines, at most `presses` times; none once the quest is
  // over (the press would close the note book it reopens).
  void ReadLine(int presses = 3) {
    for (int press = 0; press < presses; ++press) {
      game_.RunFor(0.7);
      if (Runner()->DoingQuest) game_.PressBack();
    }
  }

  TimeWaitManager* wait_ = nullptr;
  BackButtonManager* back_ = nullptr;
};

}  // namespace story_test
