// Coupons typed into the settings popup's entry and redeemed on the local service: both reward
// forms and every outcome, with what was credited, shown and counted, and what the entry does.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "pets/Effect_CreatePet.h"
#include "tests/support/PetRevealSteps.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsManager.h"
#include "profile/Effect_GetReward.h"
#include "shell/Popup_Message.h"
#include "shell/Popup_Option.h"
#include "tests/backend/MailFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace {

// A reward comes in one of two forms. With an item code, item and count give the kind and amount;
// with an empty item, the title carries them as code_amount_name, so "IE_3600_spring" means 3600
// seconds of IE.
struct Coupon {
  std::string code, title, item;
  int count = 1;
};

// What a coupon may credit.
struct Wallet {
  // Only these four values are compared, so a case that credits something else needs its own
  // check, as the candy and pet tests below have.
  int cash, gold, cureAll, infinitySeconds;
  static Wallet Now() {
    const User& u = *UserManager::user;
    return {u.cashCurrency, u.upgradeCurrency, u.item_CureAll_count, u.InfinityGPCurrencySeconds};
  }
  bool operator==(const Wallet&) const = default;
};

struct CouponCase {
  const char* name = "";
  std::vector<Coupon> coupons = {};  // what the operator added
  std::string typed = {};            // what the player confirms
  // Needs at least one entry in coupons, since the test redeems coupons[0] directly.
  bool usedBefore = false;      // the player redeemed the first coupon already
  bool offline = false;
  bool entryCloses = false;
  // Every case must set this: the test calls it without a check, and calling an empty
  // std::function throws.
  std::function<void(const Wallet&, const Wallet&)> credited = {};  // (before, after)
  std::optional<EffectListItem> reward = {};  // the reward reveal's one item, if one shows
  std::vector<std::string> analytics = {};
  // Null also covers a silent refusal: the entry stays open and must still show its own note. It
  // is not looked at when the entry closes.
  const char* refusalKey = nullptr;  // what the entry's note shows instead of its own note
  const char* logged = nullptr;
};

void NothingCredited(const Wallet& before, const Wallet& after) { EXPECT_TRUE(after == before); }

class Coupons : public ::testing::TestWithParam<CouponCase>, public test::MailFixture {};
class CouponPets : public ::testing::Test, public test::MailFixture {};

// Each case runs the player's whole path: the coupons are added on the service, the entry is
// opened from the settings popup, the code is typed and confirmed, and then wallet, reveal,
// analytics, entry and message are compared with the case.
TEST_P(Coupons, RedeemedThroughTheSettingsPopup) {
  const CouponCase& c = GetParam();
  ASSERT_TRUE(signedIn);
  for (const Coupon& coupon : c.coupons)
    ASSERT_TRUE(service().AddCoupon(coupon.code, coupon.title, coupon.item, coupon.count, std::nullopt).isSuccess);
  AnalyticsManager* analytics =
      test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
  ASSERT_NE(analytics, nullptr);

  // The earlier use goes straight to the manager. Its reveal is removed and settled here, so a
  // reveal found at the end can only come from the typed code.
  if (c.usedBefore) {
    manager->UseCoupon(c.coupons[0].code, nullptr);
    for (auto* reveal : engine::FindObjectsOfType<Effect_GetReward>()) reveal->Die();
    Settle();
  }
  PopupAdministrator::CreateOptionPopup({0, 0, -900});
  ASSERT_TRUE(game.PressButton("Popup_Option/Go_OptionItems/Go_CouponBtn"));
  ASSERT_NE(Entry(), nullptr);
  // The settings popup was opened at -900, so the entry sits 50 in front of it; the offline
  // message below sits another 50 in front, at -1000.
  EXPECT_EQ(Entry()->transform()->position().z, -950);
  // The connection drops only now, after the sign-in, the adding of coupons and the opening of the
  // entry, so the redeeming alone meets it.
  if (c.offline) engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  // Both the snapshot and the clearing of analytics come after the earlier use. Otherwise the 5
  // jewels of TWICE's first redemption would be mixed with the result of the second.
  const Wallet before = Wallet::Now();
  test::ClearAnalytics();

  TypeAndConfirm(c.typed);
  Settle();

  c.credited(before, Wallet::Now());
  auto* reveal = engine::FindObjectOfType<Effect_GetReward>();
  if (c.reward) {
    ASSERT_NE(reveal, nullptr);
    // The whole list is compared, so a second item or a wrong amount fails as well.
    EXPECT_EQ(reveal->items, std::vector<EffectListItem>{*c.reward});
  } else {
    EXPECT_EQ(reveal, nullptr);
  }
  // A case that names no lines demands that none were sent: the infinite energy coupon credits and
  // reveals its reward but reports nothing.
  EXPECT_EQ(test::AnalyticsLines(), c.analytics);
  EXPECT_EQ(Entry() == nullptr, c.entryCloses);
  if (!c.entryCloses) {
    ASSERT_NE(Entry(), nullptr);
    EXPECT_EQ(game.Text("Popup_Keyboard/Btn_Name/Text_Name"), c.typed) << "the code stays typed";
    EXPECT_EQ(game.Text("Popup_Keyboard/Text_Description"),
              Localization::Get(c.refusalKey ? c.refusalKey : "UI_CouponNote"));
  }
  if (c.logged) {
    EXPECT_TRUE(game.Logged(c.logged));
  }
  // Offline the player is told, in front of the entry.
  auto* message = engine::FindObjectOfType<Popup_Message>();
  EXPECT_EQ(message != nullptr, c.offline);
  if (message) {
    EXPECT_EQ(game.Text("Popup_Message/Text_Description"), Localization::Get("UI_CheckInternet"));
    EXPECT_EQ(message->transform()->position().z, -1000);
  }
}

