// The lobby's buttons that come and go, their badges, the handlers with the popups they open, the
// live-ops entry, the package offers' guard, the delayed openers and the care bubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendManager.h"
#include "backend/Popup_SelectLoginPlatform.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "house/QuillbitGameManager.h"
#include "pets/PetAI.h"
#include "shell/FadeUpText.h"
#include "shell/Localization.h"
#include "shell/PopupManager.h"
#include "shell/Popup_Message.h"
#include "shell/ResolutionController.h"
#include "shop/LiveOpsData.h"
#include "shop/Popup_SpecialSalePackage.h"
#include "shop/QuillbitEventManager.h"
#include "shop/SpecialBuyBtn.h"
#include "tests/house/LobbyTest.h"

namespace {

using PT = QuillbitPurchaseEventType;

// Puts the lobby into a chosen state of stage, network, sign-in and running offers, then checks
// which buttons show and what their handlers open. A test sets the player up before entering the
// lobby, changes the rest afterwards and calls a refresh so the buttons take it in. Event times
// are set relative to the backend's clock, read through this helper. Handlers are pressed by name
// and followed by a step, and popups are destroyed before the next check where a later search
// could find the old one.
engine::DateTime Now() { return BackendManager::DateTimeNow(); }

// The start lies an hour back, so the event is already under way whatever value above 0 is passed.
QuillbitEvent Running(double hoursLeft = 5) {
  QuillbitEvent event;
  event.StartDate = Now().AddHours(-1);
  event.EndDate = Now().AddHours(hoursLeft);
  return event;
}

// Both ends lie in the past: the event ran for four hours and ended an hour ago.
QuillbitEvent Over() {
  QuillbitEvent event;
  event.StartDate = Now().AddHours(-5);
  event.EndDate = Now().AddHours(-1);
  return event;
}

// Reachability is a static of the application and outlives the test that changes it, so a test
// that goes offline has to come back online.
void SetOnline(bool online) {
  engine::Application::internetReachability =
      online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
}

// One row of the table: the lobby's state first, then what should be seen. The rows fill the
// fields by position, so a new field has to go into all of them at the same place.
struct VisibilityCase {
  const char* name;
  int stageIndex;
  bool online;
  bool signedIn;
  double liveOpsStartHours;  // relative to now; the event lasts a day from there
  bool specialBought;
  // Expected:
  bool offer0;
  bool liveOps;
  // 1 is fully grey and 0 is full colour. It is compared only in rows where the button shows, so
  // its value means nothing in the others.
  float liveOpsGrey;
  bool chat;
  bool socialLogin;
  bool dispenser;
};

class LobbyButtons : public LobbyTest, public ::testing::WithParamInterface<VisibilityCase> {
 protected:
  // Puts the network back even when an assertion ended the test early, so an offline row cannot
  // reach the tests after it.
  ~LobbyButtons() override { SetOnline(true); }
};

TEST_P(LobbyButtons, FollowStageNetworkSignInAndOffers) {
  const VisibilityCase& c = GetParam();
  SetPlayer(c.stageIndex);
  DayAlreadyGreeted();
  UserManager::user->PurchasedToSpecial1 = c.specialBought ? 1 : 0;
  ASSERT_TRUE(Enter());
  BackendManager* backend = BackendManager::FindOrCreate();
  // With -1 the event began an hour ago and has 23 hours left; with 1 it begins in an hour and the
  // button must stay away.
  backend->liveOpsData.emplace(Now().AddHours(c.liveOpsStartHours), Now().AddHours(c.liveOpsStartHours + 24));
  // The end date is stored as text in year-to-second order. Two hours ahead keeps the offer
  // running, so stage, network and purchase decide whether it shows.
  engine::Prefs::SetString("special1_endDate", Now().AddHours(2).ToString("yyyyMMddHHmmss"));
  SetOnline(c.online);
  BackendManager::IsLoggedIn = c.signedIn;
  // The event, network and sign-in were changed after the lobby was entered, so the main UI is set
  // again to make the buttons follow them.
  lobby_->HideMainUI(false, false, false);

  EXPECT_EQ(Shown(lobby_->SpecialButtons[0]->gameObject()), c.offer0);
  if (c.offer0) {
    EXPECT_EQ(lobby_->SpecialButtons[0]->transform()->localPosition().x, 0);
  }
  EXPECT_EQ(Shown(lobby_->Go_LiveOpsBtn), c.liveOps);
  if (c.liveOps) {
    EXPECT_EQ(lobby_->Ps_LiveOpsbtn->material().GetFloat("_EffectAmount"), c.liveOpsGrey);
  }
  EXPECT_EQ(Shown(lobby_->Go_ChatBtn), c.chat);
  EXPECT_EQ(Shown(lobby_->Go_SocialLoginBtn), c.socialLogin);
  EXPECT_EQ(Shown(lobby_->Go_TreatDispenserBtn), c.dispenser);
}

// In these rows chat shows when the player is online and signed in, and the login button when
// online and signed out, so offline hides both. The live-ops button stays while offline, and its
// grey follows the sign-in alone.
INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyButtons,
    ::testing::Values(
        // Offers start at stage index 5; the live-ops button at 4, greyed while signed out.
        VisibilityCase{"Stage4SignedOut", 4, true, false, -1, false, false, true, 1, false, true, false},
        VisibilityCase{"Stage5SignedIn", 5, true, true, -1, false, true, true, 0, true, false, false},
        VisibilityCase{"Stage5Offline", 5, false, true, -1, false, false, true, 0, false, false, false},
        VisibilityCase{"Stage3", 3, true, false, -1, false, false, false, 0, false, true, false},
        VisibilityCase{"LiveOpsNotStarted", 5, true, true, 1, false, true, false, 0, true, false, false},
        VisibilityCase{"SpecialBought", 5, true, false, -1, true, false, true, 1, false, true, false},
        VisibilityCase{"Stage18Dispenser", 18, true, false, -1, false, true, true, 1, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixture without parameters, since the one above needs a table row for each of its tests.
class Lobby : public LobbyTest {};

TEST_F(Lobby, PackageButtonsLineUpInTheServiceOrderAndAnOwnedPetHidesItsButton) {
  SetPlayer(5);
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  engine::Prefs::SetString("special1_endDate", Now().AddHours(2).ToString("yyyyMMddHHmmss"));
  QuillbitEventManager* events = QuillbitEventManager::Instance();
  // The manager may already exist at this point, and a second one is created only when none is
  // found.
  if (!events) events = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
  events->SetPurchaseEvents({{PT::Fox, Running()}, {PT::Reindeer, Over()}, {PT::Ostrich, Running()}});
  const auto x = [this](std::size_t slot) { return lobby_->SpecialButtons[slot]->transform()->localPosition().x; };

  lobby_->SetSpecialButtons();
  EXPECT_EQ(x(0), 0);
  EXPECT_TRUE(Shown(lobby_->SpecialButtons[1]->gameObject()));
  // Shown buttons stand 160 apart and hidden ones leave no gap. The main offer is at 0 and Fox at
  // 160, Reindeer is skipped, and Ostrich follows at 320.
  EXPECT_EQ(x(1), 160) << "Fox";
  EXPECT_FALSE(Shown(lobby_->SpecialButtons[2]->gameObject())) << "the Reindeer event is over";
  EXPECT_EQ(x(3), 320) << "Ostrich";

  PetManager::Create(31, false);  // the Fox package's pet
  // Owning the pet takes effect at this refresh: Fox leaves the row and Ostrich moves from 320 to
  // 160.
  lobby_->SetSpecialButtons();
  EXPECT_FALSE(Shown(lobby_->SpecialButtons[1]->gameObject()));
  EXPECT_EQ(x(3), 160);

  // The Fox handler only clears its guard; the Ostrich one opens its offer once until it closes.
  ASSERT_TRUE(game_.Press(lobby_, "ShowFoxPopup"));
  EXPECT_FALSE(lobby_->IsShowSpecialPetPopup);
  EXPECT_EQ(engine::FindObjectOfType<Popup_SpecialSalePackage>(), nullptr);
  ASSERT_TRUE(game_.Press(lobby_, "ShowOstrichPopup"));
  // The second press comes before any step, so it is the guard flag that has to stop a second
  // offer from opening.
  ASSERT_TRUE(game_.Press(lobby_, "ShowOstrichPopup"));
  game_.Step();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_SpecialSalePackage>(), 1u);
  auto* offer = engine::FindObjectOfType<Popup_SpecialSalePackage>();
  EXPECT_EQ(offer->MyEvtType, PT::Ostrich);
  EXPECT_EQ(offer->transform()->position().z, -900);
  EXPECT_TRUE(lobby_->IsShowSpecialPetPopup);
  game_.Press(offer, "Exit");
  // The guard is read only after the offer has had two steps to close, and must then be free for
  // the next press.
  game_.Steps(2);
  EXPECT_FALSE(lobby_->IsShowSpecialPetPopup);
}

TEST_F(Lobby, HandlersOpenTheirPopupsAtTheirDepth) {
  SetPlayer(5);
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  struct Case {
    const char* handler;
    const char* popup;
    float z;
  };
  const Case cases[] = {
      {"ShowOption", "Popup_Option", -900},
      {"ShowVideo", "Popup_ShowAdvertise", -900},   {"ShowRoulette", "QuillbitRoulette", -900},
      {"ShowMission", "Popup_Mission", -900},       {"ShowSpecial1Popup", "Popup_SpecialSale", -900},
      {"ShowTreatDispenser", "Popup_TreatDispenser", -900},
      // The tycoon start chooses its screen by the player's stages.
      {"StartTycoon", nullptr, -1000},              {"ShowStore", "Popup_Store", -1300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // The handler is pressed by its name, so a name the lobby does not know fails here and not at
    // the search for the popup.
    ASSERT_TRUE(game_.Press(lobby_, c.handler));
    game_.Step();
    engine::GameObject* popup = nullptr;
    if (c.popup) {
      popup = engine::GameObject::Find(c.popup);
    } else if (PopupManager* any = engine::FindObjectOfType<PopupManager>()) {
      // This row names no popup, so any popup will do. That works because the rows before it have
      // cleared theirs away.
      popup = any->gameObject();
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->transform()->position().z, c.z);
    // The popup is destroyed and the step lets it go, so the next row cannot find this one and
    // pass on it.
    engine::Destroy(popup);
    game_.Step();
  }
}

TEST_F(Lobby, TheLiveOpsEntryOfflineSignedOutAndSignedIn) {
  SetPlayer(4);
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  BackendManager* backend = BackendManager::FindOrCreate();
  // The event is running for the whole test, which leaves the network and the sign-in as the two
  // things that change the outcome.
  backend->liveOpsData.emplace(Now().AddHours(-1), Now().AddHours(5));
  // The search runs anew at each call, so after a message is destroyed the same helper returns the
  // next one.
  const auto message = [] { return engine::FindObjectOfType<Popup_Message>(); };

  SetOnline(false);
  game_.Press(lobby_, "StartLiveOpsMode");
  game_.Step();
  ASSERT_NE(message(), nullptr);
  EXPECT_EQ(message()->Text_Description->text(), Localization::Get("UI_CheckInternet"));
  EXPECT_FALSE(message()->Go_No->activeSelf()) << "only its yes button";
  EXPECT_FLOAT_EQ(message()->transform()->position().z, -1000);
  engine::Destroy(message()->gameObject());
  game_.Step();
  SetOnline(true);

  // Signed out: the question, then the login chooser; a successful sign-in takes the grey away.
  lobby_->SetLiveOpsBtn();
  EXPECT_EQ(lobby_->Ps_LiveOpsbtn->material().GetFloat("_EffectAmount"), 1);
  game_.Press(lobby_, "StartLiveOpsMode");
  game_.Step();
  ASSERT_NE(message(), nullptr);
  EXPECT_EQ(message()->Text_Title->text(), Localization::Get("UI_Connect"));
  game_.Press(message(), "Yes");
  game_.Steps(2);
  auto* chooser = engine::FindObjectOfType<Popup_SelectLoginPlatform>();
  ASSERT_NE(chooser, nullptr);
  // The flag is set before the callback, so the callback finds the player signed in and the button
  // can lose its grey.
  BackendManager::IsLoggedIn = true;
  chooser->ResultCallback(BackendManager::LoginResult::Success);
  EXPECT_EQ(lobby_->Ps_LiveOpsbtn->material().GetFloat("_EffectAmount"), 0);
  engine::Destroy(chooser->gameObject());
  game_.Step();

  // Signed in inside the event: the curtain covers the lobby, then the live-ops scene loads.
  if (!ResolutionController::Instance()) ResolutionController::CreateRoot();
  game_.Press(lobby_, "StartLiveOpsMode");
  game_.Step();
  EXPECT_TRUE(lobby_->Btn_TitleBlock->gameObject()->activeSelf());
  // Live-ops mode is the scene with build index 8. The wait is needed because the curtain comes
  // first and the load follows some frames later.
  EXPECT_TRUE(game_.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 8; }, 2));
}

TEST_F(Lobby, DelayedOpenersWaitForTheEndOfTheFrame) {
  SetPlayer(2);
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  // The popup must be absent right after the call and present one step later, which is what proves
  // the delay.
  lobby_->DelayOpenYesPopup("", "UI_MaxChargedGamePlayCurrency", 1);
  EXPECT_EQ(engine::FindObjectOfType<Popup_Message>(), nullptr) << "not before the caller is gone";
  game_.Step();
  auto* yes = engine::FindObjectOfType<Popup_Message>();
  ASSERT_NE(yes, nullptr);
  EXPECT_FLOAT_EQ(yes->transform()->position().z, -1200);
  EXPECT_FALSE(yes->Go_No->activeSelf());
  engine::Destroy(yes->gameObject());
  game_.Step();

  // The dictionary below stage index 4: a notice, and the mission popup is not closed.
  int closed = 0;
  // The callback holds the counter by reference and may run a step later, so the counter must
  // outlive the steps. The player is at stage index 2, so the dictionary stays shut and the
  // counter stays at 0.
  lobby_->DelayOpenTargetPopup(MissionQuickStartType::Dictionary, [&closed] { ++closed; }, 1);
  game_.Step();
  EXPECT_NE(engine::FindObjectOfType<FadeUpText>(), nullptr);
  EXPECT_EQ(closed, 0);
  // The roulette: the mission popup closes first, then the roulette opens.
  lobby_->DelayOpenTargetPopup(MissionQuickStartType::Roulette, [&closed] { ++closed; }, 1);
  game_.Step();
  EXPECT_EQ(closed, 1);
  EXPECT_NE(engine::GameObject::Find("QuillbitRoulette"), nullptr);
}

TEST_F(Lobby, ThreePetsWithUndoneCaresShowExactlyOneBubble) {
  SetPlayer(5, 3);
  DayAlreadyGreeted();
  ASSERT_TRUE(Enter());
  // Counts the pets whose icon is active. A pet without an icon counts as showing none, so the
  // pointer is tested first.
  const auto bubbles = [] {
    int shown = 0;
    for (PetAI* pet : engine::FindObjectsOfType<PetAI>())
      if (pet->PetActionIcon && pet->PetActionIcon->gameObject()->activeSelf()) ++shown;
    return shown;
  };
  // The number of pets is asserted first: a count of one bubble would prove nothing if there were
  // only one pet.
  ASSERT_EQ(engine::FindObjectsOfType<PetAI>().size(), 3u);
  EXPECT_EQ(bubbles(), 1);
  // The argument reads the other way round from the name: true takes the bubble away, and false
  // brings back one, not three.
  QuillbitGameManager::Instance()->SetPetActionIcon(true);
  EXPECT_EQ(bubbles(), 0);
  QuillbitGameManager::Instance()->SetPetActionIcon(false);
  EXPECT_EQ(bubbles(), 1);
}

}  // namespace
