// Admin mail from the operator's side to the player's: the download, the mailbox's rows, counter
// and read view, and receiving one or all, crediting exactly what the service delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/MailListContainer.h"
#include "backend/Popup_MailBox.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/text/TextMesh.h"
#include "house/MainUIManager.h"
#include "pets/Effect_CreatePet.h"
#include "tests/support/PetRevealSteps.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "profile/Effect_GetReward.h"
#include "sdk/backend/BackendCall.h"
#include "shell/Utilities.h"
#include "tests/backend/MailFixture.h"

namespace {

using Items = std::vector<EffectListItem>;

// Plays the mailbox through from both ends: a test sends posts to the local service, downloads
// them into manager->MailList, opens the popup, which makes its rows from that list, then presses
// a button and settles before it looks at the results. The order matters, because a post reaches
// the list by a download and opening the popup does not start one. Credits land in the shared
// UserManager::user and PetManager, so balances are read just before the press and checked as
// differences. The two plain tests at the end check the list lookups and the reward merge
// directly.
class MailBox : public ::testing::Test, public test::MailFixture {
 protected:
  // The house's camera: reveals come 50 in front of it.
  MailBox() {
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    // A reveal 50 in front of this stands at -1000 + 50 = -950, the depth the pet test checks, and
    // so nearer to the camera than a mailbox opened at -900.
    camera->transform()->SetPosition({0, 0, -1000});
    camera->AddComponent<engine::Camera>();
  }
  // Posts are listed newest first: send them last to first to have them in this order.
  void PostInOrder(const std::vector<std::tuple<std::string, std::string, int, double>>& mails) {
    // For {Jewels, Candy, Gold today} this sends the gold first and the jewels last, so the jewels
    // are the newest and become row 0.
    for (auto it = mails.rbegin(); it != mails.rend(); ++it)
      Post(std::get<0>(*it), std::get<1>(*it), std::get<2>(*it), std::get<3>(*it));
  }
  // The step lets the new popup set itself up before it is looked for. The result is null if no
  // mailbox came up, and the rows reflect the last download, so call Download() first.
  Popup_MailBox* Open() {
    PopupAdministrator::CreateMailPopup({0, 0, -900});
    game.Step();
    return engine::FindObjectOfType<Popup_MailBox>();
  }
  // Gives -1 when there is no mailbox or it has no list, so a popup that failed to open is not
  // taken for an empty one, which gives 0.
  int Rows() const {
    auto* box = engine::FindObjectOfType<Popup_MailBox>();
    return box && box->ScList ? box->ScList->Count() : -1;
  }
  std::string Counter() { return game.Text("Popup_MailBox/Go_List/Text_MailCount").value_or("?"); }
  // Reads 0 while there is mail to receive and 1 when the list is empty. The mailbox has to be
  // open, as the lookup is used unchecked.
  float ReceiveAllGrey() {
    return engine::FindObjectOfType<Popup_MailBox>()->Btn_ReceiveAll->material().GetFloat("_EffectAmount");
  }
  // Empty means either that no reward reveal is open or that it holds no items; the pet test
  // relies on the first meaning while the pets are still being shown.
  static Items Shown() {
    auto* reveal = engine::FindObjectOfType<Effect_GetReward>();
    return reveal ? reveal->items : Items{};
  }
  // These follow the live profile. Posts with code C raise Cash(), D raises Candy() and G raises
  // Gold().
  static int Cash() { return UserManager::user->cashCurrency; }
  static int Candy() { return UserManager::user->decorationCurrency; }
  static int Gold() { return UserManager::user->upgradeCurrency; }
};

TEST_F(MailBox, ExpiredMailIsCountedButGetsNoRowAndIsNotCredited) {
  ASSERT_TRUE(signedIn);
  PostInOrder({{"Jewels", "C", 5, 7}, {"Candy", "D", 10, 7}, {"Gold today", "G", 100, 1}});
  Download();
  ASSERT_EQ(manager->MailList.size(), 3u);
  // 86,401 seconds is one second more than the gold's single day, while the two seven-day mails
  // still have almost six days left.
  Advance(24 * 3600 + 1);  // the gold has expired on the service and on the server clock

  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Rows(), 2);
  // The counter goes by the downloaded list, which still holds 3 mails, and the rows leave out the
  // expired one, which gives 2.
  EXPECT_EQ(Counter(), "3/50");
  EXPECT_FALSE(game.IsShown("Popup_MailBox/Go_List/Go_NoMailMsg"));
  EXPECT_EQ(ReceiveAllGrey(), 0);

