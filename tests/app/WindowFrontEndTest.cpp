// The window front end under a private Xvfb display: the window opens at the screen's size, shows
// what the cameras see, and the pointer, wheel, keys and window events reach the game; its sound
// device (SDL's disk driver here) plays what the game plays. Events are
// pushed into SDL's queue from the test, the way the X server's would arrive.
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/WindowFrontEnd.h"
#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "backend/Popup_ConfirmService.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "backend/Popup_RecommandSocialLogin.h"
#include "engine/Transform.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "profile/UserManager.h"
#include "tycoon/StageInfo.h"
#include "sdk/backend/BackendService.h"
#include "sdk/social/SocialSdk.h"
#include "shell/Popup_Message.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"
#include "tests/app/DiskAudio.h"
#include "tests/app/TouchLog.h"
#include "tests/app/WindowEvents.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TycoonScreensRoad.h"
#include "tests/support/VirtualDisplay.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = std::make_unique<test::VirtualDisplay>(); }
  static void TearDownTestSuite() { display_.reset(); }

  void SetUp() override {
    if (!display_->started()) GTEST_SKIP() << "window test skipped: " << display_->error();
    game_ = std::make_unique<test::GameHarness>();
    log_ = engine::GameObject::Create("Log")->AddComponent<apptest::TouchLog>();
    window_ = std::make_unique<app::WindowFrontEnd>(game_->engine());
    std::string error;
    ASSERT_TRUE(window_->Open(error)) << error;
    // The window's own first events (shown, exposed ...) before the test's.
    Frames(2);
  }
  void TearDown() override {
    window_.reset();
    game_.reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) window_->Frame(kFrame);
  }
  // A UI camera over a blue background and a red button left of centre, 200 units up.
  static engine::ui::Button* RedButtonOnBlue() {
    auto* cameraObject = engine::GameObject::Create("UI Camera");
    cameraObject->SetTag(engine::Camera::kUICameraTag);
    cameraObject->transform()->SetPosition({0, 0, -1000});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(360);
    camera->SetBackgroundColor({0, 0, 1, 1});
    auto* buttonObject = engine::GameObject::Create("Button");
    buttonObject->transform()->SetPosition({-300, 200, 0});
    auto* button = buttonObject->AddComponent<engine::ui::Button>("btn_red", engine::Vec2{100, 100});
    button->SetColor({1, 0, 0, 1});
    return button;
  }
  apptest::WindowEvents Events() const { return {window_->window()}; }
  void Push(SDL_Event event) { Events().Push(event); }
  void PushButton(bool down, int x, int y) { Events().Button(down, x, y); }
  void PushMotion(int x, int y) { Events().Motion(x, y); }
  void PushWindow(SDL_WindowEventID id, int data1 = 0, int data2 = 0) { Events().Window(id, data1, data2); }
  void PushKey(bool down, SDL_Keycode key) { Events().Key(down, key); }

  static std::unique_ptr<test::VirtualDisplay> display_;
  std::unique_ptr<test::GameHarness> game_;
  apptest::TouchLog* log_ = nullptr;
  std::unique_ptr<app::WindowFrontEnd> window_;
};

std::unique_ptr<test::VirtualDisplay> WindowTest::display_;

std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0x00FFFFFFu; }

