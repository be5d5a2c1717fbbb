// The operators' road for a price event: an edited "Event" chart loaded with the operator's tool on a
// running server reaches the game's prices the next time the lobby's main screen opens.
#ifdef QUILLBIT_DEV_TOOLS
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/ReturningPlayer.h"
#include "app/StartUpAnswers.h"
#include "app/TitleTapper.h"
#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendHttpServer.h"
#include "sdk/backend/BackendOperatorTool.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendService.h"
#include "sdk/social/SocialSdk.h"
#include "shop/Popup_PreorderReward.h"
#include "shop/QuillbitEventIconSpawner.h"
#include "shop/QuillbitEventManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"
#include "tests/support/TempFolder.h"

namespace {

using ET = QuillbitEventType;

int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }

class PriceEventOperator : public ::testing::Test {
 protected:
  PriceEventOperator() {
    // The server's clock stands with the device clock; the seed's windows run from that moment.
    service.Clock().Set(*sdk::BackendTime::Parse("2026-03-02T09:00:00Z"));
    EXPECT_TRUE(sdk::BackendSeed::LoadFile(service, std::string(QUILLBIT_RESOURCES_DIR) + "/backend/seed.json").isSuccess);
    port = server.Bind();
    serving = std::thread([this] { server.Run(); });
    BackendConnection::OpenServer({"http://127.0.0.1:" + std::to_string(port), "", "", nullptr});
    sdk::SocialSdk::ResetForTests();
    UserManager::user.reset();
    QuillbitGameManager::IsApplicationStart = false;
    BackendManager::IsLoggedIn = false;
    test::ReturningPlayerSettings();
    app::StartUpAnswers::Install();
  }
  ~PriceEventOperator() override {
    test::EndStartUpRoad();
    server.Stop();
    serving.join();
  }

  // The server answers on its own thread in real time while the harness steps game time: a frame with
  // requests still out waits a little for them, so a loaded machine does not run the game's waits out
  // before the answers come.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    return game.RunUntil([&] {
      if (sdk::BackendClient* client = BackendConnection::Client(); client && client->PendingCount() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return done();
    }, seconds);
  }

  static MainUIManager* Lobby() { return MainUIManager::Instance(); }
  static bool LobbyOpen() {
    const MainUIManager* lobby = Lobby();
    return lobby && !lobby->Go_TitleUI->activeSelf() && !lobby->Btn_TitleBlock->gameObject()->activeSelf() &&
           lobby->Go_MainUI->transform()->position() == engine::Vec3{0, 0, MainUIManager::LobbyLayer};
  }
  static std::string Badge(ET type) {
    const auto& icons = Lobby()->eventIconSpawner->Icons;
    const EventIconItem& icon = icons[static_cast<std::size_t>(type)];
    return icon.Tf_Icon->gameObject()->activeSelf() ? icon.Text_Value->text() : "hidden";
  }

  testing_support::TempFolder folder;
  std::string db = folder.File("backend.db");
  sdk::BackendService service{sdk::BackendServiceOptions{db, 1000}};
  sdk::BackendHttpServer server{service, sdk::BackendHttpServerOptions{}};
  int port = 0;
  std::thread serving;
  test::GameHarness game;
};

TEST_F(PriceEventOperator, AnEditedChartOnARunningServerReachesPricesAtTheNextMainScreen) {
  ASSERT_TRUE(app::ReturningPlayer::SeedWhenMissing());
  game.LoadScene(0);
  ASSERT_TRUE(RunUntil([] { return Scene() == 3; }, 40));
  ASSERT_TRUE(RunUntil([] {
    if (auto* thanks = engine::FindObjectOfType<Popup_PreorderReward>(); thanks && thanks->isOpenCounterFlag)
      engine::CallHandler(thanks, "Yes");
    return Lobby() && !Lobby()->MainTitleSceneBlock;
  }, 5));
  app::TitleTapper::Install();
  ASSERT_TRUE(RunUntil([] { return LobbyOpen(); }, 5));
  QuillbitEventManager* events = QuillbitEventManager::Instance();
  ASSERT_NE(events, nullptr);
  // The row holds an icon per event kind, in kind order.
  const auto& icons = Lobby()->eventIconSpawner->Icons;
  ASSERT_EQ(icons.size(), 7u);
  for (std::size_t kind = 0; kind < icons.size(); ++kind) EXPECT_EQ(static_cast<std::size_t>(icons[kind].type), kind);
  // The seed's events, as a fresh service holds them: boosters 30 % off, double care candy.
  ASSERT_TRUE(RunUntil([&] { return events->IsAvailable(ET::DiscountItem); }, 3));
  EXPECT_EQ(events->ApplyPrice(ET::DiscountItem, 100), 70);
  EXPECT_EQ(events->ApplyPrice(ET::IncreasePetCareCandy, 10), 20);
  EXPECT_FALSE(events->IsAvailable(ET::DiscountFurniture)) << "the furniture sale comes later";
  EXPECT_EQ(Badge(ET::DiscountItem), "-30%");
  EXPECT_EQ(Badge(ET::IncreasePetCareCandy), "x2");
  EXPECT_EQ(Badge(ET::DiscountFurniture), "hidden");

  // The operator edits the chart while the server runs: half off boosters, furniture 20 % off now.
  const std::string chart = folder.File("event.json");
  std::ofstream(chart) << R"([{"type": "4", "start": "2026030100", "end": "2026030500", "val": "0.5"},
                              {"type": "1", "start": "2026030200", "end": "2026030400", "val": "0.2"}])";
  std::ostringstream out, err;
  ASSERT_EQ(sdk::BackendOperatorTool::Run({"--db", db, "chart", "load", "Event", chart}, out, err), 0) << err.str();
  RunUntil([] { return false; }, 2);
  EXPECT_EQ(events->ApplyPrice(ET::DiscountItem, 100), 70) << "nothing reads the chart before the main screen opens";

  // Back into the house (as from a chapter): the main screen opens and reads the chart again.
  engine::SceneManager::LoadScene(3);
  game.Step();
  ASSERT_TRUE(RunUntil([] { return LobbyOpen(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return events->IsAvailable(ET::DiscountFurniture); }, 3));
  EXPECT_EQ(events->ApplyPrice(ET::DiscountItem, 100), 50);
  EXPECT_EQ(events->ApplyPrice(ET::DiscountFurniture, 250), 200);
  EXPECT_FALSE(events->IsAvailable(ET::IncreasePetCareCandy));
  EXPECT_EQ(Badge(ET::DiscountFurniture), "-20%");
  EXPECT_EQ(Badge(ET::DiscountItem), "-50%");
  EXPECT_EQ(Badge(ET::IncreasePetCareCandy), "hidden");
}

}  // namespace
#endif