  const int cash = Cash(), candy = Candy(), gold = Gold();
  ASSERT_TRUE(game.PressButton("Popup_MailBox/Go_List/Btn_ReceiveAll"));
  Settle();
  EXPECT_EQ(Cash(), cash + 5);
  EXPECT_EQ(Candy(), candy + 10);
  EXPECT_EQ(Gold(), gold) << "the service no longer holds the expired mail";
  EXPECT_EQ(Shown(), (Items{{RewardType::Currency_Cash, 5}, {RewardType::Currency_Decoration, 10}}));
  EXPECT_TRUE(manager->MailList.empty());
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Counter(), "0/50");
  EXPECT_TRUE(game.IsShown("Popup_MailBox/Go_List/Go_NoMailMsg"));
  EXPECT_EQ(ReceiveAllGrey(), 1);
}

TEST_F(MailBox, APostSentAfterTheDownloadAndTakenByReceiveAllIsCredited) {
  ASSERT_TRUE(signedIn);
  Post("First", "C", 5);
  Download();
  Post("Late", "D", 7);  // reaches the service after the list was downloaded
  // Opened without a second download, so the late post has no row although the service already
  // holds it.
  Open();
  EXPECT_EQ(Rows(), 1);
  const int cash = Cash(), candy = Candy();
  ASSERT_TRUE(game.PressButton("Popup_MailBox/Go_List/Btn_ReceiveAll"));
  Settle();
  EXPECT_EQ(Cash(), cash + 5);
  EXPECT_EQ(Candy(), candy + 7);
  // The late post is the newer one, so its candy comes first. As it was not in the downloaded
  // list, its reward can only come from the service's answer.
  EXPECT_EQ(Shown(), (Items{{RewardType::Currency_Decoration, 7}, {RewardType::Currency_Cash, 5}}));
  // Asking the service again shows that it gave out both posts; an emptied local list alone would
  // not prove that.
  Download();
  EXPECT_TRUE(manager->MailList.empty()) << "both were received on the service";
}

TEST_F(MailBox, PetsAreRevealedOneAtATimeThenTheRestTogether) {
  ASSERT_TRUE(signedIn);
  // The gold is put between the two pets on purpose: the pets are still shown first, 3 and then 4,
  // and the gold after both.
  PostInOrder({{"Pet", "P", 3, 7}, {"Gold", "G", 100, 7}, {"Another pet", "P", 4, 7}});
  Download();
  Open();
  const int gold = Gold(), threes = PetManager::Count(3), fours = PetManager::Count(4);
  ASSERT_TRUE(game.PressButton("Popup_MailBox/Go_List/Btn_ReceiveAll"));
  Settle();
  // Everything is credited at once; the reveals follow.
  EXPECT_EQ(PetManager::Count(3), threes + 1);
  EXPECT_EQ(PetManager::Count(4), fours + 1);
  EXPECT_EQ(Gold(), gold + 100);

  // Each pass expects exactly one pet reveal, and closing it brings the next. Closing the one for
  // pet 4 opens the reward reveal that is checked after the loop.
  for (int kind : {3, 4}) {
    auto reveals = engine::FindObjectsOfType<Effect_CreatePet>();
    ASSERT_EQ(reveals.size(), 1u) << kind;
    EXPECT_EQ(reveals[0]->kind, kind);
    EXPECT_TRUE(reveals[0]->isNew);
    EXPECT_EQ(reveals[0]->transform()->localPosition().z, -950) << "in front of the main camera";
    EXPECT_TRUE(Shown().empty()) << "the other rewards wait for the pets";
    ASSERT_TRUE(test::CloseRevealLikeAPlayer(game, reveals[0]));
    // Gives the closed reveal time to go and its successor time to appear before the next pass
    // counts them.
    game.Steps(2);
  }
  EXPECT_EQ(Shown(), (Items{{RewardType::Currency_Upgrade, 100}}));
}

