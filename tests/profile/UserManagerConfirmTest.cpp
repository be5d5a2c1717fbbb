/*
 * Checks spends that first ask the player in a popup. A spend call only opens the question; the
 * balance, the callback and the save wait for Answer, which finds the popup, calls its handler and
 * steps one frame. The main rules run for both currencies through one table of cases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/text/TextMesh.h"
#include "shell/Popup_Message.h"
#include "tests/profile/HubFixture.h"

namespace profile_test {
namespace {

class ConfirmTest : public HubTest {
 protected:
  ConfirmTest() { engine::Prefs::SetInt("Language", 1); }

  // Answers the open question; false when none is open.
  bool Answer(bool yes) {
    auto* popup = engine::FindObjectOfType<Popup_Message>();
    if (!popup) return false;
    EXPECT_EQ(popup->transform()->position().z, -850);
    EXPECT_TRUE(engine::CallHandler(popup, yes ? "Yes" : "No"));
    harness_.Step();
    return true;
  }

  using Spend = void (*)(int count, UserManager::UseCallback done);
  // A member pointer and a plain function let one test body serve both currencies. The lambdas
  // must not capture anything, or they would not convert to Spend.
  struct Case {
    const char* name;
    int User::*balance;
    Spend spend;
  };
  static std::vector<Case> Cases() {
    return {
        {"jewels", &User::cashCurrency,
         [](int count, UserManager::UseCallback done) { UserManager::UseCashCurrency(count, std::move(done), -850, true); }},
        {"candy", &User::decorationCurrency,
         [](int count, UserManager::UseCallback done) {
           UserManager::UseDecorationCurrency(count, std::move(done), -850, false, true);
         }},
    };
  }
};

TEST_F(ConfirmTest, DecliningTakesNothingAndReportsNothing) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    User& user = NewPlayer();
    user.*c.balance = 100;
    // The optional separates a callback that never came from one that reported false. Declining
    // must leave it empty.
    std::optional<bool> answer;
    c.spend(40, [&](bool ok) { answer = ok; });
    EXPECT_EQ(user.*c.balance, 100);  // nothing before the answer
    ASSERT_TRUE(Answer(false));
    EXPECT_EQ(user.*c.balance, 100);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(engine::Prefs::HasKey("User1"));
  }
}

TEST_F(ConfirmTest, AcceptingSpendsExactlyTheBalanceButNotOneMore) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The previous pass of the loop has saved a profile, which would satisfy the check for the key
    // below.
    engine::Prefs::DeleteKey("User1");
    User& user = NewPlayer();
    user.*c.balance = 100;
    std::vector<bool> answers;
    // 101 against a balance of 100 is still asked about; the refusal comes after the answer, as
    // false in the callback.
    c.spend(101, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(user.*c.balance, 100);
    c.spend(100, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(user.*c.balance, 0);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(engine::Prefs::HasKey("User1"));
    UserManager::Load();
    // The leading * binds before .*, so this reads the balance of the freshly loaded profile and
    // not of the earlier reference.
    EXPECT_EQ(*UserManager::user.*c.balance, 0);
  }
}

TEST_F(ConfirmTest, TheQuestionShowsTheBuyTexts) {
  NewPlayer();
  UserManager::UseCashCurrency(1, nullptr, -850, true);
  auto* popup = engine::FindObjectOfType<Popup_Message>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Text_Title->text(), "Confirm purchase");
  EXPECT_EQ(popup->Text_Description->text(), "Do you want to buy this?");
  EXPECT_EQ(popup->Text_Yes->text(), "Yes");
  EXPECT_EQ(popup->Text_No->text(), "No");
}

TEST_F(ConfirmTest, ACandySpendInsideAQuestIsNotSavedAtOnce) {
  User& user = NewPlayer();
  user.decorationCurrency = 50;
  int announced = -1;
  user.OnUpdateDecorationCurrency.Add([&](int value) { announced = value; });
  // The fourth argument marks a spend inside a quest: the balance changes and is announced, 50 -
  // 30 = 20, but nothing is stored. The null callback is allowed.
  UserManager::UseDecorationCurrency(30, nullptr, -850, true, true);
  ASSERT_TRUE(Answer(true));
  EXPECT_EQ(user.decorationCurrency, 20);
  EXPECT_EQ(announced, 20);
  EXPECT_FALSE(engine::Prefs::HasKey("User1"));
}

TEST_F(ConfirmTest, WithoutAProfileNoQuestionIsAsked) {
  bool called = false;
  // With no profile the call ends silently: the callback does not even hear false, so callers
  // cannot rely on getting an answer.
  UserManager::UseCashCurrency(1, [&](bool) { called = true; }, -850, true);
  UserManager::UseDecorationCurrency(1, [&](bool) { called = true; }, -850, false, true);
  EXPECT_EQ(engine::FindObjectOfType<Popup_Message>(), nullptr);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace profile_test
