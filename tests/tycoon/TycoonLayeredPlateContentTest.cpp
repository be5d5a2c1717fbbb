// Every shipped stage of the flower pot and seafood chapters, at the station levels its file names,
// is cleared by the touch player: the design table asks nothing of these chapters a player cannot do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

// What keeps a stage from its cleared result, or "" when it was cleared.
std::string PlayShipped(TycoonGameType chapter, int stageIndex, int subIndex) {
  test::TycoonSessionKit kit;
  for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"})
    engine::Resources::RemoveText(std::string("TextAssets/TycoonCVData/") + table);
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  User& player = kit.Player(stageIndex);
  // A player who has seen every tutorial, with the stations at the levels the stage was made for.
  for (int tutorial = 0; tutorial < 100; ++tutorial) player.ClearedTutorialList.push_back(tutorial);
  const auto tool = TycoonStageDataLoader::LoadToolData(stageIndex, subIndex);
  if (!tool || tool->empty()) return "no tool digits";
  std::vector<int> levels;
  for (char digit : tool->front()) levels.push_back(digit - '0' + 1);
  for (const auto& entry : TycoonStageDataLoader::GetSheetInfoForUpgrade(chapter, levels))
    player.TycoonUpgradeInfo.emplace_back(chapter, entry.type,
                                          std::min(entry.level - 1, TycoonCV::UpgradeMaxLevel(entry.type) - 1));
  if (!kit.Enter(stageIndex, subIndex) || !kit.Start()) return "does not start";
  test::TycoonTouchPlayer finger;
  bool offered = false;
  kit.Play(finger, [&] {
    if (kit.Offer()) {
      offered = true;
      kit.Answer(false);
    }
    return kit.Result() != nullptr;
  }, 600);
  if (!kit.Result()) return "no result";
  if (!kit.session()->failCalls.empty())
    return "failed (" + std::to_string(static_cast<int>(kit.session()->failCalls.front().type)) + ")";
  if (offered || !kit.Result()->successGame) return "goal missed, score " + std::to_string(kit.Result()->score);
  return "";
}

TEST(TycoonLayeredPlateContent, EveryShippedStageIsClearedByTheTouchPlayer) {
  struct Section {
    TycoonGameType chapter;
    int first;
  };
  std::vector<std::string> missed;
  for (const Section section : {Section{TycoonGameType::PlantsGame, 20}, Section{TycoonGameType::PlantsGame, 80},
                                Section{TycoonGameType::SeafoodGame, 140}, Section{TycoonGameType::SeafoodGame, 200}})
    for (int index = section.first; index < section.first + 20; ++index)
      for (int sub = 0; sub < 3; ++sub)
        if (const std::string why = PlayShipped(section.chapter, index, sub); !why.empty())
          missed.push_back(std::to_string(index + 1) + "-" + std::to_string(sub + 1) + ": " + why);
  EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
}

}  // namespace