// A title must have three parts to count as a reward: "C_100" has two and is refused with a note.
// "C_lots_gift" has three but no number, so the coupon is accepted and the entry closes, yet
// nothing is credited or revealed. An empty input closes the entry without any redeeming.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Coupons,
    ::testing::Values(
        CouponCase{.name = "ItemCode", .coupons = {{"CUREALL3", "spring_gift", "CA", 3}}, .typed = "CUREALL3",
                   .entryCloses = true,
                   .credited = [](const Wallet& b, const Wallet& a) { EXPECT_EQ(a.cureAll, b.cureAll + 3); },
                   .reward = EffectListItem(RewardType::Item_CureAll, 3),
                   .analytics = {"Resource source SpecialTreats 3 reward use_coupon"}},
        CouponCase{.name = "TitleForm", .coupons = {{"ENERGYHOUR", "IE_3600_spring", "", 1}}, .typed = "ENERGYHOUR",
                   .entryCloses = true,
                   .credited = [](const Wallet&, const Wallet& a) { EXPECT_EQ(a.infinitySeconds, 3600); },
                   .reward = EffectListItem(RewardType::Buff_InfinityGamePlayCurrency, 3600)},
        CouponCase{.name = "JewelsAreCounted", .coupons = {{"JEWELS", "welcome", "C", 100}}, .typed = "JEWELS",
                   .entryCloses = true,
                   .credited = [](const Wallet& b, const Wallet& a) { EXPECT_EQ(a.cash, b.cash + 100); },
                   .reward = EffectListItem(RewardType::Currency_Cash, 100),
                   .analytics = {"Resource source jewel 100 reward coupon"}},
        CouponCase{.name = "TitleOfTwoPartsIsInvalid", .coupons = {{"SHORT", "C_100", "", 1}}, .typed = "SHORT",
                   .credited = NothingCredited, .refusalKey = "KeyboardError3"},
        CouponCase{.name = "NonNumericAmountCreditsNothingVisible", .coupons = {{"LOTS", "C_lots_gift", "", 1}},
                   .typed = "LOTS", .entryCloses = true, .credited = NothingCredited},
        CouponCase{.name = "LowerCaseCodeIsGold", .coupons = {{"LOWER", "c_50_gift", "", 1}}, .typed = "LOWER",
                   .entryCloses = true,
                   .credited =
                       [](const Wallet& b, const Wallet& a) {
                         // The lower-case "c" is not the code for jewels. It falls to the default
                         // kind, gold, so "c_50_gift" leaves cash alone and adds 50 gold.
                         EXPECT_EQ(a.cash, b.cash);
                         EXPECT_EQ(a.gold, b.gold + 50);
                       },
                   .reward = EffectListItem(RewardType::Currency_Upgrade, 50),
                   .analytics = {"Resource source gold 50 reward coupon"}},
        CouponCase{.name = "UnknownCodeIsInvalid", .typed = "NOSUCH", .credited = NothingCredited,
                   .refusalKey = "KeyboardError3", .logged = "BackendManager : no coupon has that code"},
        CouponCase{.name = "UsedAgainIsRefusedSilently", .coupons = {{"TWICE", "again", "C", 5}}, .typed = "TWICE",
                   .usedBefore = true, .credited = NothingCredited},
        CouponCase{.name = "OfflineTellsThePlayer", .coupons = {{"OFFLINE", "gift", "C", 5}}, .typed = "OFFLINE",
                   .offline = true, .credited = NothingCredited},
        CouponCase{.name = "EmptyInputClosesTheEntry", .typed = "", .entryCloses = true, .credited = NothingCredited}),
    [](const auto& info) { return std::string(info.param.name); });

