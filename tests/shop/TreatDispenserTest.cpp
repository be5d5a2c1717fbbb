// The treat dispenser: the one-second ticker that runs only while the dispenser can fill, and the
// popup's three machine states, storage panel, collect, skip, video and storage purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "platform/AnalyticsManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/Popup_Message.h"
#include "shell/TextMeshProTimer.h"
#include "shell/Utilities.h"
#include "shop/AdvertiseManager.h"
#include "shop/Popup_Store.h"
#include "shop/Popup_TreatDispenser.h"
#include "shop/QuillbitEventManager.h"
#include "shop/TreatDispenserTimer.h"
#include "tests/house/LobbyTest.h"
#include "tests/shop/ShopLobbyFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace {

using shop_test::Persistent;
using shop_test::SetOnline;
// Checks the treat dispenser from two sides: the ticker that charges it and the popup that shows
// it. Both work on the same profile values: level, treats held, treats stored, and the time of the
// last charge. Held and stored together are measured against the level's capacity; below it the
// ticker runs, and at it the ticker stops. Tests write these values first and then start the
// ticker or open the popup, which follows the ticker's reports. Ticks need game time, but the
// seconds left come from the device clock, so a test that wants a charge moves both.
constexpr int kWait = UserCV::TreatDispenserChargeWaitSecond;

