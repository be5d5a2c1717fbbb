/*
 * Plays one outing through the tycoon screens as a chain of taps and bounded waits, going on only
 * once the effect that the next step relies on has shown up. SetUp writes a known profile and
 * builds the shared objects, so it must come before Run, which taps, plays the stage and finally
 * reloads the save to fill outcome. Taps, drags and frames go through the callables given to the
 * constructor, so the same steps serve different front ends. The profile, the pets and the booster
 * flag live in statics, which the destructor clears for the next test.
 */
#include "tests/support/TycoonScreensRoad.h"

#include <cstdlib>
#include <filesystem>

#include "app/ScreenFrame.h"
#include "app/ScreenReport.h"
#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/GameLoadingManager.h"
#include "shell/Popup_Message.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "story/QuillbitTutorialManager.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon_screens/Popup_TycoonItemPurchase.h"
#include "tycoon_screens/TycoonGameListItemContainer.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonGameStartInformationUI.h"
#include "tycoon_screens/TycoonItemSettingUI.h"
#include "tycoon_screens/TycoonUpgradeItemOfGameType.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace road_test {
namespace {

constexpr int kHouseScene = 3;
int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

// Keeps only a reference to the harness, so the harness must outlive the road. An empty finger is
// allowed: Run then leaves the touch player with its default.
ScreensRoad::ScreensRoad(test::GameHarness& game, Tapper tap, Dragger drag, Frame frame,
                         test::TycoonTouchPlayer::Finger finger)
    : game_(game), tap_(std::move(tap)), drag_(std::move(drag)), frame_(std::move(frame)), finger_(std::move(finger)) {}

// Run switches the booster flag on by equipping the slot, and a flag left on would carry over into
// whatever test runs next.
ScreensRoad::~ScreensRoad() {
  UserManager::user.reset();
  UserManager::sectionInformations.clear();
  PetManager::Pets.clear();
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;
}

// The returned reference points into UserManager::user, so it holds only as long as that object
// does. Load has to come before the dereference, and clearing PlayedStageInfo after it drops the
// stages of the loaded profile, so callers append to an empty list.
User& ReturningRoadPlayer() {
  engine::Prefs::SetInt("Language", 1);
  engine::CheckedPrefs::ReloadSettings();
  PetManager::Pets.clear();
  UserManager::Load();
  BackendManager::IsLoggedIn = false;
  User& user = *UserManager::user;
  user.ClearedQuestList = {0, 1, 2};
  user.PlayedStageInfo.clear();
  return user;
}

// Fills the profile, then builds the section and upgrade data, and saves near the end. Run
// finishes by loading the profile again, so the starting balances have to be in the save as well
// as in memory.
void ScreensRoad::SetUp() {
  User& user = ReturningRoadPlayer();
  // Stages 1 to 9 with their three medals, stage 10 with one, stage 11 next.
  for (int stage = 0; stage < 9; ++stage) user.PlayedStageInfo.emplace_back(stage, 3);
  // Entries hold a zero-based stage index and a medal count. (9, 1) leaves stage 10 waiting for
  // its second medal, the step Run plays, and (10, 0) is why the start screen first offers index
  // 10.
  user.PlayedStageInfo.emplace_back(9, 1);
  user.PlayedStageInfo.emplace_back(10, 0);
  // Run reports these under other words: cashCurrency as jewels, upgradeCurrency as gold,
  // keyCurrency as keys and storyCurrency as stars.
  user.cashCurrency = 300;
  user.upgradeCurrency = 2000;
  user.gamePlayCurrency = 5;
  // The key of stage 5's third medal.
  user.keyCurrency = 1;
  user.storyCurrency = 0;
  // The instant-dish count must start at 0, since Run expects an empty slot that offers a pack and
  // then waits for a count of exactly 3.
  user.item_NotBreak_count = user.item_DoubleUpgradeCurrency_count = user.item_ImmediatelyCreate_count = 0;
  user.item_AddTime_count = user.item_AddCustomer_count = user.item_CureAll_count = user.item_CureOne_count = 0;
  user.ClearedTutorialList.clear();
  // Marks indexes 0 to 99 as cleared, so that no tutorial with such an index comes between the
  // road's taps.
  for (int tutorial = 0; tutorial < 100; ++tutorial) user.ClearedTutorialList.push_back(tutorial);
  for (int kind = 0; kind < 2; ++kind) PetManager::Create(kind, false);
  UserManager::CreateSectionInformations();
  UserManager::CheckTycoonUpgradeData();
  user.dailyRewardLastReceiveTime = BackendManager::DateTimeNow();
  engine::CheckedPrefs::SetInt("IsLocalAlarm", 1);
  engine::Prefs::SetString("DailyShowSpecial1", BackendManager::DateTimeNow().ToString("yyyyMMdd"));
  UserManager::Save(false);

  // What the loading scene leaves behind: the curtain, the currency bar and the tutorial overlay.
  ResolutionController* root = ResolutionController::CreateRoot();
  GameLoadingManager::Create(root->transform());
  auto* bar = engine::GameObject::Create("TopInfoBar", root->transform())->AddComponent<TopInfoBar>();
  bar->Initialize();
  engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath, root->transform());
}