// Redeems the same pet kind once through the item form and once through the title form; the second
// reveal must know that the kind is already owned.
TEST_F(CouponPets, APetCouponShowsTheFirstOfItsKindOnlyOnce) {
  ASSERT_TRUE(signedIn);
  ASSERT_TRUE(service().AddCoupon("PET1", "pet", "P", 12, std::nullopt).isSuccess);
  ASSERT_TRUE(service().AddCoupon("PET2", "P_12_again", "", 1, std::nullopt).isSuccess);
  ASSERT_EQ(PetManager::Count(12), 0);
  std::vector<KeyboardConfirmFailType> answers;
  for (const char* code : {"PET1", "PET2"}) {
    manager->UseCoupon(code, [&answers](KeyboardConfirmFailType type) { answers.push_back(type); });
    // The reveal is looked up with no step in between, because the redeeming finishes inside the
    // UseCoupon call here.
    auto* reveal = engine::FindObjectOfType<Effect_CreatePet>();
    ASSERT_NE(reveal, nullptr) << code;
    EXPECT_EQ(reveal->kind, 12);
    EXPECT_EQ(reveal->isNew, std::string(code) == "PET1") << code;
    EXPECT_EQ(reveal->transform()->localPosition().z, -950);
    // The first reveal must be gone before the next code is used, or the lookup could find the old
    // one again.
    ASSERT_TRUE(test::CloseRevealLikeAPlayer(game, reveal));
  }
  // The second pet is not new but still counts, so the player now has two of kind 12.
  EXPECT_EQ(PetManager::Count(12), 2);
  EXPECT_EQ(answers, (std::vector<KeyboardConfirmFailType>{KeyboardConfirmFailType::None, KeyboardConfirmFailType::None}));
  EXPECT_EQ(engine::FindObjectOfType<Effect_GetReward>(), nullptr);
}

TEST_F(CouponPets, CandyIsCountedEvenWhenItsRevealDoesNotLoad) {
  ASSERT_TRUE(signedIn);
  ASSERT_TRUE(service().AddCoupon("CANDY", "D_40_gift", "", 1, std::nullopt).isSuccess);
  test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
  test::ClearAnalytics();
  const int candy = UserManager::user->decorationCurrency;
  // A builder that returns null makes the reveal fail to load. The real one is put back right
  // after the call, so only this redemption meets the failure.
  engine::Resources::RegisterTemplate(Effect_GetReward::TemplatePath, [] { return static_cast<engine::GameObject*>(nullptr); });
  std::vector<KeyboardConfirmFailType> answers;
  manager->UseCoupon("CANDY", [&answers](KeyboardConfirmFailType type) { answers.push_back(type); });
  engine::Resources::RegisterTemplate(Effect_GetReward::TemplatePath, Effect_GetReward::Build);
  // The reward and its analytics line must not depend on the reveal: "D_40_gift" still adds 40
  // candy, and the callback still reports None.
  EXPECT_EQ(UserManager::user->decorationCurrency, candy + 40);
  EXPECT_EQ(test::AnalyticsLines(), std::vector<std::string>{"Resource source candy 40 reward coupon"});
  EXPECT_EQ(answers, std::vector<KeyboardConfirmFailType>{KeyboardConfirmFailType::None});
  // Every redeemed coupon's id is logged on the way to the one that was used.
  EXPECT_TRUE(game.Logged("BackendManager : coupon uuid's : "));
}

// The last four rows pin the fallback: a wrong case, an empty code, a doubled letter and a leading
// space all give Currency_Upgrade, because codes are compared whole and never trimmed.
TEST(CouponCodes, ExactAndCaseSensitive) {
  const std::vector<std::pair<const char*, RewardType>> table = {
      {"C", RewardType::Currency_Cash},       {"G", RewardType::Currency_Upgrade},
      {"E", RewardType::Currency_GamePlay},   {"NB", RewardType::Item_NotBreak},
      {"XM", RewardType::Item_DoubleUpgradeCurrency}, {"IC", RewardType::Item_ImmediatelyCreate},
      {"AC", RewardType::Item_AddCustomer},   {"AT", RewardType::Item_AddTime},
      {"CA", RewardType::Item_CureAll},       {"CO", RewardType::Item_CureOne},
      {"IE", RewardType::Buff_InfinityGamePlayCurrency}, {"P", RewardType::pet},
      {"S", RewardType::StoryCurrency},       {"D", RewardType::Currency_Decoration},
      {"c", RewardType::Currency_Upgrade},    {"", RewardType::Currency_Upgrade},
      {"CC", RewardType::Currency_Upgrade},   {" C", RewardType::Currency_Upgrade},
  };
  for (const auto& [code, type] : table) EXPECT_EQ(BackendManager::CodeToRewardType(code), type) << "'" << code << "'";
}

}  // namespace