// A missing object counts as not shown, so a part absent from the template fails a check instead
// of crashing it.
bool Active(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
bool Active(const engine::Transform* tf) { return tf && tf->gameObject()->activeInHierarchy(); }
// Gives the clip on track 0 with its mode, as in "1 loop", so one comparison covers both; "none"
// means that nothing plays.
std::string Clip(const engine::SkeletonAnimation* sk) {
  const engine::TrackEntry* entry = const_cast<engine::SkeletonAnimation*>(sk)->state().GetCurrent(0);
  return entry ? entry->animationName() + (entry->loop() ? " loop" : " once") : "none";
}
// The whole line must match, amounts and reasons included.
bool Logged(const std::string& wanted) {
  for (const std::string& line : test::AnalyticsLines())
    if (line == wanted) return true;
  return false;
}

// A player the treats are open to (past stage 17), in the lobby's world: the back key, the ticker,
// videos and analytics, online.
class DispenserTest : public LobbyTest {
 protected:
  // The ticker is only created here. Each test starts it with Initialize once its own profile
  // values are in place, because the first tick runs at once.
  DispenserTest() {
    SetOnline(true);
    Localization::Instance()->ChangeLanguage(Language::English);
    Persistent<BackButtonManager>("BackButtonManager");
    Persistent<AdvertiseManager>("AdvertiseManager");
    test::ReadyAnalytics(Persistent<AnalyticsManager>("AnalyticsManager"));
    timer = Persistent<TreatDispenserTimer>("TreatDispenserTimer");
    SetPlayer(18);
    DayAlreadyGreeted();
    Dispenser(0, 0, 0);
  }
  // The connection outlives the fixture, so a test that went offline must not leave it so for the
  // next one.
  ~DispenserTest() override { SetOnline(true); }

  // Level, held, stored, and `waited` seconds into the charge period.
  static void Dispenser(int level, int held, int stored, int waited = 0) {
    User& user = *UserManager::user;
    user.dispenserLevel = level;
    user.item_CureOne_count = held;
    user.dispenserTreatCount = stored;
    user.treatDispenserLastChargingTime = Now().AddSeconds(-waited);
  }
  static engine::DateTime Now() { return BackendManager::DateTimeNow(); }
  static User& Player() { return *UserManager::user; }
  void Deliver() {
    videos.Flush();
    game_.Step();
  }
  // Goes past the lobby, straight to the factory. The z of -900 is what the confirmations at -950
  // are measured from.
  Popup_TreatDispenser* Open() {
    PopupAdministrator::CreateTreatDispenser({0, 0, -900});
    game_.Step();
    return engine::FindObjectOfType<Popup_TreatDispenser>();
  }
  // The confirmation that the jewel spend asks, answered.
  bool Answer(bool yes) {
    auto* question = engine::FindObjectOfType<Popup_Message>();
    if (!question) return false;
    const bool pressed = game_.Press(question, yes ? "Yes" : "No");
    game_.Steps(2);
    return pressed;
  }
  void CloseReveal() {
    for (int i = 0; i < 2; ++i) game_.Touch(640, 360);
    game_.RunFor(1);
  }
  // A missing label gives a text that no test expects, so the comparison fails without following a
  // null pointer.
  static std::string Text(const engine::TextMesh* text) { return text ? text->text() : "<none>"; }

  TreatDispenserTimer* timer = nullptr;
  sdk::ads::RewardedVideoService& videos = sdk::ads::RewardedVideoService::Get();
};

class TreatDispenserRoad : public DispenserTest {
 protected:
  // Null also when the lobby does not open or its dispenser button cannot be pressed.
  Popup_TreatDispenser* OpenFromLobby() {
    if (!Enter()) return nullptr;
    Deliver();
    if (!game_.Press(lobby_, "ShowTreatDispenser")) return nullptr;
    game_.RunFor(0.5);
    return engine::FindObjectOfType<Popup_TreatDispenser>();
  }
};

TEST_F(TreatDispenserRoad, FillsWhileOpenThenCollectsIntoTheStockAndAUsedTreatRestartsTheTicker) {
  timer->Initialize();
  Popup_TreatDispenser* popup = OpenFromLobby();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Active(lobby_->Go_TreatDispenserBtn));
  EXPECT_EQ(Clip(popup->Sk_Treat), "1 loop");
  EXPECT_TRUE(Active(popup->Go_ValidDispenserUI));
  EXPECT_EQ(Text(popup->Text_CureOneCount), "0/5");
  EXPECT_FALSE(Active(popup->Tf_CollectBtn));
  EXPECT_TRUE(Active(popup->Tf_SkipBtn));
  EXPECT_TRUE(Active(popup->Go_ShowAd));
  EXPECT_FALSE(Active(popup->Go_WaitAd));
  // The template's place for the button, kept to prove below that centring really moves it.
  const float collectX = popup->collectBtnOriginalPosX;

  game_.RunFor(2);
  EXPECT_EQ(Text(popup->Text_Timer), Utilities::ConvertToTime(kWait, false, true)) << "the device clock stands";
  // The skip costs five jewels for each 300 s, so thirty steps cover the whole period.
  EXPECT_EQ(Text(popup->Text_SkipPrice), "150");

  // The server clock passes a whole period: the next tick charges, the ticker finds it full.
  // (The finish comes at the tick after the charging one.)
  engine::DeviceClock::Advance(kWait + 1);
  // Room for two ticks: the first charges the five treats, the second finds the dispenser full and
  // stops the ticker.
  game_.RunFor(2.1);
  EXPECT_EQ(Player().dispenserTreatCount, 5);
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_EQ(Clip(popup->Sk_Treat), "0 once");
  EXPECT_TRUE(Active(popup->Go_JustCollectUI));
  EXPECT_FALSE(Active(popup->Go_ValidDispenserUI));
  EXPECT_TRUE(Active(popup->Tf_CollectBtn));
  // With no skip or video beside it, the collect button stands in the middle.
  EXPECT_FLOAT_EQ(popup->Tf_CollectBtn->localPosition().x, 0);
  EXPECT_NE(collectX, 0);
  EXPECT_EQ(Text(popup->Text_TreatCount), "Collect 5");
  EXPECT_FALSE(Active(popup->Tf_SkipBtn));
  EXPECT_FALSE(Active(popup->Go_ShowAd));

  // Moved back 100 s so that the charge time can equal now only if collecting sets it.
  Player().treatDispenserLastChargingTime = Now().AddSeconds(-100);
  ASSERT_TRUE(game_.PressButton("Popup_TreatDispenser/Machine/Tf_CollectBtn"));
  EXPECT_EQ(Player().item_CureOne_count, 5);
  EXPECT_EQ(Player().dispenserTreatCount, 0);
  // Five held fill the capacity of five, so collecting has made no room and no charge may carry on
  // from the old time.
  EXPECT_EQ(Player().treatDispenserLastChargingTime, Now()) << "the stock alone is full: a new period";
  EXPECT_EQ(Clip(popup->Sk_Treat), "2 once");
  EXPECT_TRUE(Active(popup->Go_MaxDispenserUI));
  EXPECT_EQ(Text(popup->Text_MaxDispenserCount), "5/5");
  EXPECT_FALSE(Active(popup->Tf_CollectBtn));
  ASSERT_NE(engine::FindObjectOfType<Effect_GetReward>(), nullptr);
  EXPECT_FALSE(engine::FindObjectOfType<Effect_GetReward>()->IsUselastFlyingEffect);
  CloseReveal();

  // A treat spent in a stage: below the capacity again, the ticker runs from a new period.
  engine::DeviceClock::Advance(50);
  // Five held become four under a capacity of five, which is what starts the ticker again.
  UserManager::UseTycoonItem(TycoonItemType::CureOne);
  EXPECT_EQ(Player().treatDispenserLastChargingTime, Now());
  EXPECT_TRUE(timer->IsRunning());

  ASSERT_TRUE(game_.Press(popup, "Exit"));
  game_.Steps(2);
  EXPECT_EQ(engine::FindObjectOfType<Popup_TreatDispenser>(), nullptr);
  // A listener left behind would have the ticker call a popup that is gone.
  EXPECT_EQ(timer->OnUpdateTreatDispenser.Count(), 0u) << "the popup left the ticker";
  EXPECT_EQ(timer->OnFinishTreatDispenser.Count(), 0u);
}

