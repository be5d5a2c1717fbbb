// The station upgrade screen and its rows over a house-like scene: the rows each chapter lists, a
// row's four states, buying and the shortfall popup, the recommendation badge and its scroll, reuse,
// the music and screen views on exit, and the first-upgrade tutorial played through the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollList.h"
#include "platform/AnalyticsManager.h"
#include "shell/BGMManager.h"
#include "shell/Screen.h"
#include "shell/StaticSetting.h"
#include "shop/Popup_UpgradeCash.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/tycoon_screens/StartScreenFixture.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/ResolutionScale_ForTycoon.h"
#include "tycoon_screens/ResolutionScale_ForUpgrade.h"
#include "tycoon_screens/TycoonUpgradeItemOfGameType.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

using O = TycoonObjectType;
using Row = TycoonUpgradeItemOfGameType;

// Four cooking stations: a five-level one paying gold per delivery, two three-level ones (time and
// amount; amount), and one that opens at stage 15. Stage numbers in the tables are 1-based.
constexpr const char* kOpenLevel =
    "COOK_meat,1,3,6,10,12\nCOOK_meatCreator,1,4,66,0,0\nCOOK_meat_bowl_place,1,4,66,0,0\nCOOK_oven,15,17,66,0,0";
// Columns run by level from 0, so a row at level 0 shows 10 now and 12 next. Three-level stations
// in the tables below fill three columns and leave the last two at 0.
constexpr const char* kScore = "COOK_meat,10,12,14,16,18";
constexpr const char* kTime = "COOK_meatCreator,5,4,3,0,0\nCOOK_oven,8,7,6,0,0";
constexpr const char* kAmount = "COOK_meatCreator,2,3,4,0,0\nCOOK_meat_bowl_place,3,4,5,0,0";
// The column at a level is the cost of leaving it: COOK_meat pays 100 to go from level 0 to 1,
// then 200 for level 2. The top level's column is 0, as there is nothing left to buy.
constexpr const char* kPrice =
    "COOK_meat,100,200,300,400,0\nCOOK_meatCreator,50,90,0,0,0\nCOOK_meat_bowl_place,40,80,0,0,0\nCOOK_oven,45,90,0,0,0";

// Fixture for the screen tests. It supplies small balance tables, a music player and analytics,
// and its helpers set up a player, open the screen and read a row back as plain values that
// compare in one line. The expected prices, stages and values in the tests come from the tables
// above, so changing a table number means changing those too.
class TycoonUpgradeScreen : public StartScreenFixture {
 protected:
  TycoonUpgradeScreen() {
    kit.Table("OpenLevel", kOpenLevel);
    kit.Table("Score", kScore);
    kit.Table("Time", kTime);
    kit.Table("Amount", kAmount);
    kit.Table("Price", kPrice);
    // The pointer is kept for tests that stay in this scene. A test that loads another scene has
    // to ask BGMManager::Instance() instead.
    music = engine::GameObject::Create("BGMManager")->AddComponent<BGMManager>();
    test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
    game().Step();
  }
  // A player at the stage with gold, with the cooking stations at these levels.
  User& Cook(int current, int gold, std::vector<std::pair<O, int>> levels = {}) {
    User& user = Player(current);
    user.upgradeCurrency = gold;
    // Old records are dropped first, so a station has a saved level here only if the caller lists
    // it. The entered stage is set to the player's own stage, and a test that needs the two to
    // differ must overwrite it after this call.
    user.TycoonUpgradeInfo.clear();
    for (auto [type, level] : levels) user.TycoonUpgradeInfo.emplace_back(TycoonGameType::CookGame, type, level);
    StaticSetting::EnteredStageIndex = current;
    return user;
  }
  TycoonUpgradeUI* OpenScreen(TycoonGameType chapter = TycoonGameType::CookGame, bool startPopup = true,
                              bool tutorial = false) {
    // The close callback counts into closed, which lets a test tell one closing from two. It
    // captures the fixture, so the screen must not call it after the test has ended.
    PopupAdministrator::CreateTycoonUpgradeUI({0, 0, -1030}, chapter, [this] { ++closed; }, startPopup, tutorial);
    // One frame passes before the lookup, so callers get a screen whose rows can be read at once.
    // The result is null if no screen was found, which is why several tests assert on it first.
    game().Step();
    return engine::FindObjectOfType<TycoonUpgradeUI>();
  }
  // Finds a station's row by type rather than by position, so the tests don't depend on the table
  // order. Empty slots are skipped, and a station the chapter doesn't list gives null.
  static Row* RowOf(TycoonUpgradeUI* screen, O type) {
    for (auto& row : screen->MyUpgradeItems)
      if (row && row->MyType == type) return row.get();
    return nullptr;
  }
  // Stars as the row shows them: -1 hidden, 0 dark, 1 lit.
  static std::vector<int> Stars(const Row* row) {
    std::vector<int> stars;
    // Visibility is tested before the frame, because a hidden star still has a frame index that
    // would read as dark or lit. A three-level row at level 0 gives -1, 1, 0, 0, -1.
    for (const auto* star : row->Ps_Stars)
      stars.push_back(!star->gameObject()->activeSelf() ? -1 : star->frameIndex());
    return stars;
  }
  // Joins one value line as "current>next", for example "10>12", or gives "-" when the line is
  // hidden. At the top level both sides are the same number, as in "18>18".
  static std::string Values(const Row::UpgradeUIInformation& line) {
    if (!line.Go_Parent->activeSelf()) return "-";
    return Text(line.Text_CurrentLevelOfValue) + ">" + Text(line.Text_NextLevelOfValue);
  }
  // White text has green at 1 and so doesn't count as red. Blue is not looked at, and the
  // comparison is exact.
  static bool Red(const engine::TextMesh* text) { return text->color().g == 0 && text->color().r == 1; }
  static engine::Vec2 ScreenPoint(engine::Vec3 world) {
    // The standard UI view: one unit a pixel, the origin in the middle.
    return {world.x + engine::Screen::width / 2.0f, world.y + engine::Screen::height / 2.0f};
  }

