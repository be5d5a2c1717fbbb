// Every popup the start-up road can open is seen, not only present: the screen is rendered as the
// player's display shows it, and each popup's panel must show where it stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backend/BackendConnection.h"
#include "backend/Popup_ConfirmService.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "sdk/backend/BackendService.h"
#include "shell/PopupManager.h"
#include "shell/Popup_Message.h"
#include "shop/Popup_PreorderReward.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }

// A popup's panel: its "Go_Panel", else its largest sprite that is not the dimming backdrop.
engine::ui::PackedSprite* PanelOf(PopupManager& popup) {
  if (engine::Transform* panel = popup.transform()->Find("Go_Panel"))
    if (auto* sprite = panel->gameObject()->GetComponent<engine::ui::PackedSprite>()) return sprite;
  engine::ui::PackedSprite* largest = nullptr;
  for (auto* sprite : popup.gameObject()->GetComponentsInChildren<engine::ui::PackedSprite>()) {
    if (sprite->gameObject()->name() == "Go_BackBlack") continue;
    if (!largest || sprite->size().x * sprite->size().y > largest->size().x * largest->size().y) largest = sprite;
  }
  return largest;
}

constexpr engine::Color kMarker{1, 0, 1, 1};

int Marked(const engine::Texture2D& screen) {
  const std::uint32_t marker = engine::Texture2D::Pack(kMarker);
  int count = 0;
  for (int i = 0; i < screen.width() * screen.height(); ++i) count += screen.data()[i] == marker;
  return count;
}

// Watches the road: each popup, once it has stood for half a second, is rendered with its panel in a
// marker colour; a drawn panel shows it over at least 30 % of the pixels it spans (its texts and
// buttons cover the rest).
class PopupWatch {
 public:
  explicit PopupWatch(test::GameHarness& game) : game_(game) {}

  void Look() {
    const std::int64_t frame = game_.engine().time().frameCount;
    for (PopupManager* popup : engine::FindObjectsOfType<PopupManager>()) {
      const std::string name = popup->gameObject()->name();
      const auto [at, fresh] = firstSeen_.emplace(popup, frame);
      if (checked_.count(popup) || frame < at->second + 30) continue;
      checked_.insert(popup);
      engine::ui::PackedSprite* panel = PanelOf(*popup);
      if (!panel) {
        undrawn_.push_back(name + " (no panel)");
        continue;
      }
      // Painted a colour nothing else has, the panel must cover a good part of the area it spans.
      const engine::Color color = panel->GetColor();
      panel->SetColor(kMarker);
      engine::Texture2D screen(kWidth, kHeight);
      engine::Renderer::RenderScreen(screen);
      panel->SetColor(color);
      // Popups are drawn by the UI camera where a scene has one.
      const engine::Camera* camera = engine::Camera::ui() ? engine::Camera::ui() : engine::Camera::main();
      const float perPixel = camera ? camera->UnitsPerPixel() * static_cast<float>(camera->pixelHeight()) / kHeight : 1;
      const float area = panel->size().x * panel->size().y / (perPixel * perPixel);
      const int marked = Marked(screen);
      if (marked < 0.3f * area) {
        undrawn_.push_back(name + " in scene " + std::to_string(Scene()) + ": " + std::to_string(marked) + " of " +
                           std::to_string(static_cast<int>(area)) + " pixels");
        if (const char* folder = std::getenv("QUILLBIT_TEST_PICTURES")) screen.SavePNG(std::string(folder) + "/" + name + ".png");
      }
      seen_.insert(name);
    }
  }
  // Steps until `done` holds (or the limit of game seconds passes), looking every frame.
  bool RunUntil(const std::function<bool()>& done, double limit) {
    return game_.RunUntil([&] {
      Look();
      return done();
    }, limit);
  }
  // Steps until this popup has been looked at.
  bool Checked(const PopupManager* popup, double limit = 5) {
    return popup && RunUntil([&] { return checked_.count(popup) > 0; }, limit);
  }