TEST_F(TreatDispenserRoad, AVideoGivesOneTreatAndTheButtonWaitsAnHour) {
  timer->Initialize();
  // Level 1 holds eight treats, so one more on top of the two held reads "3/8".
  Dispenser(1, 2, 0);
  Popup_TreatDispenser* popup = OpenFromLobby();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(game_.PressButton("Popup_TreatDispenser/Machine/Go_ShowAd"));
  // The service is flushed at each check until the treat arrives, with five seconds as the limit.
  game_.RunUntil([&] { Deliver(); return Player().item_CureOne_count == 3; }, 5);
  EXPECT_EQ(Player().item_CureOne_count, 3);
  // The end of the hour is stored as a date, which is why the wait goes on while the popup is
  // closed.
  EXPECT_EQ(engine::Prefs::GetString("FreeDispenser"), Now().AddSeconds(3600).ToString("yyyyMMddHHmmss"));
  EXPECT_EQ(Text(popup->Text_CureOneCount), "3/8");
  EXPECT_FALSE(Active(popup->Go_ShowAd));
  EXPECT_TRUE(Active(popup->Go_WaitAd));
  EXPECT_FLOAT_EQ(popup->Ps_WaitAdBack->material().GetFloat("_EffectAmount"), 1.0f);
  EXPECT_TRUE(popup->IsPlayedAdvertiseTimer);
  EXPECT_EQ(Text(popup->AdvertiseTimer->TMPRO), "01:00:00");
  CloseReveal();

  // Opened again half an hour later, the wait goes on from where it is.
  game_.Press(popup, "Exit");
  game_.Steps(2);
  engine::DeviceClock::Advance(1800);
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Active(popup->Go_WaitAd));
  // Of 3,600 s half have passed on the device clock, and under an hour the text drops its hours.
  EXPECT_EQ(Text(popup->AdvertiseTimer->TMPRO), "30:00");
  // One second more than the 1,800 left. The open popup counts this down in game time and swaps
  // the two buttons by itself.
  game_.RunFor(1801, 0.25f);
  EXPECT_TRUE(Active(popup->Go_ShowAd));
  EXPECT_FALSE(Active(popup->Go_WaitAd));
  EXPECT_FALSE(popup->IsPlayedAdvertiseTimer);
}