  BGMManager* music = nullptr;
  int closed = 0;
};

TEST_F(TycoonUpgradeScreen, EachChapterListsItsStationsInTheTableOrderOnOneReusedScreen) {
  Cook(3, 0);
  TycoonUpgradeUI* first = nullptr;
  // Six chapters are opened and closed in turn on the same object, so rows left over from one
  // chapter would show up in the next one's count. The closing callback must then have run six
  // times.
  for (int chapter = 0; chapter <= 5; ++chapter) {
    const auto type = static_cast<TycoonGameType>(chapter);
    SCOPED_TRACE(chapter);
    TycoonUpgradeUI* screen = OpenScreen(type);
    ASSERT_NE(screen, nullptr);
    if (!first) first = screen;
    EXPECT_EQ(screen, first) << "closing hides the screen for the next opening";
    EXPECT_TRUE(screen->IsOpen);
    EXPECT_TRUE(screen->Go_MainItem->activeSelf());
    // Two orders are collected, the screen's own row array and the scroll list's items. Both must
    // match the chapter's type table, since code that indexes the array and a player looking at
    // the list have to mean the same row.
    std::vector<O> rows, inList;
    for (auto& row : screen->MyUpgradeItems) rows.push_back(row->MyType);
    for (int i = 0; i < screen->ScList->Count(); ++i)
      inList.push_back(screen->ScList->GetItem(i)->GetComponent<Row>()->MyType);
    EXPECT_EQ(rows, screen->MyUpgradeFullInformations[static_cast<std::size_t>(chapter)].types);
    EXPECT_EQ(inList, rows);
    EXPECT_EQ(static_cast<int>(rows.size()), TycoonCV::GetTycoonObjectCount(type));
    for (O station : rows) EXPECT_EQ(TycoonCV::GetGameType(station), type);
    if (type == TycoonGameType::CookGame) {
      // The first-upgrade tutorial points at the second and third rows.
      EXPECT_EQ(rows[1], O::COOK_meatCreator);
      EXPECT_EQ(rows[2], O::COOK_meat_bowl_place);
    }
    EXPECT_EQ(engine::CountObjectsOfType<Row>(), rows.size()) << "the earlier chapter's rows are gone";
    screen->Exit();
    game().Step();
    EXPECT_FALSE(screen->IsOpen);
    EXPECT_FALSE(screen->Go_MainItem->activeSelf());
  }
  EXPECT_EQ(closed, 6);
}

TEST(TycoonUpgradeScreenLayout, TheListShowsWholeRowsInsideTheScreensMargins) {
  // Rows are 300 wide with 10 between them; 20 is kept free at each edge.
  struct Case {
    float screen, list;
  };
  // The width is that of the whole rows that fit after taking 40 off for the edges. At 1280 there
  // is 1240 left, and four rows take 4 * 300 + 3 * 10 = 1230. At 960 the 920 left is exactly three
  // rows, while 950 leaves 910 and drops to two. A 100-wide screen still gets one full row.
  for (const Case c : {Case{1280, 1230}, Case{1024, 920}, Case{960, 920}, Case{950, 610}, Case{400, 300}, Case{100, 300}}) {
    SCOPED_TRACE(c.screen);
    EXPECT_FLOAT_EQ(TycoonUpgradeUI::ViewableWidth(c.screen), c.list);
  }
}

