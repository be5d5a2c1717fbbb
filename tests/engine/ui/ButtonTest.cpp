/*
 * Drives UI buttons with injected touches and mouse clicks and checks which handlers ran. A tap
 * goes from Input along a ray of the UI camera to the nearest collider on the UI layer, and from
 * the button there to a handler looked up by name on the Screen component, which records the call.
 * Injected input takes effect in game.Step(), so a tap spelled out by hand needs one step after
 * Began and another after Ended. Screen points count from the bottom left with the centre at (640,
 * 360), one pixel to a world unit in the standard view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIInput.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::ui::Button;
using engine::ui::ButtonFire;

// Records the handlers that ran, in order. Buttons reach Exit and Buy through the strings in the
// table, so a name changed there must change in the MakeButton calls too.
struct Screen : engine::Component {
  std::vector<std::string> calls;
  void Exit() { calls.push_back("Exit"); }
  void Buy() { calls.push_back("Buy"); }
  const engine::HandlerTable& Handlers() const override {
    // Built at the first call and shared by all Screen instances, so it can name methods of the
    // class but not a particular object.
    static const auto table = engine::MakeHandlers<Screen>({{"Exit", &Screen::Exit}, {"Buy", &Screen::Buy}});
    return table;
  }
};

// A button centred at world (x, y, z) on the standard UI view (screen centre = world origin).
Button* MakeButton(Screen* target, const char* name, const char* handler, engine::Vec3 at,
                   engine::Vec2 size = {100, 60}, engine::Transform* parent = nullptr) {
  auto* object = engine::GameObject::Create(name, parent);
  // A more negative z is nearer the camera, so this value decides which of two overlapping buttons
  // gets a touch.
  object->transform()->SetPosition(at);
  auto* button = object->AddComponent<Button>("btn_" + std::string(name), size);
  button->SetHandler(target, handler);
  return button;
}

// Members are built in declaration order, and creating the popup needs the engine that the harness
// sets up, so game must stay first. GoogleTest makes a new fixture for each test, so calls starts
// out empty.
struct ButtonFixture : ::testing::Test {
  test::GameHarness game{{.registerScenes = false}};
  Screen* screen = engine::GameObject::Create("Popup")->AddComponent<Screen>();
};

using Buttons = ButtonFixture;

// Exit keeps the default mode and runs its handler at the release. Buy is switched to OnPress and
// runs at the press, with no second call when the finger lifts.
TEST_F(Buttons, ATapFiresOnReleaseOrOnPressAsEachButtonChooses) {
  MakeButton(screen, "Exit", "Exit", {100, 50, -100});
  Button* buy = MakeButton(screen, "Buy", "Buy", {-300, 0, -100});
  buy->SetFireOn(ButtonFire::OnPress);

  // World (100, 50) is screen (640 + 100, 360 + 50) = (740, 410), the middle of Exit.
  engine::Input::InjectTouch(0, {740, 410}, engine::TouchPhase::Began);
  game.Step();
  EXPECT_TRUE(screen->calls.empty());
  engine::Input::InjectTouch(0, {740, 410}, engine::TouchPhase::Ended);
  game.Step();
  EXPECT_EQ(screen->calls, std::vector<std::string>{"Exit"});

  engine::Input::InjectTouch(0, {340, 360}, engine::TouchPhase::Began);
  game.Step();
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"Exit", "Buy"}));
  engine::Input::InjectTouch(0, {340, 360}, engine::TouchPhase::Ended);
  game.Step();
  EXPECT_EQ(screen->calls.size(), 2u);

  // Pressed on the button, released off it: no tap. A touch on nothing does nothing.
  engine::Input::InjectTouch(0, {740, 410}, engine::TouchPhase::Began);
  game.Step();
  // x = 900 is world 260, while Exit ends at 100 + 50 = 150.
  engine::Input::InjectTouch(0, {900, 410}, engine::TouchPhase::Ended);
  game.Step();
  game.Touch(20, 20);
  EXPECT_EQ(screen->calls.size(), 2u);
  EXPECT_EQ(buy->gameObject()->layer(), engine::Layers::UI);
}

// Both buttons cover the screen centre, with z = -200 nearer than z = -100. Running both creation
// orders rules out a result that merely follows the order of creation.
TEST_F(Buttons, TheNearestButtonAlongTheRayTakesTheTouchWhicheverWasMadeFirst) {
  for (bool frontFirst : {true, false}) {
    test::GameHarness fresh({.registerScenes = false});
    auto* target = engine::GameObject::Create("Popup")->AddComponent<Screen>();
    if (frontFirst) MakeButton(target, "Front", "Buy", {0, 0, -200});
    MakeButton(target, "Back", "Exit", {20, 0, -100}, {300, 300});
    if (!frontFirst) MakeButton(target, "Front", "Buy", {0, 0, -200});
    fresh.Touch(640, 360);
    // World x = 120 is past the front button's edge at 50 but inside the back one, which spans
    // -130 to 170.
    fresh.Touch(760, 360);  // beside the front button, still on the back one
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Buy", "Exit"})) << frontFirst;
  }
}

// The backdrop fills the 1280 x 720 view, so the centre and the corner touch both reach its Buy
// handler and Exit behind it gets nothing. Hiding it also takes it out of the ray's way, not just
// out of the drawing.
TEST_F(Buttons, AFullScreenBackdropSwallowsTouchesUntilHidden) {
  MakeButton(screen, "Exit", "Exit", {0, 0, -100});
  Button* backBlock = MakeButton(screen, "BackBlock", "Buy", {0, 0, -500}, {1280, 720});
  backBlock->SetColor({0, 0, 0, 0.75f});

  game.Touch(640, 360);
  game.Touch(5, 5);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"Buy", "Buy"}));
  backBlock->Hide(true);
  game.Touch(640, 360);
  EXPECT_EQ(screen->calls.back(), "Exit");

  // A plain collider (an input blocker with no button) swallows touches too.
  auto* blocker = engine::GameObject::Create("Go_Block");
  blocker->SetLayer(engine::Layers::UI);
  blocker->transform()->SetPosition({0, 0, -900});
  // The box has no depth and still stops the ray.
  blocker->AddComponent<engine::BoxCollider>()->SetSize({1280, 720, 0});
  game.Touch(640, 360);
  EXPECT_EQ(screen->calls.size(), 3u);
  // Off the "UI" layer it is not in the UI's way.
  blocker->SetLayer(engine::Layers::Default);
  game.Touch(640, 360);
  EXPECT_EQ(screen->calls.size(), 4u);
}

// Disabling a button does not open the way to what lies behind it: the touch ends at Exit, and the
// larger button at the back stays silent. PressButton respects the flag as well and returns false.
TEST_F(Buttons, ADisabledButtonTakesItsTouchesAndDoesNothing) {
  MakeButton(screen, "Behind", "Buy", {0, 0, -100}, {400, 400});
  Button* exit = MakeButton(screen, "Exit", "Exit", {0, 0, -200});
  exit->SetInteractable(false);
  game.Touch(640, 360);
  EXPECT_TRUE(screen->calls.empty());
  EXPECT_FALSE(game.PressButton("Exit"));
  exit->SetInteractable(true);
  game.Touch(640, 360);
  EXPECT_EQ(screen->calls, std::vector<std::string>{"Exit"});
}

// The block is one global switch that holds for touches and for PressButton alike. Buy is set to
// OnPress so that both fire modes are covered while it is on.
TEST_F(Buttons, TheGlobalBlockStopsEveryTouchAndDropsPressesInProgress) {
  Button* exit = MakeButton(screen, "Exit", "Exit", {0, 0, -100});
  Button* buy = MakeButton(screen, "Buy", "Buy", {300, 0, -100});
  buy->SetFireOn(ButtonFire::OnPress);

  engine::ui::UIInput::SetBlocked(true);
  EXPECT_TRUE(engine::ui::UIInput::IsBlocked());
  game.Touch(640, 360);
  game.Touch(940, 360);
  EXPECT_FALSE(game.PressButton("Exit"));
  EXPECT_TRUE(screen->calls.empty());

  // Pressed before the block, released under it: nothing.
  engine::ui::UIInput::SetBlocked(false);
  engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Began);
  game.Step();
  engine::ui::UIInput::SetBlocked(true);
  engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Ended);
  game.Step();
  engine::ui::UIInput::SetBlocked(false);
  // The extra step after unblocking shows that the tap was dropped, not held back until the block
  // lifted.
  game.Step();
  EXPECT_TRUE(screen->calls.empty());
  EXPECT_EQ(exit->pressCount(), 0);

  game.Touch(640, 360);
  EXPECT_EQ(screen->calls, std::vector<std::string>{"Exit"});

  // A fresh engine starts unblocked.
  engine::ui::UIInput::SetBlocked(true);
  // Building a harness clears the switch, so a block left on in one game does not carry over into
  // the next.
  test::GameHarness fresh({.registerScenes = false});
  EXPECT_FALSE(engine::ui::UIInput::IsBlocked());
}

TEST_F(Buttons, ThePressSoundHookRunsBeforeTheHandler) {
  Button* exit = MakeButton(screen, "Exit", "Exit", {0, 0, -100});
  exit->SetPressSound("Sounds/click_common");
  std::vector<std::string> sounds;
  // The order is checked from inside the hook: when it runs, the handler must not have recorded
  // anything yet. The hook is set once on the class and learns the sound name from the button it
  // is handed.
  Button::SetPressSoundHook([&](const Button& pressed) {
    sounds.push_back(pressed.pressSound());
    EXPECT_TRUE(screen->calls.empty()) << "the sound comes first";
  });
  game.Touch(640, 360);
  EXPECT_EQ(sounds, std::vector<std::string>{"Sounds/click_common"});
  EXPECT_EQ(screen->calls, std::vector<std::string>{"Exit"});
}

// With the tagged camera at x = 1000 the screen centre maps to world x = 1000, where Exit is. Buy
// sits at the spot the standard view would have hit.
TEST_F(Buttons, TouchesFollowTheTaggedUICamera) {
  auto* cameraObject = engine::GameObject::Create("UICam");
  cameraObject->SetTag(engine::Camera::kUICameraTag);
  cameraObject->transform()->SetPosition({1000, 0, -1500});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // This is half the view height in world units: 360 for 720 pixels keeps one pixel to a unit.
  camera->SetOrthographicSize(360);
  camera->SetFarClipPlane(3000);
  MakeButton(screen, "Exit", "Exit", {1000, 0, -100});
  MakeButton(screen, "Buy", "Buy", {0, 0, -100});

  game.Touch(640, 360);
  EXPECT_EQ(screen->calls, std::vector<std::string>{"Exit"});
  // Beyond the far clip the ray does not reach.
  camera->SetFarClipPlane(1000);
  game.Touch(640, 360);
  EXPECT_EQ(screen->calls.size(), 1u);
}

TEST_F(Buttons, TheMouseAndASecondFingerTapLikeTheFirstFinger) {
  MakeButton(screen, "Exit", "Exit", {0, 0, -100});
  MakeButton(screen, "Buy", "Buy", {300, 0, -100});

  engine::Input::InjectMouseButton(0, true, {640, 360});
  game.Step();
  engine::Input::InjectMouseButton(0, false, {640, 360});
  game.Step();
  EXPECT_EQ(screen->calls, std::vector<std::string>{"Exit"});

  // Two fingers down on two buttons; each fires when its own finger lifts.
  engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Began);
  engine::Input::InjectTouch(1, {940, 360}, engine::TouchPhase::Began);
  game.Step();
  engine::Input::InjectTouch(1, {940, 360}, engine::TouchPhase::Ended);
  // Finger 0 is still held while finger 1 lifts. Presses are tracked per finger, so Buy fires now
  // and Exit waits for its own release.
  engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Stationary);
  game.Step();
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"Exit", "Buy"}));
  engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Ended);
  game.Step();
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"Exit", "Buy", "Exit"}));
}

// PressButton finds an object by its slash-separated path and tells whether a button took the
// press. IsShown turns false for a hidden button, for zero alpha and for an inactive parent, which
// are tried here one at a time.
TEST_F(Buttons, HarnessPressesByPathAndTellsWhatIsShown) {
  auto* root = screen->gameObject();
  Button* exit = MakeButton(screen, "Btn_Exit", "Exit", {0, 0, -100}, {100, 60}, root->transform());
  EXPECT_TRUE(game.PressButton("Popup/Btn_Exit"));
  EXPECT_EQ(screen->calls, std::vector<std::string>{"Exit"});
  EXPECT_FALSE(game.PressButton("Popup/Nothing"));
  EXPECT_FALSE(game.PressButton("Popup"));  // no button there

  EXPECT_TRUE(game.IsShown("Popup/Btn_Exit"));
  exit->Hide(true);
  EXPECT_FALSE(game.IsShown("Popup/Btn_Exit"));
  EXPECT_FALSE(game.PressButton("Popup/Btn_Exit"));
  exit->Hide(false);
  exit->SetAlpha(0);
  EXPECT_FALSE(game.IsShown("Popup/Btn_Exit"));
  exit->SetAlpha(1);
  root->SetActive(false);
  EXPECT_FALSE(game.IsShown("Popup/Btn_Exit"));
  root->SetActive(true);
  EXPECT_TRUE(game.IsShown("Popup"));
  EXPECT_EQ(screen->calls.size(), 1u);
}

TEST_F(Buttons, GoneTargetsUnknownHandlersAndButtonsDestroyedMidTapAreHarmless) {
  Button* exit = MakeButton(screen, "Exit", "Nope", {0, 0, -100});
  game.Touch(640, 360);
  EXPECT_TRUE(game.Logged("Nope"));
  // The press is counted even though no handler of that name exists.
  EXPECT_EQ(exit->pressCount(), 1);

  engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Began);
  game.Step();
  // The button goes away between Began and Ended, so the release belongs to a press whose button
  // is gone. There is no value to compare: the steps just have to run through.
  engine::Destroy(exit->gameObject());
  engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Ended);
  game.Step();
  game.Step();

  Button* buy = MakeButton(screen, "Buy", "Buy", {0, 0, -100});
  // The button has no parent, so it outlives the popup. From here on screen points to a destroyed
  // component, which is why the check reads the button's press count and not calls.
  engine::Destroy(screen->gameObject());
  game.Step();
  game.Touch(640, 360);
  EXPECT_EQ(buy->pressCount(), 1);
}

}  // namespace