TEST_F(TreatDispenserRoad, StorageBoughtKeepsTheRunningPeriodUnlessTheDispenserWasFull) {
  struct Case {
    const char* name;
    int held, stored;
    bool restarted;
  };
  // At level 0 the capacity is five: one held leaves room and the period runs, while five stored
  // fill it and the ticker stands.
  const Case cases[] = {{"filling", 1, 0, false}, {"full", 0, 5, true}};
  timer->Initialize();
  ASSERT_TRUE(Enter());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dispenser(0, c.held, c.stored, 4000);
    Player().cashCurrency = 250;
    // Gives the ticker a tick to see the new values, so that in the full case it has stopped
    // before the purchase.
    game_.RunFor(1.1);
    Popup_TreatDispenser* popup = Open();
    ASSERT_NE(popup, nullptr);
    game_.RunFor(0.5);
    test::ClearAnalytics();
    // Read after that tick, so only the purchase can change it.
    const engine::DateTime before = Player().treatDispenserLastChargingTime;
    ASSERT_TRUE(game_.Press(popup, "BuyStorage"));
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(Player().cashCurrency, 50);
    EXPECT_EQ(Player().dispenserLevel, 1);
    // While the dispenser was full its old time stood still, 4,000 s back. Kept, it would count
    // those seconds towards the next charge, so a new period begins; a running period keeps its
    // progress.
    EXPECT_EQ(Player().treatDispenserLastChargingTime, c.restarted ? Now() : before);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_TRUE(Logged("Resource sink jewel 200 upgrade dispenser"));
    // The level is stored from zero and shown from one.
    EXPECT_EQ(Text(popup->Text_StorageLevel), "Lv. 2");
    EXPECT_EQ(Text(popup->Text_CurStorageLevelOfAmount), "8");
    EXPECT_EQ(Text(popup->Text_NextStorageLevelOfAmount), "11");
    EXPECT_EQ(Text(popup->Text_StorageUpgradePrice), "400");
    // Five stored against the new capacity of eight leave room, so the machine fills again.
    EXPECT_EQ(Clip(popup->Sk_Treat), "1 loop") << "room again below the new capacity";
    EXPECT_EQ(Active(popup->Tf_CollectBtn), c.stored > 0);
    // Treats waiting to be collected hide the skip, even while the dispenser is filling.
    EXPECT_EQ(Active(popup->Tf_SkipBtn), c.stored == 0);
    if (c.stored > 0) {
      EXPECT_FLOAT_EQ(popup->Tf_CollectBtn->localPosition().x, popup->collectBtnOriginalPosX);
    }
    game_.Press(popup, "Exit");
    game_.Steps(2);
  }
}