TEST_F(TycoonUpgradeScreen, TheFirstRowsStandSideBySideInsideTheScreen) {
  Cook(3, 0);
  // Opened in tutorial mode because the list then stays at its start. Otherwise it could scroll to
  // a recommended row and move the four rows measured here.
  TycoonUpgradeUI* screen = OpenScreen(TycoonGameType::CookGame, true, true);
  ASSERT_NE(screen, nullptr);
  ASSERT_GT(screen->ScList->Count(), 4);
  const float half = engine::Screen::width / 2.0f;
  // Starting at the left screen edge, -640, lets one check serve all four rows: the first must
  // begin 20 to the right of it, and the others 10 to the right of the row before. The 0.01
  // absorbs float rounding.
  float previousRight = -half;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const float x = screen->ScList->GetItem(i)->transform()->position().x;
    const float left = x - TycoonUpgradeItemOfGameType::RowWidth / 2, right = x + TycoonUpgradeItemOfGameType::RowWidth / 2;
    EXPECT_GE(left, previousRight + (i ? 10.0f : 20.0f) - 0.01f) << "no overlap, and clear of the left edge";
    EXPECT_LE(right, half - 20 + 0.01f) << "clear of the right edge";
    previousRight = right;
  }
  EXPECT_FLOAT_EQ(screen->ScList->viewableWidth(), 1230);
}

// The second request differs from the first in chapter, callback and both flags, so anything it
// managed to change would be seen. The single back entry and the fixture's own count of 1 show
// that the first opening's registration and callback stay in force.
TEST_F(TycoonUpgradeScreen, ASecondOpeningWhileOpenChangesNothing) {
  Cook(3, 0);
  TycoonUpgradeUI* screen = OpenScreen(TycoonGameType::CookGame);
  Row* row = screen->MyUpgradeItems[0].get();
  PopupAdministrator::CreateTycoonUpgradeUI({0, 0, -1030}, TycoonGameType::FixGame, [] {}, false, true);
  game().Step();
  EXPECT_EQ(screen->GameType, TycoonGameType::CookGame);
  EXPECT_FALSE(screen->IsTutoOpenFlag);
  EXPECT_EQ(screen->MyUpgradeItems[0].get(), row);
  EXPECT_EQ(back->Count(), 1);
  screen->Exit();
  screen->Exit();
  EXPECT_EQ(back->Count(), 0);
  EXPECT_EQ(closed, 1) << "a closed screen ignores a second close";
}

TEST_F(TycoonUpgradeScreen, RowStatesByStationLevelAndStage) {
  struct Case {
    O station;
    int level;
    int stage;
    // The blocker covers a station that isn't open at all. The later blocked flag is for an open
    // station whose next level waits for a later stage: it keeps its buy button, but in a locked
    // look.
    bool blocker;
    std::vector<int> stars;
    std::string values0, values1;
    bool red;
    bool buy, blocked, max;
    std::string price, description;
  };
  // Levels count from 0, so a row lights level + 1 stars and level 4 is the top of a five-level
  // station. Stage values are 0-based while the table's are 1-based: index 5 is stage 6, which is
  // past the 4 that COOK_meatCreator's level 1 needs but short of the 66 for level 2.
  const std::vector<Case> cases = {
      // Five levels, gold per delivery.
      {O::COOK_meat, 0, 5, false, {1, 0, 0, 0, 0}, "10>12", "-", false, true, false, false, "100", "Every order made with it pays more gold."},
      {O::COOK_meat, 4, 20, false, {1, 1, 1, 1, 1}, "18>18", "-", true, false, false, true, "", "Every order made with it pays more gold."},
      // Three levels: the middle three stars, time and amount.
      {O::COOK_meatCreator, 0, 5, false, {-1, 1, 0, 0, -1}, "5>4", "2>3", false, true, false, false, "50", "Makes it faster and holds more at once."},
      {O::COOK_meatCreator, 1, 5, false, {-1, 1, 1, 0, -1}, "4>3", "3>4", false, true, true, false, "", "Makes it faster and holds more at once."},
      {O::COOK_meatCreator, 2, 70, false, {-1, 1, 1, 1, -1}, "3>3", "4>4", true, false, false, true, "", "Makes it faster and holds more at once."},
      {O::COOK_meat_bowl_place, 0, 5, false, {-1, 1, 0, 0, -1}, "3>4", "-", false, true, false, false, "40", "Holds more at once."},
      // Not open before stage index 14.
      {O::COOK_oven, 0, 5, true, {}, "", "", false, false, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(TycoonObjectTypeName(c.station)) + " level " + std::to_string(c.level));
    // The player has no gold, yet the buy button is still expected with its price. A row's state
    // comes from level and stage, and gold matters only when the button is pressed.
    Cook(c.stage, 0, {{c.station, c.level}});
    TycoonUpgradeUI* screen = OpenScreen();
    Row* row = RowOf(screen, c.station);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row->Text_Title), TycoonUpgradeItemOfGameType::GetTitle(c.station));
    EXPECT_NE(Text(row->Text_Title).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(row->Go_Blocker->activeSelf(), c.blocker);
    // Only the row's own picture shows.
    int pictures = 0;
    // Each row carries a list of station pictures and must show exactly one. The count catches a
    // second picture left on, and the check after it catches the wrong one being on.
    for (const auto& item : row->Items) pictures += item.sprite->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(pictures, 1);
    const auto& own = *std::find_if(row->Items.begin(), row->Items.end(), [&](const auto& i) { return i.type == c.station; });
    EXPECT_TRUE(own.sprite->gameObject()->activeSelf());
    if (c.blocker) {
      EXPECT_EQ(Text(row->Text_BlockOutMessage), "Unlocks at stage 15");
      EXPECT_EQ(Text(row->Text_Description), "");
      EXPECT_EQ(own.sprite->GetColor(), Row::LockedTint);
      EXPECT_EQ(own.sprite->currentAnimation(), 0);
      EXPECT_FALSE(row->Go_StarParent->activeSelf());
      EXPECT_FALSE(row->Go_ItemInfoParent->activeSelf());
      EXPECT_FALSE(row->BuyBtn->gameObject()->activeSelf());
      EXPECT_FALSE(row->Go_MaxLevelBtn->activeSelf());
    } else {
      EXPECT_EQ(Text(row->Text_BlockOutMessage), "");
      EXPECT_EQ(own.sprite->GetColor(), engine::Color::White());
      EXPECT_EQ(own.sprite->currentAnimation(), TycoonCV::UpgradeItemSpriteIndex(c.station));
      EXPECT_EQ(Stars(row), c.stars);
      EXPECT_EQ(Values(row->information[0]), c.values0);
      EXPECT_EQ(Values(row->information[1]), c.values1);
      EXPECT_EQ(Red(row->information[0].Text_NextLevelOfValue), c.red);
      EXPECT_EQ(Text(row->Text_Description), c.description);
      EXPECT_EQ(row->BuyBtn->gameObject()->activeSelf(), c.buy);
      EXPECT_EQ(row->Go_MaxLevelBtn->activeSelf(), c.max);
      if (c.buy) {
        EXPECT_EQ(row->IsBlockUpgrade, c.blocked);
        EXPECT_EQ(row->Go_BlockUpgradeMsg->activeSelf(), c.blocked);
        EXPECT_EQ(row->Go_ValidUpgradeMsg->activeSelf(), !c.blocked);
        EXPECT_EQ(row->Ps_BtnBack->material().GetFloat("_EffectAmount"), c.blocked ? 1.0f : 0.0f);
        // A blocked button fires on press because its bubble has to appear while the finger is
        // still down. A normal one fires on release, when the tap is complete.
        EXPECT_EQ(row->BuyBtn->fireOn(), c.blocked ? engine::ui::ButtonFire::OnPress : engine::ui::ButtonFire::OnRelease);
        if (!c.blocked) {
          EXPECT_EQ(Text(row->Text_BtnPrice), c.price);
        }
      }
    }
    // The screen has to be closed before the next case, since an opening while it is already open
    // is ignored and the new player's levels would never reach the rows.
    screen->Exit();
    game().Step();
  }
}