TEST_F(MailBox, ClosingTheMailboxDuringThePetRevealLosesNothing) {
  ASSERT_TRUE(signedIn);
  PostInOrder({{"Pet", "P", 3, 7}, {"Second pet", "P", 5, 7}, {"Jewels", "C", 30, 7}});
  Download();
  Open();
  const int cash = Cash(), threes = PetManager::Count(3), fives = PetManager::Count(5);
  ASSERT_TRUE(game.PressButton("Popup_MailBox/Go_List/Btn_ReceiveAll"));
  Settle();
  ASSERT_NE(engine::FindObjectOfType<Effect_CreatePet>(), nullptr);
  // At this point the first pet is on show, while the second pet's reveal and the jewels are still
  // waiting their turn.
  engine::FindObjectOfType<Popup_MailBox>()->Exit();
  Settle();
  ASSERT_EQ(engine::FindObjectOfType<Popup_MailBox>(), nullptr);
  // Its callback outlives the mailbox.
  ASSERT_TRUE(test::CloseRevealLikeAPlayer(game, engine::FindObjectOfType<Effect_CreatePet>()));
  Settle();
  EXPECT_EQ(PetManager::Count(3), threes + 1);
  EXPECT_EQ(PetManager::Count(5), fives + 1);
  EXPECT_EQ(Cash(), cash + 30);
  // And it is in the save.
  PetManager::Load("");
  EXPECT_EQ(PetManager::Count(5), fives + 1);
  UserManager::Load();
  EXPECT_EQ(Cash(), cash + 30);
}

TEST_F(MailBox, TheReadViewShowsTheRewardAndReceivesOneMail) {
  ASSERT_TRUE(signedIn);
  // Put in the scene before anything is received, so the count of no PetAI at the end is taken
  // with a generator present.
  engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  PostInOrder({{"Gold", "G", 1234, 2}, {"Buff", "IE", 7200, 7}, {"Pet", "P", 6, 7}});
  Download();
  Open();
  ASSERT_EQ(Rows(), 3);
  auto* box = engine::FindObjectOfType<Popup_MailBox>();
  EXPECT_EQ(box->ScList->GetItem(2)->GetComponent<MailListContainer>()->petAnim != nullptr, true)
      << "a pet mail's row shows the pet";
  EXPECT_FALSE(box->ScList->GetItem(0)->GetComponent<MailListContainer>()->petAnim);

  // Row, expected count text and whether a pet is shown. Currency gets a thousands separator, so
  // 1234 reads x1,234; the IE item counts seconds and shows minutes, 7200 / 60 = 120m; a pet has
  // no count, and its model replaces the reward picture.
  const std::vector<std::tuple<int, std::string, bool>> reads = {{0, "x1,234", false}, {1, "120m", false}, {2, "", true}};
  for (const auto& [row, count, pet] : reads) {
    box->ScList->GetItem(row)->GetComponent<MailListContainer>()->OpenMail();
    EXPECT_TRUE(game.IsShown("Popup_MailBox/Go_Read/Text_Title"));
    EXPECT_FALSE(box->Go_List->activeSelf());
    EXPECT_EQ(game.Text("Popup_MailBox/Go_Read/Text_RewardCount"), count) << row;
    EXPECT_EQ(box->Sk_Reward->gameObject()->activeSelf(), !pet) << row;
    EXPECT_EQ(box->petAnim != nullptr, pet) << row;
    // Goes back to the list, so that the next pass again starts with Go_List active and its hiding
    // is really tested.
    box->ReadExit();
  }
  EXPECT_EQ(box->Text_RewardText->text(), "Reward : ");
  box->ScList->GetItem(0)->GetComponent<MailListContainer>()->OpenMail();
  EXPECT_EQ(game.Text("Popup_MailBox/Go_Read/Text_Title"), "Gold");
  EXPECT_EQ(game.Text("Popup_MailBox/Go_Read/Text_Content"), "Gold text");
  // The remaining time depends on when the test runs, so the expected text is worked out from the
  // mail's own expiry and the manager's clock.
  EXPECT_EQ(game.Text("Popup_MailBox/Go_Read/Text_EndDate"),
            "Deleted in " + Utilities::ConvertToLastTime(manager->MailList[0].expireDate, BackendManager::DateTimeNow()));

  box->ScList->GetItem(2)->GetComponent<MailListContainer>()->OpenMail();
  auto* model = box->petAnim->GetComponent<PetAnimation>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform()->parent(), box->Tf_Pivot);
  EXPECT_FLOAT_EQ(model->transform()->localScale().x, PetCV::GetPetScale(6) * 0.5f);
  ASSERT_NE(model->MySkel, nullptr);
  ASSERT_NE(model->MySkel->skeleton().skin(), nullptr);
  EXPECT_EQ(model->MySkel->skeleton().skin()->name(), "normal");
  ASSERT_NE(model->MySkel->state().GetCurrent(0), nullptr);
  EXPECT_EQ(model->MySkel->state().GetCurrent(0)->animationName(), "idle_stand");
  // A negative scaleX would mirror the skeleton.
  EXPECT_GT(model->MySkel->skeleton().scaleX, 0.0f) << "facing as the model was drawn";

  const int gold = Gold(), sixes = PetManager::Count(6);
  // Leaves the pet mail and reads row 0 instead, so that the button receives the gold; the
  // unchanged count of pet 6 confirms which mail was taken.
  box->ReadExit();
  box->ScList->GetItem(0)->GetComponent<MailListContainer>()->OpenMail();
  ASSERT_TRUE(game.PressButton("Popup_MailBox/Go_Read/Btn_Receive"));
  Settle();
  EXPECT_EQ(Gold(), gold + 1234);
  EXPECT_EQ(PetManager::Count(6), sixes) << "only the mail that was read";
  EXPECT_EQ(Shown(), (Items{{RewardType::Currency_Upgrade, 1234}}));
  EXPECT_EQ(manager->MailList.size(), 2u);
  EXPECT_EQ(Rows(), 2);
  EXPECT_TRUE(box->Go_List->activeSelf());
  EXPECT_EQ(engine::FindObjectsOfType<PetAI>().size(), 0u) << "no walking pet for a mail that gave none";
}