TEST_F(TreatDispenserRoad, SkipPaidRefusedAndShortOfJewels) {
  timer->Initialize();
  auto* events = Persistent<QuillbitEventManager>("QuillbitEventManager");
  ASSERT_TRUE(Enter());
  struct Case {
    const char* name;
    float questDiscount;  // 0: no price event runs
    int cash;
    bool yes;
    int price, cashAfter, storedAfter;
    // Whether the press ends in the jewel store instead of a payment.
    bool store;
  };
  // The 4,500 s left are 15 steps of 300 s, so 75 jewels; a discount of 0.2 makes that 75 * 0.8 =
  // 60. With 70 jewels the full price is out of reach, so nothing is taken and the store opens.
  const Case cases[] = {
      {"paid", 0, 100, true, 75, 25, 5, false},
      {"paid under the quest discount", 0.2f, 100, true, 60, 40, 5, false},
      {"refused", 0, 100, false, 75, 100, 0, false},
      {"too few jewels", 0, 70, true, 75, 70, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager persists over the cases, so the discount of one would still run in the next.
    events->Events.clear();
    if (c.questDiscount > 0)
      events->Events[QuillbitEventType::DiscountQuest] = QuillbitEvent(Now().AddHours(-1), Now().AddHours(1), c.questDiscount);
    Dispenser(0, 0, 0, kWait - 4500);  // 4,500 s left: 15 steps of five jewels
    Player().cashCurrency = c.cash;
    Popup_TreatDispenser* popup = Open();
    ASSERT_NE(popup, nullptr);
    game_.RunFor(0.5);
    EXPECT_EQ(Text(popup->Text_SkipPrice), std::to_string(c.price));
    test::ClearAnalytics();
    const engine::DateTime before = Player().treatDispenserLastChargingTime;
    ASSERT_TRUE(game_.PressButton("Popup_TreatDispenser/Machine/Tf_SkipBtn"));
    auto* question = engine::FindObjectOfType<Popup_Message>();
    ASSERT_NE(question, nullptr);
    // Fifty units in front of the popup at -900.
    EXPECT_FLOAT_EQ(question->transform()->position().z, -950);
    ASSERT_TRUE(Answer(c.yes));
    EXPECT_EQ(Player().cashCurrency, c.cashAfter);
    EXPECT_EQ(Player().dispenserTreatCount, c.storedAfter);
    // A paid skip fills the dispenser and starts a new period; refused or unpaid, the running one
    // keeps its time.
    EXPECT_EQ(Player().treatDispenserLastChargingTime, c.storedAfter > 0 ? Now() : before);
    EXPECT_EQ(Logged(engine::Format("Resource sink jewel {0} skip dispenser", c.price)), c.storedAfter > 0);
    Popup_Store* store = engine::FindObjectOfType<Popup_Store>();
    EXPECT_EQ(store != nullptr, c.store);
    if (store) {
      EXPECT_EQ(store->MyType, StoreType::Cash);
      // The store is told which screen it was opened from.
      EXPECT_EQ(store->ScreenTypeToAnalytics, "screenview_treatdispenser");
      engine::Destroy(store->gameObject());
    }
    if (c.storedAfter > 0) {
      EXPECT_EQ(Clip(popup->Sk_Treat), "0 once");
      EXPECT_EQ(Text(popup->Text_TreatCount), "Collect 5");
    }
    PopupAdministrator::AllKill();
    game_.Steps(2);
  }
}

// The popup straight from the factory, over the profile's values as they stand.
class TreatDispenserTable : public DispenserTest {};

TEST_F(TreatDispenserTable, StatesAndStoragePanelFollowLevelHeldAndStored) {
  struct Case {
    int level, held, stored;
    // Clip 1 loops while the machine fills, clip 0 plays once when stored treats fill it up, and
    // clip 2 when the held stock alone is full.
    const char* clip;
    const char* state;  // the one machine state shown
    bool collect, collectCentred, skip, video;
    const char* count;
    const char* levelText;
    const char* cur;   // StorageUI's current capacity, or MaxStorageUI's capacity at the top
    const char* next;  // "" at the top
    const char* price;
  };
  // In these rows capacity is 5 + 3 * level, and the next level costs 200 * (level + 1): level 3
  // holds 14, then 17 for 800. Held 9 and stored 5 make 14, so that machine is full with treats to
  // collect. Held 17 at level 4 fills it with nothing stored, so no button is left.
  const Case cases[] = {
      {0, 0, 0, "1 loop", "Go_ValidDispenserUI", false, false, true, true, "0/5", "Lv. 1", "5", "8", "200"},
      {0, 2, 2, "1 loop", "Go_ValidDispenserUI", true, false, false, true, "2/5", "Lv. 1", "5", "8", "200"},
      {0, 0, 5, "0 once", "Go_JustCollectUI", true, true, false, false, "0/5", "Lv. 1", "5", "8", "200"},
      {0, 5, 0, "2 once", "Go_MaxDispenserUI", false, false, false, false, "5/5", "Lv. 1", "5", "8", "200"},
      {3, 9, 5, "0 once", "Go_JustCollectUI", true, true, false, false, "9/14", "Lv. 4", "14", "17", "800"},
      {4, 17, 0, "2 once", "Go_MaxDispenserUI", false, false, false, false, "17/17", "Lv. 5", "17", "20", "1,000"},
      {5, 3, 0, "1 loop", "Go_ValidDispenserUI", false, false, true, true, "3/20", "Max", "20", "", ""},
  };
  timer->Initialize();  // as the loading scene leaves it: the popup hears the refill rule through it
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("level {0} held {1} stored {2}", c.level, c.held, c.stored));
    Dispenser(c.level, c.held, c.stored);
    Popup_TreatDispenser* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Clip(popup->Sk_Treat), c.clip);
    // Going through all three by name also proves that the other two states are hidden.
    for (const auto& [name, object] : {std::pair{"Go_ValidDispenserUI", popup->Go_ValidDispenserUI},
                                       std::pair{"Go_JustCollectUI", popup->Go_JustCollectUI},
                                       std::pair{"Go_MaxDispenserUI", popup->Go_MaxDispenserUI}})
      EXPECT_EQ(Active(object), std::string(name) == c.state) << name;
    EXPECT_EQ(Active(popup->Tf_CollectBtn), c.collect);
    if (c.collect) {
      EXPECT_FLOAT_EQ(popup->Tf_CollectBtn->localPosition().x, c.collectCentred ? 0 : popup->collectBtnOriginalPosX);
      EXPECT_EQ(Text(popup->Text_TreatCount), engine::Format("Collect {0}", c.stored));
    }
    EXPECT_EQ(Active(popup->Tf_SkipBtn), c.skip);
    EXPECT_EQ(Active(popup->Go_ShowAd), c.video);
    EXPECT_EQ(Text(popup->Text_CureOneCount), c.count);
    if (std::string(c.state) == "Go_MaxDispenserUI") {
      EXPECT_EQ(Text(popup->Text_MaxDispenserCount), c.count);
    }

    // Markers up to and including the current level are lit, so level 0 already shows one.
    for (int i = 0; i < Popup_TreatDispenser::StorageMarkerCount; ++i)
      EXPECT_EQ(Active(popup->Go_ProgressForStorage[static_cast<std::size_t>(i)]), c.level >= i) << "marker " << i;
    // The level sign is placed from the slot that holds the current marker, not from the marker
    // itself.
    const engine::Vec3 slot =
        popup->Go_ProgressForStorage[static_cast<std::size_t>(c.level)]->transform()->parent()->localPosition();
    const engine::Vec3 pivot = popup->Tf_StorageLevelPivot->localPosition();
    EXPECT_FLOAT_EQ(pivot.x, slot.x + 50);
    EXPECT_FLOAT_EQ(pivot.y, slot.y + 15);
    EXPECT_FLOAT_EQ(pivot.z, slot.z - 2);
    EXPECT_EQ(Text(popup->Text_StorageLevel), c.levelText);
    // The empty next capacity marks the top level, where a single capacity replaces the pair and
    // its price.
    const bool top = std::string(c.next).empty();
    EXPECT_EQ(Active(popup->Go_StorageUI), !top);
    EXPECT_EQ(Active(popup->Go_MaxStorageUI), top);
    if (top) {
      EXPECT_EQ(Text(popup->Text_MaxStorageLevelOfAmount), c.cur);
    } else {
      EXPECT_EQ(Text(popup->Text_CurStorageLevelOfAmount), c.cur);
      EXPECT_EQ(Text(popup->Text_NextStorageLevelOfAmount), c.next);
      EXPECT_EQ(Text(popup->Text_StorageUpgradePrice), c.price);
    }
    PopupAdministrator::AllKill();
    game_.Steps(2);
  }
}