TEST_F(TycoonUpgradeScreen, PicturesFollowTheLevelExceptTheChickensWhichFollowsTheStagesGarnishes) {
  // The player stays at stage index 230 while the entered stage varies, which separates the two.
  // The chicken's saved level is 1 throughout, so a picture that changes between passes can only
  // be following the entered stage.
  for (int entered : {160, 175, 230}) {
    SCOPED_TRACE(entered);
    User& user = Cook(230, 0);
    user.TycoonUpgradeInfo = {{TycoonGameType::GardenPartyGame, O::GARDENPARTY_chicken, 1},
                              {TycoonGameType::GardenPartyGame, O::GARDENPARTY_chickenDish, 3},
                              {TycoonGameType::GardenPartyGame, O::GARDENPARTY_shrimpCreator, 2}};
    // Set after Cook, which has just put 230 here, and before opening, because the rows take their
    // pictures as the screen opens.
    StaticSetting::EnteredStageIndex = entered;
    TycoonUpgradeUI* screen = OpenScreen(TycoonGameType::GardenPartyGame);
    auto look = [&](O station) {
      Row* row = RowOf(screen, station);
      for (const auto& item : row->Items)
        if (item.type == station) return item.sprite->currentAnimation();
      return -1;
    };
    EXPECT_EQ(look(O::GARDENPARTY_chicken), TycoonCV::GetChickenGarnishLevel(entered));
    // The last chapters draw a picture for every level.
    EXPECT_EQ(look(O::GARDENPARTY_chickenDish), 3);
    EXPECT_EQ(look(O::GARDENPARTY_shrimpCreator), 2);
    screen->Exit();
    game().Step();
  }
  EXPECT_NE(TycoonCV::GetChickenGarnishLevel(160), TycoonCV::GetChickenGarnishLevel(230)) << "the cases differ";
}

