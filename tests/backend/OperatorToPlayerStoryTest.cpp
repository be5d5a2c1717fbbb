// The operator prepares a service file with the tool (a coupon and a post); the player redeems the
// coupon in the settings popup and receives the post in the mailbox, each revealed and credited.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "backend/MailListContainer.h"
#include "backend/Popup_MailBox.h"
#include "engine/ui/ScrollList.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetManager.h"
#include "profile/Effect_GetReward.h"
#include "sdk/backend/BackendOperatorTool.h"
#include "shell/Popup_Option.h"
#include "tests/backend/MailFixture.h"

namespace {

// Writes the operator's coupon and post into a database file, which the fixture then opens as its
// service, so the player meets data made by the tool and not by test calls. The process id in the
// name keeps parallel runs apart, and the database and its two side files are removed first so
// that no earlier rows survive. The test then redeems the coupon, closes the settings, downloads
// the mail and receives it, checking balance and reveal each time.
std::string PreparedService() {
  const std::string db = ::testing::TempDir() + std::to_string(::getpid()) + "-operator-story.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
  std::ostringstream out, err;
  EXPECT_EQ(sdk::BackendOperatorTool::Run({"--db", db, "coupon", "add", "GIFT500", "G_500_spring"}, out, err), 0)
      << err.str();
  EXPECT_EQ(sdk::BackendOperatorTool::Run(
                {"--db", db, "post", "send", "A friend", "Someone new", "--item", "P", "--count", "7", "--days", "3"},
                out, err),
            0)
      << err.str();
  return db;
}

class OperatorToPlayer : public ::testing::Test, public test::MailFixture {
 protected:
  // PreparedService() runs as the base's argument, so the file is complete before the fixture
  // starts its service on it.
  OperatorToPlayer() : MailFixture(PreparedService()) {}
};

TEST_F(OperatorToPlayer, ACouponInTheSettingsAndAPostInTheMailbox) {
  ASSERT_TRUE(signedIn);
  const int gold = UserManager::user->upgradeCurrency;
  const int pets = PetManager::Count(7);

  PopupAdministrator::CreateOptionPopup({0, 0, -900});
  game.Step();
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Go_CouponBtn"));
  TypeAndConfirm("GIFT500");
  Settle();
  // The coupon was added with the item G_500_spring, and its 500 arrives as upgrade currency.
  EXPECT_EQ(UserManager::user->upgradeCurrency, gold + 500);
  auto* coupon = engine::FindObjectOfType<Effect_GetReward>();
  ASSERT_NE(coupon, nullptr);
  EXPECT_EQ(coupon->items, std::vector<EffectListItem>{EffectListItem(RewardType::Currency_Upgrade, 500)});
  EXPECT_EQ(Entry(), nullptr) << "the redeemed code's entry closes";
  // The coupon's reveal is closed before the next button is pressed, so it does not linger into
  // the mailbox part.
  coupon->Die();
  ASSERT_TRUE(game.PressButton("Popup_Option/Btn_Exit"));
  Settle();

  // The post was on the service before sign-in, but the mailbox lists what was downloaded.
  Download();
  PopupAdministrator::CreateMailPopup({0, 0, -900});
  game.Step();
  auto* box = engine::FindObjectOfType<Popup_MailBox>();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->ScList->Count(), 1);
  box->ScList->GetItem(0)->GetComponent<MailListContainer>()->OpenMail();
  EXPECT_EQ(game.Text("Popup_MailBox/Go_Read/Text_Title"), "A friend");
  ASSERT_TRUE(game.PressButton("Popup_MailBox/Go_Read/Btn_Receive"));
  Settle();
  EXPECT_EQ(PetManager::Count(7), pets + 1);
  auto* reveal = engine::FindObjectOfType<Effect_CreatePet>();
  ASSERT_NE(reveal, nullptr);
  EXPECT_EQ(reveal->kind, 7);
  EXPECT_TRUE(manager->MailList.empty());
}

}  // namespace