TEST_F(TreatDispenserTable, ATemplateWithoutTheMachineOrTheSkipLogsThemAndWorksOn) {
  timer->Initialize();
  Dispenser(0, 0, 5);
  // Made by hand so that parts can be taken out before Initialize looks for them.
  auto* popup = engine::Resources::Instantiate<Popup_TreatDispenser>(Popup_TreatDispenser::TemplatePath);
  ASSERT_NE(popup, nullptr);
  engine::Destroy(popup->Sk_Treat->gameObject());
  engine::Destroy(popup->Tf_SkipBtn->gameObject());
  // Destroying an object does not clear the popup's own pointer to it, so both fields are set to
  // null as well.
  popup->Sk_Treat = nullptr;
  popup->Tf_SkipBtn = nullptr;
  popup->Initialize();
  game_.Step();
  EXPECT_TRUE(game_.Logged("Popup_TreatDispenser: the template has no Sk_Treat"));
  EXPECT_TRUE(game_.Logged("Popup_TreatDispenser: the template has no Tf_SkipBtn"));
  EXPECT_TRUE(Active(popup->Go_JustCollectUI));
  // Collecting still moves the treats, though there is no machine left to animate.
  game_.Press(popup, "CollectTreats");
  EXPECT_EQ(Player().item_CureOne_count, 5);
  // Called by name, since its button is gone; without the button it must not ask for jewels.
  game_.Press(popup, "SkipTreats");
  EXPECT_EQ(engine::FindObjectOfType<Popup_Message>(), nullptr);
}

TEST_F(TreatDispenserTable, CollectingMoreThanTheRoomWarnsAndYesKeepsOnlyTheRoom) {
  struct Case {
    int level, held, stored;
    const char* key;
    bool yes;
    int heldAfter, storedAfter;
  };
  // At level 0, two held and five stored make seven against five: yes keeps three and drops the
  // other two, no leaves both counts alone. At level 5 the room is 20 - 17 = 3, and the warning
  // has its own text because no larger storage can be bought.
  const Case cases[] = {
      {0, 2, 5, "UI_MaxTreatWarning", true, 5, 0},
      {0, 2, 5, "UI_MaxTreatWarning", false, 2, 5},
      {5, 17, 5, "UI_MaxTreatWarning_Max", true, 20, 0},
      {0, 5, 3, "UI_MaxTreatWarning", true, 5, 0},  // no room at all: nothing more is held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("level {0} held {1} stored {2} yes {3}", c.level, c.held, c.stored, c.yes));
    // The popup opens on an empty dispenser and the counts change behind it. The ticker was not
    // started in this test, so the press is the first to see them.
    Dispenser(c.level, 0, 0);
    Popup_TreatDispenser* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The stock and the dispenser as a skip's full charge leaves them.
    Dispenser(c.level, c.held, c.stored);
    game_.Press(popup, "CollectTreats");
    auto* warning = engine::FindObjectOfType<Popup_Message>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Text_Description->text(), Localization::Get(c.key));
    EXPECT_FLOAT_EQ(warning->transform()->position().z, -950);
    EXPECT_EQ(Player().item_CureOne_count, c.held) << "nothing moves before the answer";
    ASSERT_TRUE(Answer(c.yes));
    EXPECT_EQ(Player().item_CureOne_count, c.heldAfter);
    EXPECT_EQ(Player().dispenserTreatCount, c.storedAfter);
    PopupAdministrator::AllKill();
    game_.Steps(2);
  }
}