TEST_F(TycoonUpgradeScreen, TheGoldIconSitsBesideThePriceButNeverLeftOfSeventy) {
  Cook(5, 0);
  TycoonUpgradeUI* screen = OpenScreen();
  Row* row = RowOf(screen, O::COOK_meat);
  const float textX = row->Text_BtnPrice->transform()->localPosition().x;
  const float y = row->Tf_PriceIcon->localPosition().y;
  // The price text is centred on its position, so half its width to the left is its left edge, and
  // the icon stands 10 further out. A longer price pushes the icon left until it reaches -70.
  EXPECT_FLOAT_EQ(row->Tf_PriceIcon->localPosition().x, textX - row->Text_BtnPrice->preferredWidth() / 2 - 10);
  // A price far wider than the button.
  screen->Exit();
  // The table is swapped while the screen is closed, and the next opening reads the new price. The
  // row is then looked up again instead of reusing the earlier pointer, which may belong to a row
  // the reopening replaced.
  kit.Table("Price", "COOK_meat,1234567890,0,0,0,0");
  screen = OpenScreen();
  row = RowOf(screen, O::COOK_meat);
  EXPECT_EQ(Text(row->Text_BtnPrice), "1,234,567,890");
  EXPECT_EQ(row->Tf_PriceIcon->localPosition().x, -70);
  EXPECT_EQ(row->Tf_PriceIcon->localPosition().y, y);
}

TEST_F(TycoonUpgradeScreen, ABlockedLevelShowsItsStageWhileTheFingerStaysDown) {
  // With 1000 gold and a price of 90, money can't be what stops this buy. Level 2 opens at stage
  // 66 and the player is at stage 6, so only the level lock is left.
  Cook(5, 1000, {{O::COOK_meatCreator, 1}});
  TycoonUpgradeUI* screen = OpenScreen();
  Row* row = RowOf(screen, O::COOK_meatCreator);
  ASSERT_TRUE(row->IsBlockUpgrade);
  engine::Transform* bubble = row->Go_BlockUpgradeInfo->transform();
  EXPECT_EQ(bubble->localScale().x, 0);
  const engine::Vec2 at = ScreenPoint(row->BuyBtn->transform()->position());
  engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
  game().Step();
  EXPECT_EQ(Text(row->Text_BlockUpgradeInfo), "Opens from stage 66");
  for (int frame = 0; frame < 30; ++frame) {
    // A held finger has to be injected again on every frame. The thirty frames give the bubble
    // time to unfold fully and prove it doesn't fold away by itself while the touch lasts.
    engine::Input::InjectTouch(0, at, engine::TouchPhase::Stationary);
    game().Step();
  }
  EXPECT_FLOAT_EQ(bubble->localScale().x, 1) << "held open by the finger";
  // The finger lifts: the bubble folds away, and nothing was bought.
  engine::Input::InjectTouch(0, at, engine::TouchPhase::Ended);
  game().RunFor(0.3);
  EXPECT_EQ(bubble->localScale().x, 0);
  EXPECT_EQ(UserManager::user->upgradeCurrency, 1000);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(O::COOK_meatCreator, false), 1);
}

TEST_F(TycoonUpgradeScreen, ABuySpendsSavesAndMovesTheRowOn) {
  Cook(5, 150, {{O::COOK_meat, 0}});
  TycoonUpgradeUI* screen = OpenScreen();
  Row* row = RowOf(screen, O::COOK_meat);
  // Both recorders are emptied after the screen has opened, so the sound count and the analytics
  // line can come only from the purchase.
  test::ClearAnalytics();
  engine::AudioSystem::Recorder().Clear();
  ASSERT_TRUE(game().PressButton("TycoonUpgradeUI/Go_MainItem/Go_ListParent/ScList/Content/TycoonUpgradeItem1/BuyBtn"));
  game().Step();
  // 150 gold less the level 0 price of 100 leaves 50. The row then has two lit stars and shows
  // 200, the price of the next step.
  EXPECT_EQ(UserManager::user->upgradeCurrency, 50);
  EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/upgrade_item"), 1u);
  const auto lines = test::AnalyticsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Resource sink gold 100 upgrade COOK_meat"), lines.end());
  EXPECT_EQ(row->Sk_Effect->state().GetCurrent(0)->animationName(), "effect");
  EXPECT_TRUE(row->Sk_Effect->DrawVisible());
  game().RunFor(1);
  EXPECT_FALSE(row->Sk_Effect->DrawVisible()) << "the effect shows for its one play";
  EXPECT_EQ(Stars(row), (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(Text(row->Text_BtnPrice), "200");
  // Saved: the reloaded profile has the level and the gold.
  UserManager::Load();
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(O::COOK_meat, false), 1);
  EXPECT_EQ(UserManager::user->upgradeCurrency, 50);
}

// A buy called by name (a tutorial step, a handler) on a row without its buy button pays nothing.
TEST_F(TycoonUpgradeScreen, ABuyOnARowWithoutItsButtonTakesNoGold) {
  // The two stations lack the button for different reasons: COOK_meatCreator is at its top level
  // and COOK_oven isn't open at this stage. With 500 gold either would be affordable, so the
  // refusal has to come from the row's state.
  Cook(5, 500, {{O::COOK_meatCreator, 2}, {O::COOK_oven, 0}});
  TycoonUpgradeUI* screen = OpenScreen();
  for (const O type : {O::COOK_oven, O::COOK_meatCreator}) {
    SCOPED_TRACE(std::string(TycoonObjectTypeName(type)));
    Row* row = RowOf(screen, type);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->BuyBtn->gameObject()->activeSelf());
    EXPECT_TRUE(game().Press(row, "NormalBuy"));
    // Half a second leaves room for a delayed purchase or a confirmation popup to show itself
    // before the checks.
    game().RunFor(0.5);
    EXPECT_EQ(UserManager::user->upgradeCurrency, 500);
    EXPECT_EQ(engine::FindObjectOfType<Popup_Message>(), nullptr) << "no confirmation asked";
  }
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(O::COOK_meatCreator, false), 2);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(O::COOK_oven, false), 0);
}

