/*
 * Turns what a stage shows into single touches. Before each frame the player ends its open touch,
 * sits out its settle frames, yields to the tutorial overlay, or refreshes the board and asks its
 * plan for one object, whose world position it projects to the screen and presses. The generic
 * plan reads that board in a fixed priority, and the registry supplies a plan by chapter when the
 * player was given none. The order entries on the board point into the customers' own data, so
 * they are rebuilt before every choice.
 */
#include "tests/support/TycoonTouchPlayer.h"

#include <map>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "shell/StaticSetting.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialManager.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameRawmaterialProcessor.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameSettingPlace.h"
#include "tycoon/TycoonGameSettingPlaceItem.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/Tycoon_Receiver.h"

namespace test {

// ---- The board.

bool TouchBoard::Wants(std::string_view data) const {
  for (const Order& order : orders)
    if (*order.data == data) return true;
  return false;
}

bool TouchBoard::Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

namespace {

// Accepts null, so callers can pass an empty target or item straight on; Shown then answers false
// for it.
engine::GameObject* ObjectOf(const engine::Component* component) {
  return component ? component->gameObject() : nullptr;
}

// A cooker's food: 0 raw, 1 done, 2 and up burnt; -1 when it holds none.
int FoodLevel(const TycoonGameRawmaterialProcessor& cooker) {
  if (!cooker.IsExpsure() || !cooker.targetItem || !TouchBoard::Shown(ObjectOf(&cooker))) return -1;
  return cooker.level;
}

// Counts any dish on a shown place, wanted or not; ServePlace checks the demand itself.
bool PlaceHolds(const TycoonGameSettingPlace& place) {
  return place.Item && TouchBoard::Shown(ObjectOf(&place)) && !place.Item->Data.empty();
}

}  // namespace

// ---- The generic plan.

const std::string* GenericTouchPlan::MadeData(const TycoonGameObjectCreator& creator) const {
  // The first pair matching either of the creator's two types wins, so the order of made_ matters
  // when both are listed.
  for (const auto& [type, data] : made_)
    if (type == creator.myType || type == creator.myChildType) return &data;
  return nullptr;
}

// Returns the item lying on the place, not the place, so both have to be shown.
engine::GameObject* GenericTouchPlan::ServePlace(const TouchBoard& board) const {
  for (TycoonGameSettingPlace* place : board.places)
    if (PlaceHolds(*place) && TouchBoard::Shown(ObjectOf(place->Item)) && board.Wants(place->Item->Data))
      return ObjectOf(place->Item);
  return nullptr;
}

engine::GameObject* GenericTouchPlan::ServeCreated(const TouchBoard& board) const {
  for (TycoonGameObjectCreator* creator : board.creators) {
    // A creator is skipped when hidden, when its text is unknown or when no open order wants that
    // text.
    if (!TouchBoard::Shown(ObjectOf(creator))) continue;
    const std::string* data = MadeData(*creator);
    if (!data || !board.Wants(*data)) continue;
    for (TycoonGameCreatedObject* item : creator->Items)
      // Flying into its slot it takes no touch (its collider is off) and one would land on the creator.
      if (item && TouchBoard::Shown(ObjectOf(item)) && (!item->myCollider || item->myCollider->enabled()))
        return ObjectOf(item);
    // A creator that makes its items on a touch.
    if (!creator->IsAuto && !creator->IsProcessingMode && !creator->IsOnAnimation &&
        !creator->TryingToCoroutine)
      return ObjectOf(creator);
  }
  return nullptr;
}

engine::GameObject* GenericTouchPlan::TakeFromCooker(const TouchBoard& board) {
  // Done food needs an empty place to go to; without one it stays on the cooker and the plan moves
  // on to feeding.
  bool placeFree = false;
  for (TycoonGameSettingPlace* place : board.places)
    placeFree = placeFree || (place->Item && TouchBoard::Shown(ObjectOf(place)) && place->Item->Data.empty());
  for (TycoonGameRawmaterialProcessor* cooker : board.cookers) {
    const int level = FoodLevel(*cooker);
    engine::GameObject* food = ObjectOf(cooker->targetItem);
    // The first call stores the food and returns it; Next then comes straight back here, and the
    // second call finds the same food, clears the mark and returns it again. That makes two
    // touches in a row on one object, with no serving in between.
    if (level >= 2) {
      // Burnt: the second touch of the pair throws it away.
      discarding_ = discarding_ == food ? nullptr : food;
      return food;
    }
    if (level == 1 && placeFree) return food;
  }
  // No cooker had food to take, so a burnt item that vanished between its two touches must not
  // keep Next tied to the cookers.
  discarding_ = nullptr;
  return nullptr;
}

// Feeds only while demand exceeds what is cooking or plated. With three orders no creator makes,
// one cooker holding food and one filled place, waiting is 3 - 1 - 1 = 1, so an idle cooker gets
// one more; with a second filled place it is 0 and nothing is touched.
engine::GameObject* GenericTouchPlan::FeedCooker(const TouchBoard& board) const {
  // Orders the creators cannot answer wait for plates: one cooker each, less those on their way.
  int waiting = 0;
  for (const TouchBoard::Order& order : board.orders) {
    bool made = false;
    for (TycoonGameObjectCreator* creator : board.creators)
      if (const std::string* data = MadeData(*creator)) made = made || *data == *order.data;
    waiting += made ? 0 : 1;
  }
  bool idle = false;
  for (TycoonGameRawmaterialProcessor* cooker : board.cookers) {
    if (!TouchBoard::Shown(ObjectOf(cooker))) continue;
    // Burnt food counts as well, since it still occupies its cooker.
    if (FoodLevel(*cooker) >= 0)
      --waiting;
    else
      idle = true;
  }
  for (TycoonGameSettingPlace* place : board.places) waiting -= PlaceHolds(*place) ? 1 : 0;
  if (!idle || waiting <= 0) return nullptr;
  for (TycoonGameUserTouchObject* source : board.sources)
    if (TouchBoard::Shown(ObjectOf(source))) return ObjectOf(source);
  return nullptr;
}

// A discard under way comes first, because a touch elsewhere would split the pair. After that,
// serving goes before cooking.
engine::GameObject* GenericTouchPlan::Next(const TouchBoard& board) {
  if (discarding_) return TakeFromCooker(board);
  if (engine::GameObject* object = ServePlace(board)) return object;
  if (engine::GameObject* object = ServeCreated(board)) return object;
  if (engine::GameObject* object = TakeFromCooker(board)) return object;
  return FeedCooker(board);
}

// ---- The registry.

namespace {
// A static inside the function is built on first use, so registrars at namespace scope in other
// source files can run before this file's own statics are set up.
std::map<TycoonGameType, TouchPlans::Factory>& Registry() {
  static std::map<TycoonGameType, TouchPlans::Factory> plans;
  return plans;
}
}  // namespace

// Indexing creates a null entry for a new chapter, which is what the caller gets back. Registering
// that null again is harmless, as Make treats it like no entry.
TouchPlans::Factory TouchPlans::Register(TycoonGameType chapter, Factory factory) {
  Factory& slot = Registry()[chapter];
  const Factory previous = slot;
  slot = factory;
  return previous;
}

std::unique_ptr<TouchPlan> TouchPlans::Make(TycoonGameType chapter) {
  const auto found = Registry().find(chapter);
  if (found != Registry().end() && found->second) return found->second();
  return std::make_unique<GenericTouchPlan>();
}

// ---- The player.

TycoonTouchPlayer::TycoonTouchPlayer(std::unique_ptr<TouchPlan> plan) : plan_(std::move(plan)) {
  board_.orders.reserve(16);
}

TycoonTouchPlayer::~TycoonTouchPlayer() = default;

// Searches the scene only when the session instance changes, but rebuilds time and orders on each
// call. False means there is no session, and session_ must not be used then.
bool TycoonTouchPlayer::Refresh() {
  TycoonGameManager* session = TycoonGameManager::Instance();
  if (!session) return false;
  if (session_.get() != session) {
    session_ = engine::Ref<TycoonGameManager>(session);
    board_.customers = session->receiverSpawner ? session->receiverSpawner->Receivers : std::vector<Tycoon_Receiver*>{};
    board_.creators = engine::FindObjectsOfType<TycoonGameObjectCreator>(true);
    board_.cookers = engine::FindObjectsOfType<TycoonGameRawmaterialProcessor>(true);
    board_.places = engine::FindObjectsOfType<TycoonGameSettingPlace>(true);
    board_.sources = engine::FindObjectsOfType<TycoonGameUserTouchObject>(true);
    // A plan handed to the constructor wins; the registry is asked only while none is held.
    if (!plan_) plan_ = TouchPlans::Make(StaticSetting::EnteredGameType);
  }
  board_.time = engine::Time::time();
  board_.orders.clear();
  for (int slot = 0; slot < static_cast<int>(board_.customers.size()); ++slot) {
    const Tycoon_Receiver* customer = board_.customers[static_cast<std::size_t>(slot)];
    // Customers still animating are left out, so nothing is served to them yet.
    if (!customer || !customer->IsUse || customer->IsAnimated) continue;
    for (int entry = 0; entry < static_cast<int>(customer->QuestionData.size()); ++entry) {
      const TycoonGameQuestionData& order = customer->QuestionData[static_cast<std::size_t>(entry)];
      if (!order.success) board_.orders.push_back({slot, entry, &order.data});
    }
  }
  return true;
}

// The point is kept so that Lift releases exactly where the press landed, even if the camera or
// the object moves in between.
void TycoonTouchPlayer::Begin(engine::Vec3 screen) {
  point_ = screen;
  if (finger_)
    finger_(screen, true);
  else
    engine::Input::InjectTouch(0, {screen.x, screen.y}, engine::TouchPhase::Began);
  if (onTouch) onTouch({screen.x, screen.y}, engine::TouchPhase::Began);
  touching_ = true;
  ++touches_;
}

void TycoonTouchPlayer::Lift() {
  if (finger_)
    finger_(point_, false);
  else
    engine::Input::InjectTouch(0, {point_.x, point_.y}, engine::TouchPhase::Ended);
  if (onTouch) onTouch({point_.x, point_.y}, engine::TouchPhase::Ended);
}

// True means the overlay owns this frame, even when nothing was pressed, and BeforeFrame then
// leaves the stations alone.
bool TycoonTouchPlayer::TouchOverlay() {
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay || !overlay->DoingTutorial) return false;
  // While the overlay shows, the stations take no touches: wait for a step that does.
  if (!overlay->IsWaitForUserInput) return true;
  QuillbitTutorialButton* button = overlay->Btn_Big;
  if (button && TouchBoard::Shown(ObjectOf(button)) && button->IsValidInput) {
    // The button looks through the same camera.
    const engine::Camera* camera = engine::Camera::ui() ? engine::Camera::ui() : engine::Camera::main();
    if (!camera) return true;
    Begin(camera->WorldToScreenPoint(button->transform()->position()));
    // Begin has already counted this touch, so overlay touches are a subset of touches_.
    ++overlayTouches_;
    return true;
  }
  if (TouchBoard::Shown(overlay->Go_WorldActionBtn)) {
    Begin({static_cast<float>(engine::Screen::width) / 2, static_cast<float>(engine::Screen::height) / 2, 0});
    ++overlayTouches_;
  }
  return true;
}

// With settleFrames at 3, a press before frame 0 is lifted before frame 1, frames 2 to 4 pass
// idle, and the next press can come before frame 5.
void TycoonTouchPlayer::BeforeFrame() {
  if (touching_) {
    Lift();
    touching_ = false;
    wait_ = settleFrames;
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (TouchOverlay()) return;
  // Refresh has to run first: it sets session_ and may create the plan that the later tests read.
  if (!Refresh() || !session_->IsGame || !plan_) return;
  engine::GameObject* target = plan_->Next(board_);
  if (!target) return;
  const TycoonItemController* controller = session_->controller;
  const engine::Camera* camera = controller && controller->myCam ? controller->myCam : engine::Camera::main();
  if (camera) Begin(camera->WorldToScreenPoint(target->transform()->position()));
}

}  // namespace test