TEST_F(TreatDispenserTable, TheTickerStopsWhenFullAndStartTimerStartsItAgain) {
  // Listeners are added before Initialize, because its immediate tick already reports.
  std::vector<int> reports;
  int finishes = 0;
  timer->OnUpdateTreatDispenser.Add([&](int seconds) { reports.push_back(seconds); });
  timer->OnFinishTreatDispenser.Add([&] { ++finishes; });
  // One second over a whole period, so the very first tick charges.
  Dispenser(0, 0, 0, kWait + 1);
  timer->Initialize();
  EXPECT_EQ(Player().dispenserTreatCount, 5) << "the first tick runs at once";
  game_.RunFor(1.1);
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_EQ(finishes, 1);
  // The charging tick reports 0 s; the one that finds the dispenser full sends only the finish.
  EXPECT_EQ(reports, (std::vector<int>{0}));
  game_.RunFor(3);
  EXPECT_EQ(reports.size(), 1u) << "no ticks while full";

  // Full again at once: it announces that and stops.
  timer->StartTimer(false);
  EXPECT_EQ(finishes, 2);
  EXPECT_FALSE(timer->IsRunning());

  // Room again: a restart begins a new period and ticks every second.
  Player().dispenserTreatCount = 2;
  Player().treatDispenserLastChargingTime = Now().AddSeconds(-600);
  timer->StartTimer(true);
  EXPECT_TRUE(timer->IsRunning());
  EXPECT_EQ(Player().treatDispenserLastChargingTime, Now());
  game_.RunFor(2.1);
  // The restart ticks at once and twice more in 2.1 s. Each report is the whole period, as the
  // device clock stands still.
  EXPECT_EQ(reports, (std::vector<int>{0, kWait, kWait, kWait}));

  // A profile loaded from the cloud: the relay follows it.
  UserManager::user.reset();
  UserManager::Load();
  SetPlayer(18);
  Dispenser(1, 0, 0, 100);
  timer->ForcedRefresh();
  EXPECT_TRUE(timer->IsRunning());
  // The 100 s already waited are kept: a forced refresh, unlike StartTimer(true), begins no new
  // period.
  EXPECT_EQ(reports.back(), kWait - 100);
}

TEST_F(TreatDispenserTable, OfflineTheSkipHidesUntilTheNextOnlineReport) {
  Player().cashCurrency = 100;
  Dispenser(0, 0, 0, 3000);
  timer->Initialize();
  Popup_TreatDispenser* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Active(popup->Tf_SkipBtn));
  // Waiting 3,000 s takes ten steps of 300 s off the price: 150 - 50 = 100.
  EXPECT_EQ(Text(popup->Text_SkipPrice), "100");

  SetOnline(false);
  game_.RunFor(1.1);
  EXPECT_FALSE(Active(popup->Tf_SkipBtn)) << "an offline report says 0 s: the skip would cost 1 jewel";
  // The handler is called although its button is hidden, so it must refuse by itself: no question,
  // no jewels taken, no treats given.
  game_.Press(popup, "SkipTreats");
  game_.Steps(2);
  EXPECT_EQ(engine::FindObjectOfType<Popup_Message>(), nullptr);
  EXPECT_EQ(Player().cashCurrency, 100);
  EXPECT_EQ(Player().dispenserTreatCount, 0);

  SetOnline(true);
  // One tick after the connection returns is enough for the button and its price to come back.
  game_.RunFor(1.1);
  EXPECT_TRUE(Active(popup->Tf_SkipBtn));
  EXPECT_EQ(Text(popup->Text_SkipPrice), "100");
}

}  // namespace