TEST_F(TycoonUpgradeScreen, GoldOneShortOpensTheShortfallPopupWhosePurchaseRaisesTheRow) {
  // The price is 100, so 99 is the largest amount that still falls short. An off-by-one in the
  // comparison would buy here instead of opening the popup.
  Cook(5, 99, {{O::COOK_meat, 0}});
  UserManager::user->cashCurrency = 100;
  TycoonUpgradeUI* screen = OpenScreen();
  Row* row = RowOf(screen, O::COOK_meat);
  row->NormalBuy();
  game().Step();
  auto* popup = engine::FindObjectOfType<Popup_UpgradeCash>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform()->position().z, row->transform()->position().z - 100);
  EXPECT_EQ(popup->MyType, O::COOK_meat);
  EXPECT_EQ(UserManager::user->upgradeCurrency, 99) << "nothing spent yet";
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(O::COOK_meat, false), 0);
  // Buying through the popup uses up the 99 gold, with cash covering the missing part, and raises
  // the same station by one level. The row behind the popup must refresh too, which the stars
  // confirm.
  popup->SpecialBuy();
  game().Step();
  EXPECT_EQ(UserManager::user->upgradeCurrency, 0);
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(O::COOK_meat, false), 1);
  EXPECT_EQ(Stars(row), (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST_F(TycoonUpgradeScreen, TheRecommendedRowGetsItsBadgeAndTheListScrollsToItExceptInTheTutorial) {
  // Stage index 5 expects the meat plate stand at level 1.
  for (int stage = 0; stage <= 5; ++stage) {
    std::string digits(15, '0');
    if (stage == 5) digits[12] = '1';
    // Everything up to and including the plus sign is kept and the rest is replaced by the fifteen
    // digits. The generated text must contain a plus: without one, npos + 1 wraps to 0 and only
    // the digits would be written.
    const std::string text = test::TycoonSessionKit::StageText(stage, 0, Stage());
    kit.StageFileText(stage, 0, text.substr(0, text.find('+') + 1) + digits);
  }
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial);
    // Run again in the second pass because the first one bought the station up to level 1. Back at
    // level 0 it is one short of what the stage expects, so the badge returns.
    Cook(5, 1000, {{O::COOK_meat_bowl_place, 0}, {O::COOK_meat, 0}});
    TycoonUpgradeUI* screen = OpenScreen(TycoonGameType::CookGame, true, tutorial);
    Row* row = RowOf(screen, O::COOK_meat_bowl_place);
    EXPECT_TRUE(row->Go_Warnning->activeSelf());
    EXPECT_FALSE(row->Go_Recommand->activeSelf());
    EXPECT_FALSE(RowOf(screen, O::COOK_meat)->Go_Warnning->activeSelf());
    game().RunFor(0.3);
    // The station is the third row, so two rows of 300 and their gaps of 10 lie before it, which
    // puts its start at 620.
    const float rowStart = 2 * (300 + 10);
    EXPECT_FLOAT_EQ(screen->ScList->scrollOffset(), tutorial ? 0 : rowStart);
    // Bought: the row clears its badge and nothing else is short.
    row->NormalBuy();
    game().Step();
    EXPECT_FALSE(row->Go_Warnning->activeSelf());
    screen->Exit();
    game().Step();
    // The same screen object serves the next pass and would keep its offset. Sent back to 0, the
    // list makes the tutorial pass's expected 0 mean that opening did not scroll it.
    screen->ScList->ScrollListTo(0);
  }
}

TEST_F(TycoonUpgradeScreen, ExitGivesTheBarBackSilencesAChapterSceneAndNamesWhereItOpened) {
  Cook(5, 0);
  // The bar starts with a different pair from the one the upgrade screen shows, so the check after
  // closing proves that the earlier pair is restored and not merely that something is shown.
  bar->Open({CurrencyType::GamePlay, CurrencyType::Cash}, false);
  StaticSetting::IsBGM = true;
  music->Play("Sounds/BGM/bgm_chapter01", 1, 1);
  for (bool fromStart : {true, false}) {
    SCOPED_TRACE(fromStart);
    // Cleared on every pass because the whole list of lines is compared. Exactly two events are
    // allowed, in this order: the upgrade view, then the view of the place it was opened from.
    test::ClearAnalytics();
    TycoonUpgradeUI* screen = OpenScreen(TycoonGameType::CookGame, fromStart);
    EXPECT_EQ(bar->ShownTypes(), (std::vector<CurrencyType>{CurrencyType::Upgrade, CurrencyType::Cash}));
    game().RunFor(1);
    EXPECT_EQ(music->As_BGM->clip()->path, "Sounds/BGM/bgm_upgrade");
    EXPECT_TRUE(music->As_BGM->isPlaying());
    EXPECT_EQ(back->Count(), 1);
    screen->Exit();
    game().RunFor(1);
    EXPECT_EQ(bar->ShownTypes(), (std::vector<CurrencyType>{CurrencyType::GamePlay, CurrencyType::Cash}));
    EXPECT_EQ(back->Count(), 0);
    EXPECT_FALSE(music->As_BGM->isPlaying()) << "outside the house the music ends";
    EXPECT_EQ(test::AnalyticsLines(),
              (std::vector<std::string>{"LogEvent screenview_upgrade",
                                        fromStart ? "LogEvent screenview_startpopup" : "LogEvent screenview_result_fail"}));
  }
}