TEST_F(WindowTest, ShowsTheCamerasAndDeliversClicksAsTouches) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_->window(), &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);

  engine::ui::Button* button = RedButtonOnBlue();
  Frames(1);

  // The button's centre is at window pixel (340, 160) counted from the top-left; its label sits in the
  // middle, so read near its left edge.
  EXPECT_EQ(Rgb(window_->ShownPixel(300, 160).value_or(0)), 0x0000FFu);
  EXPECT_EQ(Rgb(window_->ShownPixel(10, 10).value_or(0)), 0xFF0000u);  // the blue background
  EXPECT_EQ(Rgb(window_->ShownPixel(300, 240).value_or(0)), 0xFF0000u);  // below the button

  log_->frames.clear();
  PushButton(true, 340, 160);
  Frames(1);
  PushMotion(345, 150);
  Frames(1);
  PushButton(false, 345, 150);
  Frames(1);
  ASSERT_EQ(log_->Phases(), "B|M|E");
  EXPECT_FLOAT_EQ(log_->frames[0][0].position.x, 340.5f);
  EXPECT_FLOAT_EQ(log_->frames[0][0].position.y, 559.5f);
  EXPECT_FLOAT_EQ(log_->frames[1][0].position.y, 569.5f);
  EXPECT_EQ(button->pressCount(), 1);

  // A click quicker than a frame still reaches the button, over two frames.
  PushButton(true, 320, 180);
  PushButton(false, 320, 180);
  Frames(2);
  EXPECT_EQ(button->pressCount(), 2);
  // Off the button: no press.
  PushButton(true, 900, 600);
  PushButton(false, 900, 600);
  Frames(2);
  EXPECT_EQ(button->pressCount(), 2);
}

// A still screen is not drawn again each frame (only once a second at most); a change is drawn in
// the frame it happens.
TEST_F(WindowTest, AStillScreenIsNotDrawnAgainAndAChangeIsDrawnAtOnce) {
  engine::ui::Button* button = RedButtonOnBlue();
  engine::GameObject* buttonObject = button->gameObject();
  Frames(1);
  const int drawn = window_->framesDrawn();
  const auto start = std::chrono::steady_clock::now();
  Frames(60);
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LE(window_->framesDrawn() - drawn, 1 + static_cast<int>(elapsed)) << "over " << elapsed << " s";
  EXPECT_EQ(Rgb(window_->ShownPixel(300, 160).value_or(0)), 0x0000FFu);

  const int before = window_->framesDrawn();
  button->SetColor({0, 1, 0, 1});
  Frames(1);
  EXPECT_EQ(window_->framesDrawn(), before + 1);
  EXPECT_EQ(Rgb(window_->ShownPixel(300, 160).value_or(0)), 0x00FF00u);
  buttonObject->transform()->SetPosition({-300, 0, 0});
  Frames(1);
  EXPECT_EQ(window_->framesDrawn(), before + 2);
  EXPECT_EQ(Rgb(window_->ShownPixel(300, 360).value_or(0)), 0x00FF00u);
}

TEST_F(WindowTest, KeysWheelPauseResizeAndClose) {
  PushKey(true, SDLK_ESCAPE);
  Frames(1);
  PushKey(false, SDLK_ESCAPE);
  Frames(1);
  EXPECT_EQ(log_->backPresses, 1);

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = SDL_GetWindowID(window_->window());
  wheel.wheel.y = 2;
  wheel.wheel.preciseY = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(wheel);
  Frames(1);
  EXPECT_NEAR(log_->wheel, 0.2f, 1e-6f);

  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  Frames(1);
  EXPECT_TRUE(game_->engine().applicationPaused());
  const auto frozen = game_->engine().time().frameCount;
  Frames(3);
  EXPECT_EQ(game_->engine().time().frameCount, frozen);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  Frames(1);
  EXPECT_FALSE(game_->engine().applicationPaused());
  EXPECT_EQ(log_->pauses, (std::vector<bool>{true, false}));

  PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 960, 540);
  Frames(1);
  EXPECT_EQ(engine::Screen::width, 960);
  EXPECT_EQ(engine::Screen::height, 540);

  PushWindow(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(window_->Frame(kFrame));
  EXPECT_TRUE(window_->closed());
  EXPECT_EQ(log_->quits, 1);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // Run ends at once and does not send the quit hook a second time.
  window_->Run(std::nullopt);
  EXPECT_EQ(log_->quits, 1);
}