// Uses EXPECT and a bool result because ASSERT needs a void function. A missing object or camera
// is reported under the label in `what`, and the caller's ASSERT_TRUE then ends the road.
bool ScreensRoad::Tap(const engine::GameObject* object, const char* what) {
  const engine::Camera* camera = engine::Camera::ui();
  EXPECT_NE(object, nullptr) << what;
  EXPECT_NE(camera, nullptr) << what;
  if (!object || !camera) return false;
  // The tap lands on the transform's position, and nothing here checks whether another widget
  // covers it. The caller's next wait or check shows whether the tap had its effect.
  const engine::Vec3 screen = camera->WorldToScreenPoint(object->transform()->position());
  tap_(screen.x, screen.y);
  return true;
}

void ScreensRoad::BringIntoView(const engine::GameObject* entry) {
  const engine::Camera* camera = engine::Camera::ui();
  if (!entry || !camera) return;
  const float height = static_cast<float>(engine::Screen::height);
  const engine::Vec3 at = camera->WorldToScreenPoint(entry->transform()->position());
  // An entry at least 100 pixels from the top and bottom edges can be tapped where it is, so the
  // list stays put.
  if (at.y > 100 && at.y < height - 100) return;
  // The finger goes down on the list and leaves it sideways, so no entry takes the lift as a tap.
  const float startY = 0.55f * height;
  // The vertical travel is the entry's distance from 60% of the screen height. With height 1000
  // and the entry at y 950, the finger goes from 550 to 550 - (950 - 600) = 200, which moves a
  // list that follows the finger down by 350 and puts the entry at 600.
  drag_(at.x, startY, at.x - 170, startY - (at.y - 0.6f * height));
  Frames(0.5);
}

// Tests the condition before the deadline, so a condition that already holds runs no frame. The
// deadline uses unscaled time and still passes while the game clock is paused, but frame_ must
// advance that time or the loop would not end.
bool ScreensRoad::FramesUntil(const std::function<bool()>& done, double seconds) {
  const double end = game_.engine().time().unscaledTime + seconds;
  while (!done()) {
    if (game_.engine().time().unscaledTime >= end) return false;
    frame_();
  }
  return true;
}

void ScreensRoad::Frames(double seconds) {
  const double end = game_.engine().time().unscaledTime + seconds;
  while (game_.engine().time().unscaledTime < end) frame_();
}

// The returned function holds the harness by reference and must not outlive it. One drag takes 14
// steps: the press, 12 moves and the lift.
ScreensRoad::Dragger ScreensRoad::EngineDrag(test::GameHarness& game) {
  return [&game](float fromX, float fromY, float toX, float toY) {
    engine::Input::InjectTouch(0, {fromX, fromY}, engine::TouchPhase::Began);
    game.Step();
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
      // t runs from 1/12 to 1, so the last move already lies on the target before the lift. From x
      // 100 to 220 the first move goes to 110.
      const float t = static_cast<float>(i) / kMoves;
      engine::Input::InjectTouch(0, {fromX + (toX - fromX) * t, fromY + (toY - fromY) * t}, engine::TouchPhase::Moved);
      game.Step();
    }
    engine::Input::InjectTouch(0, {toX, toY}, engine::TouchPhase::Ended);
    game.Step();
  };
}

// Does nothing when the folder variable is unset or empty, so ordinary runs spend no time on
// drawing.
void ScreensRoad::Shot(const char* name) {
  const char* folder = std::getenv("QUILLBIT_SHOTS_DIR");
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  engine::Texture2D image(engine::Screen::width, engine::Screen::height);
  app::ScreenFrame::Draw(image);
  const std::filesystem::path path = std::filesystem::path(folder) / name;
  EXPECT_TRUE(image.SavePNG(path.string())) << path;
#ifdef QUILLBIT_DEV_TOOLS
  // The gallery reads what each shot draws beside it.
  EXPECT_TRUE(app::ScreenReport::Write(std::filesystem::path(path).replace_extension(".json").string()));
#endif
}