TEST_F(TycoonUpgradeScreen, InTheHouseExitGoesBackToTheLobbyMusic) {
  Cook(5, 0);
  // A bare house scene: only the music player.
  engine::SceneManager::Register(app::kHouseScene, "House", [] {
    engine::GameObject::Create("BGMManager")->AddComponent<BGMManager>();
  });
  engine::SceneManager::LoadScene(app::kHouseScene);
  game().Step();
  ASSERT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), app::kHouseScene);
  StaticSetting::IsBGM = true;
  TycoonUpgradeUI* screen = OpenScreen();
  game().RunFor(1);
  EXPECT_EQ(BGMManager::Instance()->As_BGM->clip()->path, "Sounds/BGM/bgm_upgrade");
  screen->Exit();
  game().RunFor(1);
  EXPECT_EQ(BGMManager::Instance()->As_BGM->clip()->path, "Sounds/BGM/bgm_lobby01");
  EXPECT_TRUE(BGMManager::Instance()->As_BGM->isPlaying());
}

TEST_F(TycoonUpgradeScreen, TapsMeantForTheStartScreenBeneathAreTakenByTheScreen) {
  Cook(5, 0);
  StageFiles(5, Stage());
  TycoonGameStart* start = Open(5);
  ASSERT_NE(start, nullptr);
  // The upgrade screen is opened by the start screen itself, so both are present and the tap below
  // has two possible receivers.
  start->GameUpgrade();
  game().Step();
  auto* close = start->transform()->Find("Go_StartObjects/Btn_Close");
  ASSERT_NE(close, nullptr);
  const engine::Vec2 at = ScreenPoint(close->position());
  // Press and release come on separate frames to make a complete tap, since a normal button fires
  // on release.
  engine::Input::InjectTouch(0, at, engine::TouchPhase::Began);
  game().Step();
  engine::Input::InjectTouch(0, at, engine::TouchPhase::Ended);
  game().RunFor(0.5);
  EXPECT_NE(engine::FindObjectOfType<TycoonGameStart>(), nullptr) << "the start screen's close button was not reached";
  // The press count is checked as well as the start screen's survival, because a button that was
  // reached might only have begun a slow closing.
  EXPECT_EQ(close->gameObject()->GetComponent<engine::ui::Button>()->pressCount(), 0);
}