// A slow answer: the player receives a mail and closes the mailbox before the service answers. The
// mail is credited all the same, and the mailbox opened again lists only what is left.
TEST_F(MailBox, AMailReceivedAsTheMailboxClosesLeavesTheList) {
  ASSERT_TRUE(signedIn);
  PostInOrder({{"Gold", "G", 300, 2}, {"Candy", "D", 4, 2}});
  Download();
  auto* box = Open();
  ASSERT_EQ(Rows(), 2);
  box->ScList->GetItem(0)->GetComponent<MailListContainer>()->OpenMail();
  // Has to be pushed before the press, because the script applies to a call made afterwards. The
  // delay leaves room for the close and one frame before the answer arrives.
  client().Script().Push(sdk::BackendCall::ReceivePost, sdk::ScriptedOutcome::Late(3));
  const int gold = Gold();
  ASSERT_TRUE(game.PressButton("Popup_MailBox/Go_Read/Btn_Receive"));
  box->Exit();
  // This frame destroys the popup, so box must not be used after it. The answer then has to be
  // handled without a mailbox.
  game.Step();
  ASSERT_EQ(engine::FindObjectOfType<Popup_MailBox>(), nullptr) << "closed before the answer";
  game.RunUntil([this] { return client().PendingCount() == 0; }, 1);
  Settle();
  EXPECT_EQ(Gold(), gold + 300);
  ASSERT_EQ(manager->MailList.size(), 1u);
  // The candy was second in the list, so finding it at index 0 shows that the gold's own entry was
  // removed.
  EXPECT_EQ(manager->MailList[0].Title, "Candy");
  Open();
  EXPECT_EQ(Rows(), 1) << "the received mail has no row";
  EXPECT_EQ(Counter(), "1/50");
}

TEST_F(MailBox, AnEmptyMailboxAndARefusedReceive) {
  ASSERT_TRUE(signedIn);
  Download();
  Open();
  EXPECT_TRUE(game.IsShown("Popup_MailBox/Go_List/Go_NoMailMsg"));
  EXPECT_EQ(Counter(), "0/50");
  EXPECT_EQ(ReceiveAllGrey(), 1);
  // The result of the press is ignored: whether or not the grey button takes it, no call may be
  // pending afterwards.
  game.PressButton("Popup_MailBox/Go_List/Btn_ReceiveAll");
  EXPECT_EQ(client().PendingCount(), 0u) << "nothing is asked of the service";
  engine::FindObjectOfType<Popup_MailBox>()->Exit();
  Settle();

  // A mail received on another device meanwhile: the service refuses, nothing changes here.
  const std::string id = Post("Gold", "G", 10);
  Download();
  Open();
  // Sent after the download, so this player's list still holds just the gold mail; row 0 and the
  // final size of 1 both refer to that.
  ASSERT_TRUE(service().SendPost("", "x", "x", "G", 1, service().Clock().NowMs() + kDayMs).isSuccess);
  // The other device's receive must be finished before box->Receive() asks, or the service would
  // still have the post to give.
  Elsewhere().ReceiveAdminPostItem(id, [](const sdk::BackendResult&) {});
  Elsewhere().Poll();
  auto* box = engine::FindObjectOfType<Popup_MailBox>();
  box->ScList->GetItem(0)->GetComponent<MailListContainer>()->OpenMail();
  const int gold = Gold();
  box->Receive();
  Settle();
  EXPECT_EQ(Gold(), gold);
  EXPECT_EQ(manager->MailList.size(), 1u);
  EXPECT_TRUE(box->Go_Read->activeSelf()) << "the mail stays open";
}

