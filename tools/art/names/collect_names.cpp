// Collects every picture and clip name the game asks for, for the art check: every registered template
// made, every scene loaded, and the roads the tests play (the start-up road of a new player, the road
// of one tycoon game from the lobby to an upgrade). Writes "kind<TAB>name<TAB>where" lines, sorted, to
// the file given as the first argument (the rest go to GoogleTest).
//
// A step that fails still leaves what it collected: the check then reports names as missing pictures,
// never as found ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/PopupOpener.h"
#include "app/SceneTable.h"
#include "app/StartUpAnswers.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteNameCollector.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"
#include "tests/support/TycoonScreensRoad.h"

namespace {

using engine::SpriteNameCollector;

std::string g_out;

void Context(std::string where) { SpriteNameCollector::SetContext(std::move(where)); }

// The headless road, as the tycoon road test plays it.
road_test::ScreensRoad Road(test::GameHarness& game) {
  return road_test::ScreensRoad(
      game, [&game](float x, float y) { game.Touch(x, y); }, road_test::ScreensRoad::EngineDrag(game),
      [&game] { game.Step(); });
}

class CollectEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SpriteNameCollector::Clear();
    SpriteNameCollector::Enable(true);
  }
  void TearDown() override {
    SpriteNameCollector::Enable(false);
    const int count = SpriteNameCollector::WriteTsv(g_out);
    if (count < 0) {
      std::fprintf(stderr, "cannot write %s\n", g_out.c_str());
      std::exit(1);
    }
    std::printf("%d names written to %s\n", count, g_out.c_str());
  }
};

// Each template made alone in a lobby with a returning player, as the game would make it, then let go.
TEST(CollectNames, EveryTemplate) {
  test::GameHarness game;
  road_test::ScreensRoad road = Road(game);
  road.SetUp();
  ASSERT_TRUE(game.LoadScene(app::kHouseScene));
  game.RunFor(3);
  const std::vector<std::string> paths = engine::Resources::TemplatePaths();
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    Context("template:" + path);
    // A template may let itself go while it runs.
    engine::Ref<engine::GameObject> made = engine::Resources::Instantiate(path);
    game.Steps(3);
    if (made) engine::Destroy(made.get());
    game.Step();
  }
}

// Every scene of the table, entered straight from an empty engine with a returning player.
TEST(CollectNames, EveryScene) {
  for (int index = app::kLogoScene; index <= app::kFriendHouseScene; ++index) {
    test::GameHarness game;
    road_test::ScreensRoad road = Road(game);
    road.SetUp();
    Context("scene:" + std::to_string(index));
    EXPECT_TRUE(game.LoadScene(index)) << "scene " << index;
    game.RunFor(4);
  }
}

// Every screen the developer build's --open reaches, run as the program runs it (a returning player
// taps through the title, the lobby's automatic popups are dismissed, the screen opens), each on a
// fresh data folder.
TEST(CollectNames, EveryOpenedScreen) {
  // Beside the names written, so two build folders collecting at once keep apart.
  const std::filesystem::path folder = g_out + ".runs";
  for (const app::PopupOpener::Entry& entry : app::PopupOpener::Entries()) {
    std::filesystem::remove_all(folder);
    app::CommandLine options;
    options.dataDir = folder.string();
    options.screenshot = (folder / "shot.png").string();
    options.at = 40;
    options.acceptTerms = options.returningPlayer = options.tapTitle = true;
    options.open = entry.name;
    Context(std::string("open:") + entry.name);
    EXPECT_EQ(app::RunGame(options), 0) << entry.name;
  }
  std::filesystem::remove_all(folder);
}

// A new player's start: logos, consent, the opening cartoon, loading, the house and its title.
TEST(CollectNames, StartUpRoad) {
  test::BeginStartUpRoad();
  {
    test::GameHarness game;
    app::StartUpAnswers::Install();
    Context("road:start-up");
    ASSERT_TRUE(game.LoadScene(app::kLogoScene));
    game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == app::kHouseScene; }, 120);
    game.RunFor(10);
  }
  test::EndStartUpRoad();
}

// The lobby's tycoon button, the start screen, a stage played, the result, an upgrade and home.
TEST(CollectNames, TycoonScreensRoad) {
  test::GameHarness game;
  road_test::ScreensRoad road = Road(game);
  Context("road:tycoon-screens");
  road.SetUp();
  road.Run();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: art_collect_names OUT.tsv [gtest options]\n");
    return 2;
  }
  g_out = argv[1];
  argv[1] = argv[0];
  --argc;
  ++argv;
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new CollectEnvironment);
  return RUN_ALL_TESTS();
}