TEST_F(TycoonUpgradeScreen, TheListTakesDragsAsWideAsTheScreenAtItsScaleAndShowsTheWholeRowsThatFit) {
  struct Case {
    int width, height;
    float listWidth;
  };
  // Below 1.4 the width scale, from 1.4 on the height scale.
  const std::vector<Case> cases = {{1280, 720, 1280}, {1008, 720, 1008}, {960, 720, 1280}, {2400, 1080, 1600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ::Screen::width = c.width;
    ::Screen::height = c.height;
    // The screen size must be set before this line, because the widths are read straight after it
    // with no frame in between. A fresh instance is made per case, and the global size returns to
    // 1280 by 720 at the end for later tests.
    auto* screen = engine::Resources::Instantiate<TycoonUpgradeUI>(TycoonUpgradeUI::TemplatePath);
    EXPECT_FLOAT_EQ(screen->ScList->viewableWidth(), TycoonUpgradeUI::ViewableWidth(c.listWidth));
    EXPECT_FLOAT_EQ(screen->ScList->controlArea().x, c.listWidth);
    engine::Destroy(screen->gameObject());
    game().Step();
  }
  ::Screen::width = 1280;
  ::Screen::height = 720;
}

TEST_F(TycoonUpgradeScreen, ScreenPartsFitByHeightOnWideScreensAndByWidthOtherwise) {
  struct Case {
    int width, height;
    float tycoonScale, tycoonY, upgradeScale, upgradeY;
  };
  // ResolutionScale_ForTycoon turns to the height scale above 1.7, ResolutionScale_ForUpgrade above 1.4;
  // the height scale raises the part by CorrectionY (90) at that scale.
  const std::vector<Case> cases = {
      {1280, 720, 1, 110, 1, 110},       // 1.78: both by the height
      {1200, 720, 1200.0f / 1280, 20, 1, 110},  // 1.67
      {1008, 720, 1008.0f / 1280, 20, 1008.0f / 1280, 20},  // exactly 1.4
      {2160, 1080, 1.5f, 155, 1.5f, 155},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ::Screen::width = c.width;
    ::Screen::height = c.height;
    auto* tycoon = engine::GameObject::Create("Tycoon");
    tycoon->transform()->SetLocalPosition({0, 20, 0});
    // Uneven starting scales show how the fit is applied: x and y are multiplied by it, and z is
    // set to 1 whatever it was.
    tycoon->transform()->SetLocalScale({2, 1, 3});
    // Added after the position and scale are in place, because the component adjusts the values it
    // finds and the checks follow without a frame in between.
    tycoon->AddComponent<ResolutionScale_ForTycoon>();
    auto* upgrade = engine::GameObject::Create("Upgrade");
    upgrade->transform()->SetLocalPosition({0, 20, 0});
    upgrade->AddComponent<ResolutionScale_ForUpgrade>();
    EXPECT_EQ(tycoon->transform()->localScale(), engine::Vec3(2 * c.tycoonScale, c.tycoonScale, 1));
    EXPECT_FLOAT_EQ(tycoon->transform()->localPosition().y, c.tycoonY);
    EXPECT_EQ(upgrade->transform()->localScale(), engine::Vec3(c.upgradeScale, c.upgradeScale, 1));
    EXPECT_FLOAT_EQ(upgrade->transform()->localPosition().y, c.upgradeY);
  }
  ::Screen::width = 1280;
  ::Screen::height = 720;
}

TEST_F(TycoonUpgradeScreen, TheFirstUpgradeTutorialBuysRowsTwoAndThreeThroughTheOverlayOnce) {
  // The overlay has to exist before the start screen opens, as it is what plays the tutorial
  // there. The three stations are at level 0, which the tutorial requires, and 200 gold covers
  // both purchases: 50 leaves 150, then 40 leaves 110.
  auto* overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
  Cook(3, 200, {{O::COOK_meat, 0}, {O::COOK_meatCreator, 0}, {O::COOK_meat_bowl_place, 0}});
  StageFiles(3, Stage());
  Open(3);
  game().RunFor(1.5);
  ASSERT_TRUE(overlay->DoingTutorial);
  ASSERT_EQ(overlay->CurrentPlayedIndex, 3);
  // The start screen's upgrade button opens the screen in tutorial mode.
  overlay->Btn_Big->ButtonAction();
  game().RunFor(1.5);
  auto* screen = engine::FindObjectOfType<TycoonUpgradeUI>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsOpen);
  EXPECT_TRUE(screen->IsTutoOpenFlag);
  const struct {
    int point;
    O station;
    int goldAfter;
  } steps[] = {{1, O::COOK_meatCreator, 150}, {2, O::COOK_meat_bowl_place, 110}};
  // The step number doubles as the index into the screen's rows and as the argument of TargetPos,
  // so reordering the chapter's table would send the pointer to another station.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.point);
    Row* row = screen->MyUpgradeItems[static_cast<std::size_t>(step.point)].get();
    EXPECT_EQ(row->MyType, step.station);
    // The pointer stands on that row's buy button.
    const engine::Vec3 buy = row->BuyBtn->transform()->position();
    EXPECT_EQ(screen->TargetPos(step.point), buy);
    EXPECT_FLOAT_EQ(overlay->Btn_Big->transform()->position().x, buy.x);
    EXPECT_FLOAT_EQ(overlay->Btn_Big->transform()->position().y, buy.y);
    // The overlay's big button stands in for the row's own, so pressing it must carry out a real
    // purchase. The wait lets the tutorial move on before the next pointer position is read.
    overlay->Btn_Big->ButtonAction();
    game().RunFor(1.5);
    EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(step.station, false), 1);
    EXPECT_EQ(UserManager::user->upgradeCurrency, step.goldAfter);
  }
  // After the two rows the pointer goes to the exit button, and a step past that has no target and
  // gives the origin.
  EXPECT_EQ(screen->TargetPos(3), screen->ExitBtn->position());
  EXPECT_EQ(screen->TargetPos(4), engine::Vec3(0, 0, 0));
  game().RunFor(2);
  EXPECT_TRUE(UserManager::IsClearedTutorial(3));
  EXPECT_EQ(screen->ScList->scrollOffset(), 0) << "the tutorial's list stays put";
  screen->Exit();
  // The old start screen is removed so that the next Open(3) is a fresh start, the moment at which
  // the tutorial would begin.
  if (auto* start = engine::FindObjectOfType<TycoonGameStart>()) engine::Destroy(start->gameObject());
  game().Step();

  // Never again once a station is above level 0, even with the tutorial's record gone.
  UserManager::user->ClearedTutorialList.clear();
  Open(3);
  game().RunFor(1.5);
  // Tests for this tutorial by its index, so a different one playing on the overlay would not fail
  // the check.
  EXPECT_FALSE(overlay->DoingTutorial && overlay->CurrentPlayedIndex == 3);
}

}  // namespace