TEST_F(MailBox, DownloadsFollowTheSignInAndTheLobbyBadgeFollowsThem) {
  ASSERT_TRUE(signedIn);
  Post("One", "C", 1);
  Post("Two", "C", 2);
  auto* lobby = engine::GameObject::Create("MainUIManager")->AddComponent<MainUIManager>();  // enabling downloads
  lobby->BuildLobby(lobby->transform());
  // Reads off when the alert is hidden, so that a number left in the hidden text does not count as
  // a badge.
  const auto badge = [lobby] {
    return lobby->Go_MailAlert->activeSelf() ? lobby->Text_MailCount->text() : std::string("off");
  };
  game.RunUntil([this] { return client().PendingCount() == 0; }, 1);
  EXPECT_TRUE(lobby->Go_Mailbtn->activeSelf());
  EXPECT_EQ(badge(), "2");

  ASSERT_TRUE(game.Press(lobby, "ShowMail"));
  game.Step();
  auto* box = engine::FindObjectOfType<Popup_MailBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->transform()->position().z, -900);
  // The open mailbox is registered with the back-key manager, and its closing must take it off
  // again, which the 0 further down checks.
  EXPECT_EQ(back->Count(), 1);
  box->ScList->GetItem(0)->GetComponent<MailListContainer>()->OpenMail();
  box->Receive();
  Settle();
  box->Exit();
  Settle();
  EXPECT_EQ(badge(), "1") << "the close hook refreshed the badge";
  EXPECT_EQ(back->Count(), 0);

  // Offline the list is kept, and the button hides.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  // Nothing is awaited here: the list and the button are checked straight after the call.
  manager->DownloadMails();
  EXPECT_EQ(manager->MailList.size(), 1u);
  EXPECT_FALSE(lobby->Go_Mailbtn->activeSelf());
  // A failed download empties it.
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // The connection is restored before this, because an offline download keeps the list and the
  // scripted error would not be reached.
  client().Script().Push(sdk::BackendCall::PostList, sdk::ScriptedOutcome::ErrorStatus("500"));
  Download();
  EXPECT_TRUE(manager->MailList.empty());
  EXPECT_EQ(badge(), "off");
}

TEST(MailLookups, OnlyExactlyOneMailIsFound) {
  test::GameHarness game;
  auto* manager = BackendManager::FindOrCreate();
  MailInformation a, b, c;
  a.indate = "a";
  b.indate = "b";
  c.indate = "b";
  manager->MailList = {a, b, c};
  // The result points into MailList itself, so it must not be kept once the list changes.
  EXPECT_EQ(manager->GetTargetMail("a"), &manager->MailList[0]);
  // b and c share the key, and the lookup gives null for an ambiguous key instead of picking the
  // first match.
  EXPECT_EQ(manager->GetTargetMail("b"), nullptr) << "held twice";
  EXPECT_EQ(manager->GetTargetMail("A"), nullptr);
  manager->RemoveMailList(manager->MailList[0]);
  EXPECT_EQ(manager->MailList.size(), 2u);
  manager->RemoveAllMail();
  EXPECT_TRUE(manager->MailList.empty());
}

TEST(MailMerge, SameKindsAreSummedAndMovedToTheEnd) {
  // The second decoration entry takes the first one out and goes to the end with the sum, 10 + 20
  // = 30, which leaves the cash in front.
  EXPECT_EQ(Popup_MailBox::ConfirmAndMergeRewardList({{RewardType::Currency_Decoration, 10},
                                                      {RewardType::Currency_Cash, 5},
                                                      {RewardType::Currency_Decoration, 20}}),
            (Items{{RewardType::Currency_Cash, 5}, {RewardType::Currency_Decoration, 30}}));
  EXPECT_EQ(Popup_MailBox::ConfirmAndMergeRewardList({}), Items{});
}

}  // namespace
