/*
 * Drives simulated taps, two-finger touches and drags into a house scene and checks who reacts: a
 * grid button, a locked-area sign, a pet or the floor. Objects are placed relative to the ground
 * point at the screen centre, the touch is sent at the matching screen point, and the outcome is
 * read from the log, the care UI and the camera flags. Within a test the arrangements share one
 * camera, care UI and profile, so flags and objects have to be undone before the next arrangement.
 * The last test leaves touches aside and feeds zoom rates to a widget through the camera's
 * callback.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "house/GridUIButton.h"
#include "house/GridUIManager.h"
#include "house/GroundZoomUI.h"
#include "house/MainUIManager.h"
#include "engine/text/TextMesh.h"
#include "house/MapBlockItem.h"
#include "pets/Grid.h"
#include "pets/PetAI.h"
#include "pets/PetMove.h"
#include "pets/PetUIManager.h"
#include "shell/BackButtonManager.h"
#include "tests/house/HouseSceneFixture.h"

namespace {

class TouchRoutingTest : public HouseSceneFixture {
 protected:
  TouchRoutingTest() {
    back_ = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    // Taken once, so it stays a fixed ground point even after a drag or a followed pet has moved
    // the camera.
    centre_ = camera_->CenterGroundPoint();
  }
  // A pet at a ground point with a touch collider on "PetUI" under its root.
  PetAI* Pet(engine::Vec3 at) {
    // The components sit on the root and the collider on a child, so a hit on the collider has to
    // be led back up to the pet.
    auto* root = engine::GameObject::Create("Pet");
    root->transform()->SetPosition(at);
    auto* touch = engine::GameObject::Create("Touch", root->transform());
    touch->SetLayer(engine::Layers::PetUI);
    // The box is 1 high, so raising it by half puts its bottom on the ground at 0 and its top at
    // 1.
    touch->transform()->SetLocalPosition({0, 0.5f, 0});
    touch->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1, 0.8f});
    auto* pet = root->AddComponent<PetAI>();
    pet->move = root->AddComponent<PetMove>();
    return pet;
  }
  // The box is wider than a pet's 0.8 collider. Placed 0.5 above the same ground point it reaches
  // from -0.25 to 1.25 in height and covers the pet, so both lie under one tap.
  engine::GameObject* Box(const char* name, int layer, engine::Vec3 at) {
    auto* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    object->transform()->SetPosition(at);
    object->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1.5f, 1.5f});
    return object;
  }
  GridUIButton* GridButton(engine::Vec3 at) {
    auto* button = Box("GridButton", engine::Layers::OnGridUI, at)->AddComponent<GridUIButton>();
    // A press calls the named method on the target, which leaves the log line that BusTaps counts.
    button->target = GridUIManager::Instance();
    button->method = "TouchBus";
    return button;
  }
  void TapAt(engine::Vec3 world) {
    const engine::Vec2 p = ScreenOf(world);
    game_.Touch(p.x, p.y);
  }
  // Both halves matter: the care UI may be connected to another pet.
  bool Selected(const PetAI* pet) const {
    const PetUIManager* care = PetUIManager::Instance();
    return care->IsConnectPet && care->currentPetAI.get() == pet;
  }
  // Counts from the last ClearLogs on, so a test that compares exact numbers has to clear the log
  // first.
  int BusTaps() const {
    int count = 0;
    for (const auto& line : game_.Logs()) count += line.text == "GridUIManager.TouchBus()";
    return count;
  }

  BackButtonManager* back_ = nullptr;
  engine::Vec3 centre_;
};

// One tap each, on a fresh arrangement: what it reaches and what it leaves alone.
TEST_F(TouchRoutingTest, TapsGoToTheFirstHouseObjectThatTakesThem) {
  // Each setup changes one condition of the tap, so a row that differs from Plain shows what that
  // condition blocks.
  enum class Setup { Plain, UIWidget, TwoFingers, OffScreen, DecorationMode, BlockTouch, BeforeTutorial, BlockInput };
  struct Case {
    const char* name;
    Setup setup;
    bool gridButton;  // a grid button over the pet
    bool sign;        // a locked-area sign over the pet
    bool busy;
    int taps;
    bool signShown;
    bool petSelected;
  };
  // The rows fix the priority: a grid button uses up the tap, while a sign shows its text and lets
  // the pet be selected too. Decoration mode still lets grid buttons through but stops signs and
  // pets. Rows that expect nothing at all place both a button and a sign over the pet, so a leak
  // to either one would show.
  const Case cases[] = {
      {"pet", Setup::Plain, false, false, false, 0, false, true},
      {"grid button first", Setup::Plain, true, false, false, 1, false, false},
      {"sign and pet in one tap", Setup::Plain, false, true, false, 0, true, true},
      {"busy pet", Setup::Plain, false, false, true, 0, false, false},
      {"screen widget", Setup::UIWidget, true, true, false, 0, false, false},
      {"two fingers", Setup::TwoFingers, true, true, false, 0, false, false},
      {"off screen", Setup::OffScreen, true, true, false, 0, false, false},
      {"decoration mode", Setup::DecorationMode, false, true, false, 0, false, false},
      {"decoration mode, grid button", Setup::DecorationMode, true, false, false, 1, false, false},
      {"skin row or photo mode", Setup::BlockTouch, true, true, false, 0, false, false},
      {"before tutorial 46", Setup::BeforeTutorial, false, true, false, 0, true, false},
      {"popup open", Setup::BlockInput, true, true, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Vec3 at = centre_ + engine::Vec3{2, 0, 1};
    PetAI* pet = Pet(at);
    pet->IsInteraction = c.busy;
    GridUIButton* button = c.gridButton ? GridButton(at + engine::Vec3{0, 0.5f, 0}) : nullptr;
    MapBlockItem* sign = c.sign ? Box("Sign", engine::Layers::MapBlock, at + engine::Vec3{0, 0.5f, 0})->AddComponent<MapBlockItem>() : nullptr;
    // The sign gets a text mesh by hand because it is built here from bare components.
    if (sign) sign->TMP.push_back(sign->gameObject()->AddComponent<engine::TextMesh>());
    engine::GameObject* widget = nullptr;
    game_.ClearLogs();
    // This is the pet's ground point on screen; each setup presses here except OffScreen, which
    // keeps only its height.
    const engine::Vec2 p = ScreenOf(at);
    switch (c.setup) {
      case Setup::UIWidget:
        widget = engine::GameObject::Create("Widget");
        // The widget is placed through the UI camera at the same pixel, so it lies under the
        // finger although the house is seen by another camera.
        widget->transform()->SetPosition(camera_->UICam->ScreenToWorldPoint({p.x, p.y, 1300}));
        widget->AddComponent<engine::ui::Button>("btn", engine::Vec2{80, 80});
        break;
      case Setup::DecorationMode: camera_->GridUIOnlyActivated = true; break;
      case Setup::BlockTouch: camera_->IsBlockTouchProcess = true; break;
      case Setup::BeforeTutorial: UserManager::user->ClearedTutorialList.clear(); break;
      case Setup::BlockInput: camera_->IsBlockInput = true; break;
      default: break;
    }
    game_.Step();
    // Both fingers go down in the same frame and up in the same frame, so at no time is a single
    // finger seen that could pass for a tap.
    if (c.setup == Setup::TwoFingers) {
      engine::Input::InjectTouch(0, p, engine::TouchPhase::Began);
      engine::Input::InjectTouch(1, p + engine::Vec2{200, 0}, engine::TouchPhase::Began);
      game_.Step();
      engine::Input::InjectTouch(0, p, engine::TouchPhase::Ended);
      engine::Input::InjectTouch(1, p + engine::Vec2{200, 0}, engine::TouchPhase::Ended);
      game_.Step();
    } else if (c.setup == Setup::OffScreen) {
      // An x of -3 lies left of the screen edge, with the height unchanged.
      game_.Touch(-3, p.y);
    } else {
      game_.Touch(p.x, p.y);
    }
    EXPECT_EQ(BusTaps(), c.taps);
    // Rows without a sign compare false with signShown, so they must have false there.
    EXPECT_EQ(sign ? sign->IsShowingText : false, c.signShown);
    EXPECT_EQ(Selected(pet), c.petSelected);
    EXPECT_EQ(camera_->FocusingPetMode, c.petSelected) << "the camera follows a selected pet";
    // Selecting a pet adds one back action; a tap that selects nobody must add none.
    EXPECT_EQ(back_->Count(), c.petSelected ? 1 : 0);

    // Back to a plain house for the next case.
    if (PetUIManager::Instance()->IsConnectPet) PetUIManager::Instance()->PetFocusOut();
    // Comes after the focus has been released, so whatever entry is left cannot reach the count of
    // the next row.
    back_->Clear();
    camera_->InitFlags();
    camera_->GridUIOnlyActivated = false;
    UserManager::ClearTutorial(46);
    // Absent objects are in the list as null and skipped. All rows use the same spot, so a
    // collider left behind would take the next row's tap; the frames after the loop let the
    // destruction finish.
    for (engine::GameObject* object : {pet->gameObject(), button ? button->gameObject() : nullptr,
                                       sign ? sign->gameObject() : nullptr, widget})
      if (object) engine::Destroy(object);
    game_.Step();
    game_.Step();
  }
}

TEST_F(TouchRoutingTest, APetNearTheTapIsTakenAndTheFirstFoundWins) {
  // The tap lands 0.9 and 0.1 away from this pet along the two axes, about 0.906 in all, and
  // exactly 0.9 from the second. The second is slightly nearer, yet the first must win, so the
  // choice is not made by distance.
  PetAI* first = Pet(centre_ + engine::Vec3{1.9f, 0, 0});
  PetAI* second = Pet(centre_ + engine::Vec3{1.0f, 0, -1.0f});
  // Between both touch colliders, within 1.2 of each on the ground.
  TapAt(centre_ + engine::Vec3{1.0f, 0, -0.1f});
  EXPECT_TRUE(Selected(first));
  EXPECT_FALSE(Selected(second));
  // After the release the camera holds (care mode) and follows the pet.
  EXPECT_TRUE(camera_->IsPetSelectMode);
  EXPECT_TRUE(camera_->FocusingPetAutoZoom);
  EXPECT_EQ(camera_->followTarget.get(), first->gameObject());
  // The back key takes the pet out of care mode again.
  game_.RunFor(0.7);
  // Goes through the back action that the selection registered, not through a direct call to the
  // care UI.
  game_.PressBack();
  EXPECT_FALSE(PetUIManager::Instance()->IsConnectPet);
}

TEST_F(TouchRoutingTest, AFloorTapCallsTheSelectedPetOnceUntilItArrives) {
  // The pet stands 5 away from the floor point on both axes, far outside the 1.2 reach, so the tap
  // counts as a floor tap.
  PetAI* pet = Pet(centre_ + engine::Vec3{-3, 0, -3});
  const engine::Vec3 floor = centre_ + engine::Vec3{2, 0, 2};
  TapAt(floor);
  EXPECT_FALSE(camera_->Summoning) << "no pet selected";
  // Makes the pet the one to call without opening care mode. That alone is not enough, as the next
  // tap shows.
  camera_->SetTargetAI(pet);
  TapAt(floor);
  EXPECT_FALSE(camera_->Summoning) << "its selection arrow has run out";

  // Raised by hand here; in play ShowArrow raises it while the arrow is shown.
  pet->IsPetSelectControl = true;
  TapAt(floor);
  ASSERT_TRUE(camera_->Summoning);
  // The expected node is found by the same way from world to screen to ground that the tap takes,
  // so rounding at a cell edge cannot give two answers.
  const Node* node = Grid::Instance()->NodeFromWorldPoint(camera_->GroundPoint(ScreenOf(floor)));
  // The node already is the destination while the pet still walks: it is set by the call, not on
  // arrival.
  EXPECT_EQ(pet->myNode, node);
  // A second tap while the pet is on its way is ignored.
  TapAt(centre_ + engine::Vec3{0, 0, 3});
  EXPECT_EQ(pet->myNode, node);
  // The frame limit turns a walk that never ends into a failed check instead of an endless loop.
  for (int frame = 0; frame < 600 && camera_->Summoning; ++frame) game_.Step();
  EXPECT_FALSE(camera_->Summoning) << "the walk has ended";

  // A node that is not walkable calls nobody; neither does a busy pet.
  Node* blocked = Grid::Instance()->NodeFromWorldPoint(camera_->GroundPoint(ScreenOf(floor)));
  blocked->type = GridType::block;
  TapAt(floor);
  EXPECT_FALSE(camera_->Summoning);
  // Walkable again, so the refusal below cannot come from the node.
  blocked->type = GridType::walkable;
  pet->IsInteraction = true;
  TapAt(floor);
  EXPECT_FALSE(camera_->Summoning);
}

TEST_F(TouchRoutingTest, ADragPressesGridButtonsInEveryFrameButNeverPetsOrTheFloor) {
  // The finger keeps the ground point it grabbed, so whatever stands there stays under it.
  const engine::Vec2 from = ScreenOf(centre_) + engine::Vec2{-120, 0};
  const engine::Vec3 grabbed = camera_->GroundPoint(from);
  GridUIButton* button = GridButton(grabbed + engine::Vec3{0, 0.5f, 0});
  button->gameObject()->AddComponent<engine::Animator>();
  // The last argument leaves the finger down, so the presses are counted before the release is
  // sent by hand.
  Drag(from, from + engine::Vec2{160, 0}, 5, false);
  EXPECT_GE(BusTaps(), 3) << "once per frame past the threshold";
  engine::Input::InjectMouseButton(0, false, from + engine::Vec2{160, 0});
  game_.Step();
  // Removed so that it cannot take the second drag or its release.
  engine::Destroy(button->gameObject());
  game_.Step();

  // Over a pet, a drag neither selects it nor calls the selected pet to the floor; the release does.
  camera_->InitFlags();
  game_.Step();
  const engine::Vec2 again = ScreenOf(centre_);
  PetAI* pet = Pet(camera_->GroundPoint(again));
  PetAI* called = Pet(centre_ + engine::Vec3{-6, 0, -6});
  // With the flag and the target set this pet could be called, so a missing call below is due to
  // the drag.
  called->IsPetSelectControl = true;
  camera_->SetTargetAI(called);
  Drag(again, again + engine::Vec2{0, 120}, 5, false);
  // Shows that the finger passed the threshold; otherwise the two checks below would say nothing
  // about a drag.
  EXPECT_TRUE(camera_->_isPanningSceneStarted);
  EXPECT_FALSE(Selected(pet));
  EXPECT_FALSE(camera_->Summoning);
  engine::Input::InjectMouseButton(0, false, again + engine::Vec2{0, 120});
  game_.Step();
  EXPECT_TRUE(Selected(pet));

  // A grid button without a handler does nothing.
  PetUIManager::Instance()->PetFocusOut();
  // The first drag left TouchBus lines in the log, which would spoil the zero below.
  game_.ClearLogs();
  GridUIButton* silent = GridButton(centre_ + engine::Vec3{0, 0.5f, 4});
  silent->method.clear();
  TapAt(centre_ + engine::Vec3{0, 0.5f, 4});
  EXPECT_EQ(BusTaps(), 0);
}

TEST_F(TouchRoutingTest, ZoomSizedWidgetsFollowTheZoomWhileEnabled) {
  auto* object = engine::GameObject::Create("Bubble");
  object->transform()->SetLocalScale({2, 3, 1});
  auto* widget = object->AddComponent<GroundZoomUI>();
  widget->MinScale = 0.5f;
  widget->MaxScale = 1.5f;
  // Switching off and on runs the enabling code again, now with the two scale limits set above.
  object->SetActive(false);
  object->SetActive(true);
  // Enabled at the widest soft view (9 of 1 .. 10): rate 8/9.
  const float rate = 8.0f / 9.0f;
  // The factor is 0.5 + 8/9 * (1.5 - 0.5), about 1.389, applied to the original scale: x becomes
  // about 2.778 and y about 4.167.
  EXPECT_NEAR(object->transform()->localScale().x, 2 * (0.5f + rate), 1e-4f);
  EXPECT_NEAR(object->transform()->localScale().y, 3 * (0.5f + rate), 1e-4f);
  // Rate 0 gives the smallest factor, so x is 2 * 0.5 = 1, again from the original 2 and not from
  // the current size.
  camera_->Callback_MainCameraOrthoSize.Invoke(0);
  EXPECT_NEAR(object->transform()->localScale().x, 1.0f, 1e-4f);
  object->SetActive(false);
  // Still listening, the widget would grow to 2 * 1.5 = 3.
  camera_->Callback_MainCameraOrthoSize.Invoke(1);
  EXPECT_NEAR(object->transform()->localScale().x, 1.0f, 1e-4f) << "disabled, it no longer listens";
}

}  // namespace