// The start-up road played through the window: the consent popup is clicked through with the mouse,
// the notification offer answered, and the house scene reached.
class WindowRoadTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    test::BeginStartUpRoad();
    opened_ = true;
  }
  void TearDown() override {
    WindowTest::TearDown();
    if (!opened_) return;
    test::EndStartUpRoad();
  }

  // Frames until the predicate holds, at most `seconds` of game time.
  bool FramesUntil(const std::function<bool()>& predicate, double seconds) {
    const double end = game_->engine().time().time + seconds;
    while (!predicate()) {
      if (game_->engine().time().time >= end) return false;
      window_->Frame(kFrame);
    }
    return true;
  }
  // A click in the window on the object at the name path, where the UI camera shows it.
  void ClickOn(std::string_view path) {
    engine::GameObject* object = game_->Find(path);
    ASSERT_NE(object, nullptr) << path;
    const engine::Vec3 world = object->transform()->position();
    engine::Vec3 screen{world.x + engine::Screen::width * 0.5f, world.y + engine::Screen::height * 0.5f, 0};
    if (const engine::Camera* ui = engine::Camera::ui()) screen = ui->WorldToScreenPoint(world);
    const int x = static_cast<int>(screen.x), y = engine::Screen::height - 1 - static_cast<int>(screen.y);
    PushButton(true, x, y);
    PushButton(false, x, y);
    Frames(3);
  }

  bool opened_ = false;
};

TEST_F(WindowRoadTest, ClicksThroughTheConsentPopupToTheHouse) {
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(FramesUntil([this] { return game_->FindComponent<Popup_ConfirmService>() != nullptr; }, 10));
  // Let the popup finish opening before aiming at its buttons.
  FramesUntil([] { return false; }, 1.0);
  // The window shows the popup's panel in the middle at one pixel a unit, and the dim layer around it.
  const std::uint32_t panel = Rgb(window_->ShownPixel(300, 550).value_or(0));
  const std::uint32_t around = Rgb(window_->ShownPixel(100, 650).value_or(0));
  EXPECT_EQ(panel, 0xFFFFFFu);
  EXPECT_NE(around, panel);
  ClickOn("Popup_ConfirmService/Btn_SelectAll");
  ClickOn("Popup_ConfirmService/Btn_Confirm");
  ASSERT_TRUE(FramesUntil([this] { return game_->FindComponent<Popup_ConfirmService>() == nullptr; }, 2))
      << "the consent popup stays after its boxes and the confirm button were clicked";
  EXPECT_EQ(engine::CheckedPrefs::GetInt("AgreeGameUse", 0), 1);

  ASSERT_TRUE(FramesUntil([this] { return game_->FindComponent<Popup_Message>() != nullptr; }, 2));
  FramesUntil([] { return false; }, 1.0);
  ClickOn("Popup_Message/Go_No");
  ASSERT_TRUE(FramesUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 20))
      << "scene " << engine::SceneManager::GetActiveSceneBuildIndex();
}

// The road with the window's sound on, written to a file by SDL's disk driver.
class WindowSoundTest : public WindowRoadTest {
 protected:
  void SetUp() override {
    WindowRoadTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(window_->OpenAudio(app::AudioDevice::SoundFolder())) << "the disk audio driver did not open";
  }

  testing_support::TempFolder folder_;
  apptest::DiskAudio device_{folder_.Path() / "device.raw"};
};

TEST_F(WindowSoundTest, AButtonsClickReachesTheDevice) {
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(FramesUntil([this] { return game_->FindComponent<Popup_ConfirmService>() != nullptr; }, 10));
  FramesUntil([] { return false; }, 1.0);
  // Quiet first (the popup's own opening sound has gone): the last buffer written is silence.
  constexpr std::size_t kBuffer = 2 * app::AudioDevice::kBufferFrames;
  ASSERT_TRUE(device_.WaitFor([](const std::vector<float>& s) {
    return s.size() >= 2 * kBuffer && !apptest::DiskAudio::Loud(s, s.size() - kBuffer, s.size());
  }));
  const std::size_t before = device_.Samples().size();
  engine::AudioSystem::Recorder().Clear();

  // ClickOn steps the frames that press the button and hand its sound to the device.
  ClickOn("Popup_ConfirmService/Btn_SelectAll");
  EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/click_tap"), 1u);
  EXPECT_EQ(window_->audio().playback()->mixer().sounding(), 1u);
  // No more frames: the mixer plays the click out on the device's own clock.
  EXPECT_TRUE(device_.WaitFor([before](const std::vector<float>& s) { return apptest::DiskAudio::Loud(s, before, s.size()); }))
      << "nothing but silence reached the device after the click";
}