  const std::set<std::string>& seen() const { return seen_; }
  const std::vector<std::string>& undrawn() const { return undrawn_; }

 private:
  test::GameHarness& game_;
  std::map<const PopupManager*, std::int64_t> firstSeen_;
  std::set<const PopupManager*> checked_;
  std::set<std::string> seen_;
  std::vector<std::string> undrawn_;
};

class StartUpPopupsDrawn : public ::testing::Test {
 protected:
  StartUpPopupsDrawn() { test::BeginStartUpRoad(); }
  ~StartUpPopupsDrawn() override { test::EndStartUpRoad(); }

  static Popup_Message* Message() { return engine::FindObjectOfType<Popup_Message>(); }
  void ExpectLoadingMessageDrawn() {
    game.LoadScene(0);
    ASSERT_TRUE(watch.RunUntil([] { return Scene() == 2 && Message() != nullptr; }, 20));
    ASSERT_TRUE(watch.Checked(Message()));
    EXPECT_TRUE(watch.undrawn().empty()) << ::testing::PrintToString(watch.undrawn());
    EXPECT_EQ(Scene(), 2);
  }

  test::GameHarness game;
  PopupWatch watch{game};
};

TEST_F(StartUpPopupsDrawn, FirstRunConsentAlarmOfferThanksAndLoginRecommendation) {
  game.LoadScene(0);
  ASSERT_TRUE(watch.RunUntil([] { return engine::FindObjectOfType<Popup_ConfirmService>() != nullptr; }, 10));
  auto* consent = engine::FindObjectOfType<Popup_ConfirmService>();
  ASSERT_TRUE(watch.Checked(consent));
  game.Press(consent, "SelectAll");
  game.Press(consent, "Confirm");
  ASSERT_TRUE(watch.RunUntil([] { return Message() != nullptr; }, 2));
  ASSERT_TRUE(watch.Checked(Message()));
  game.Press(Message(), "Yes");
  ASSERT_TRUE(watch.RunUntil([] { return Scene() == 3; }, 30));

  // The title: a touch, the thanks reward, a touch, the login recommendation.
  MainUIManager* lobby = MainUIManager::Instance();
  ASSERT_NE(lobby, nullptr);
  game.Touch(640, 360);
  ASSERT_TRUE(watch.RunUntil([] {
    auto* thanks = engine::FindObjectOfType<Popup_PreorderReward>();
    return thanks && thanks->isOpenCounterFlag;
  }, 5));
  auto* thanks = engine::FindObjectOfType<Popup_PreorderReward>();
  ASSERT_TRUE(watch.Checked(thanks));
  engine::CallHandler(thanks, "Yes");
  ASSERT_TRUE(watch.RunUntil([lobby] { return !lobby->MainTitleSceneBlock; }, 5));
  game.Touch(640, 360);
  watch.RunUntil([] { return false; }, 1.5);

  EXPECT_TRUE(watch.undrawn().empty()) << ::testing::PrintToString(watch.undrawn());
  for (const char* name : {"Popup_ConfirmService", "Popup_Message", "Popup_PreorderReward", "Popup_RecommandSocialLogin"})
    EXPECT_TRUE(watch.seen().count(name)) << name << " was not met on the road";
}

// The loading scene's two stops: the update a too-old app needs and the server's maintenance.
TEST_F(StartUpPopupsDrawn, LoadingSceneUpdateMessage) {
  test::ReturningPlayerSettings();
  engine::Application::version = "1.4";
  BackendConnection::Service()->SetLatestVersion("4.0");
  ExpectLoadingMessageDrawn();
}

TEST_F(StartUpPopupsDrawn, LoadingSceneMaintenanceMessage) {
  test::ReturningPlayerSettings();
  BackendConnection::Service()->SetServerStatus(2);
  ExpectLoadingMessageDrawn();
}

}  // namespace