// A failing ASSERT returns only from the function it stands in, which is why these checks sit
// directly in Run and Run returns void. The result fields keep their earlier values when it stops
// halfway.
void ScreensRoad::Run() {
  // The lobby, and its tycoon button.
  ASSERT_TRUE(game_.LoadScene(kHouseScene));
  MainUIManager* lobby = MainUIManager::Instance();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(FramesUntil([lobby] { return !lobby->Btn_TitleBlock->gameObject()->activeSelf(); }, 3));
  Frames(1);
  Shot("01-lobby.png");
  ASSERT_TRUE(Tap(lobby->Go_TycoonStartBtn, "the lobby's tycoon button"));
  TycoonGameStart* start = nullptr;
  // The assignment inside the condition keeps the object that ended the wait, so start is non-null
  // after the assert. The popup waits below work the same way.
  ASSERT_TRUE(FramesUntil([&start] { return (start = engine::FindObjectOfType<TycoonGameStart>()) != nullptr; }, 2));
  EXPECT_EQ(start->MyStageIndex, 10) << "the start screen offers the current stage";
  Frames(1);
  Shot("02-start.png");

  // The empty instant-dish slot sells a pack; yes; the slot then equips it.
  ASSERT_TRUE(Tap(start->Item2->gameObject(), "the instant-dish slot"));
  Popup_TycoonItemPurchase* purchase = nullptr;
  ASSERT_TRUE(FramesUntil([&purchase] { return (purchase = engine::FindObjectOfType<Popup_TycoonItemPurchase>()) != nullptr; }, 2));
  packPrice = TycoonCV::GetItemPrice(TycoonItemType::ImmediatelyCreate);
  Frames(0.5);
  Shot("03-booster.png");
  // A missing child becomes a null object, which Tap reports by its label instead of crashing.
  engine::Transform* buy = purchase->transform()->Find("Btn_Buy");
  ASSERT_TRUE(Tap(buy ? buy->gameObject() : nullptr, "the pack's buy button"));
  Popup_Message* confirm = nullptr;
  ASSERT_TRUE(FramesUntil([&confirm] { return (confirm = engine::FindObjectOfType<Popup_Message>()) != nullptr; }, 2));
  Frames(0.3);
  ASSERT_TRUE(Tap(confirm->Go_Yes, "yes"));
  ASSERT_TRUE(FramesUntil([] { return UserManager::GetTycoonItemCount(TycoonItemType::ImmediatelyCreate) == 3; }, 2));
  ASSERT_TRUE(FramesUntil([] { return engine::FindObjectOfType<Popup_TycoonItemPurchase>() == nullptr; }, 2));
  Frames(0.3);
  ASSERT_TRUE(Tap(start->Item2->gameObject(), "the slot, to equip"));
  EXPECT_TRUE(TycoonGameInformation::IsUseImmediatelyCreateItem);

  // Stage 10's entry in the list: its second medal step.
  TycoonGameListItemContainer* entry = start->gameList ? start->gameList->GetItemContainer(9) : nullptr;
  ASSERT_NE(entry, nullptr) << "stage 10 is in the list";
  // The entry's position is read next, so the wait lets it finish its set-up first.
  ASSERT_TRUE(FramesUntil([entry] { return entry->IsInit; }, 3));
  BringIntoView(entry->gameObject());
  ASSERT_TRUE(Tap(entry->gameObject(), "stage 10's entry"));
  ASSERT_TRUE(FramesUntil([start] { return start->MyStageIndex == 9; }, 1));
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 9);
  EXPECT_EQ(StaticSetting::EnteredStageSubIndex, 1) << "10-2 shows";
  Frames(0.5);

  // Play: the curtain to the cooking scene, the banner, then the stage.
  ASSERT_TRUE(Tap(start->Tf_GameStartBtn->gameObject(), "play"));
  const int chapterScene = TycoonCV::GameSceneIndex();
  ASSERT_TRUE(FramesUntil([chapterScene] { return Scene() == chapterScene; }, 30));
  TycoonGameStartInformationUI* banner = nullptr;
  // Finding the component is not enough: the wait also needs playCount above 0, which shows that
  // the banner has been played.
  ASSERT_TRUE(FramesUntil(
      [&banner] {
        banner = engine::FindObjectOfType<TycoonGameStartInformationUI>();
        return banner && banner->playCount > 0;
      },
      15));
  Frames(0.8);
  Shot("04-banner.png");
  TycoonGameManager* session = TycoonGameManager::Instance();
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(FramesUntil([session] { return session->IsGame; }, 5));

  test::TycoonTouchPlayer player;
  if (finger_) player.SetFinger(finger_);
  const double started = game_.engine().time().time;
  bool shot = false;
  TycoonGameResult* result = nullptr;
  // The cap is 24000 frames, or 400 seconds at 60 frames a second, so a stage that does not end
  // fails the assert below instead of hanging.
  for (int frame = 0; frame < 60 * 400 && !result; ++frame) {
    // The player acts before the frame so that its touches are in place when the frame runs.
    player.BeforeFrame();
    frame_();
    if (!shot && game_.engine().time().time - started > 12) {
      Shot("05-stage.png");
      shot = true;
    }
    result = engine::FindObjectOfType<TycoonGameResult>();
  }
  ASSERT_NE(result, nullptr) << "the stage ends";
  stageTouches = player.Touches();
  EXPECT_TRUE(result->successGame) << "the touch player clears 10-2";
  jewelsPaid = result->cashCurrencyValue;
  // The crediting routine has paid what it pays before the player leaves.
  Frames(3);
  Shot("06-result.png");

  // Upgrade: the cooking chapter's screen; one level of the advised station, else the first that sells.
  ASSERT_TRUE(Tap(result->Go_UpgradeBtn, "the result's upgrade button"));
  TycoonUpgradeUI* upgrade = nullptr;
  ASSERT_TRUE(FramesUntil(
      [&upgrade] {
        upgrade = engine::FindObjectOfType<TycoonUpgradeUI>();
        return upgrade && upgrade->IsOpen;
      },
      2));
  EXPECT_EQ(upgrade->GameType, TycoonGameType::CookGame);
  Frames(1);
  Shot("07-upgrade.png");
  TycoonUpgradeItemOfGameType* row = nullptr;
  // Takes the first station that can be bought as a fallback and stops at the first advised one.
  // With rows blocked, sellable, sellable and advised, row is the second and then the third; with
  // no advice it stays the second.
  for (const auto& item : upgrade->MyUpgradeItems) {
    TycoonUpgradeItemOfGameType* candidate = item.get();
    if (!candidate || !candidate->BuyBtn || !Shown(candidate->BuyBtn->gameObject()) || candidate->IsBlockUpgrade) continue;
    const bool advised = Shown(candidate->Go_Recommand) || Shown(candidate->Go_Warnning);
    if (!row || advised) row = candidate;
    if (advised) break;
  }
  ASSERT_NE(row, nullptr) << "a station to buy";
  // Copied by value because it is still needed for the saved level, after the upgrade screen and
  // its rows may be gone.
  const TycoonObjectType station = row->MyType;
  upgradedStation = std::string(TycoonObjectTypeName(station));
  // Level and price must be read before the tap, since the price belongs to the step from
  // levelBefore and the wait looks for exactly one level more.
  levelBefore = UserManager::GetTycoonUpgradeLevel(station, false);
  upgradePrice = TycoonCV::TycoonUpgradePrice(station, levelBefore);
  ASSERT_TRUE(Tap(row->BuyBtn->gameObject(), "the station's buy button"));
  ASSERT_TRUE(FramesUntil([station, this] { return UserManager::GetTycoonUpgradeLevel(station, false) == levelBefore + 1; }, 2));
  Frames(0.5);
  ASSERT_TRUE(Tap(upgrade->ExitBtn ? upgrade->ExitBtn->gameObject() : nullptr, "the upgrade screen's exit"));
  ASSERT_TRUE(FramesUntil([upgrade] { return !upgrade->IsOpen; }, 2));
  Frames(0.5);

  // Next leads home.
  ASSERT_TRUE(Tap(result->Go_NextBtn, "next"));
  ASSERT_TRUE(FramesUntil([] { return Scene() == kHouseScene; }, 30));
  Frames(1);

  // What the save holds now.
  UserManager::Load();
  // Taken after Load, so that it refers to whatever object Load leaves in UserManager::user.
  const User& saved = *UserManager::user;
  outcome.stage10Medals = UserManager::GetStageSubIndex(9);
  outcome.boosters = UserManager::GetTycoonItemCount(TycoonItemType::ImmediatelyCreate);
  outcome.jewels = saved.cashCurrency;
  outcome.gold = saved.upgradeCurrency;
  outcome.keys = saved.keyCurrency;
  outcome.stars = saved.storyCurrency;
  outcome.stationLevel = UserManager::GetTycoonUpgradeLevel(station, false);
}

}  // namespace road_test