TEST_F(WindowSoundTest, MinimisingPausesTheDeviceAndRestoringResumesIt) {
  ASSERT_TRUE(window_->audio().open());
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  Frames(1);
  EXPECT_TRUE(window_->audio().paused());
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  Frames(1);
  EXPECT_FALSE(window_->audio().paused());
}

TEST_F(WindowRoadTest, ClicksThroughTheTitleIntoTheLobby) {
  test::ReturningPlayerSettings();
  engine::Prefs::SetInt("firstAppOpen", 1);
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(FramesUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 20));
  // A player past the first quest and two stages who has had the thanks reward.
  UserManager::user->ClearedQuestList = {0};
  UserManager::user->PlayedStageInfo = {StageInfo(0, 3), StageInfo(1, 3)};
  UserManager::user->ReceivedPreOrderProduct = true;
  MainUIManager* lobby = MainUIManager::Instance();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(FramesUntil([lobby] { return !lobby->MainTitleSceneBlock; }, 3));
  ClickOn("MainUIManager/Go_TitleUI/Btn_TouchToStart");
  ASSERT_TRUE(FramesUntil([this] { return game_->FindComponent<Popup_RecommandSocialLogin>() != nullptr; }, 1))
      << "online and signed out, the login recommendation shows";
  FramesUntil([] { return false; }, 0.5);
  ClickOn("Popup_RecommandSocialLogin/Btn_Yes");
  ASSERT_TRUE(FramesUntil([lobby] {
    return !lobby->Go_TitleUI->activeSelf() && !lobby->Btn_TitleBlock->gameObject()->activeSelf();
  }, 3));
  EXPECT_EQ(lobby->Go_MainUI->transform()->position(), (engine::Vec3{0, 0, MainUIManager::LobbyLayer}));
  EXPECT_TRUE(lobby->Go_TycoonStartBtn->activeInHierarchy());
}

// The road of one tycoon game from the lobby to an upgrade: every step a mouse click where the
// screen shows the object, a drag of the stage list, and the stage played by the touch player
// clicking.
TEST_F(WindowRoadTest, PlaysAStageFromTheStageListToAnUpgrade) {
  auto windowY = [](float y) { return engine::Screen::height - 1 - static_cast<int>(y); };
  auto click = [this, windowY](float x, float y) {
    PushButton(true, static_cast<int>(x), windowY(y));
    Frames(1);
    PushButton(false, static_cast<int>(x), windowY(y));
    Frames(1);
  };
  auto drag = [this, windowY](float fromX, float fromY, float toX, float toY) {
    PushButton(true, static_cast<int>(fromX), windowY(fromY));
    Frames(1);
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
      const float t = static_cast<float>(i) / kMoves;
      PushMotion(static_cast<int>(fromX + (toX - fromX) * t), windowY(fromY + (toY - fromY) * t));
      Frames(1);
    }
    PushButton(false, static_cast<int>(toX), windowY(toY));
    Frames(1);
  };
  // The touch player's finger: the button pressed where it touches and lifted in a later frame.
  auto finger = [this, windowY](engine::Vec3 screen, bool down) {
    PushButton(down, static_cast<int>(screen.x), windowY(screen.y));
  };
  road_test::ScreensRoad road(*game_, click, drag, [this] { Frames(1); }, finger);
  road.SetUp();
  road.Run();
  if (HasFatalFailure()) return;

  EXPECT_GT(road.stageTouches, 0);
  EXPECT_EQ(road.outcome.stage10Medals, 2);
  EXPECT_EQ(road.outcome.boosters, 3);
  EXPECT_EQ(road.outcome.jewels, 300 - road.packPrice + road.jewelsPaid);
  EXPECT_EQ(road.outcome.gold, 2000 - road.upgradePrice);
  EXPECT_EQ(road.outcome.stationLevel, road.levelBefore + 1);
}

}  // namespace
