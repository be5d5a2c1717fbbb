/*
 * Opens the message, star-rate and language popups through PopupAdministrator and checks what they
 * show, answer and store. A test captures the answers in a lambda, presses buttons by scene path
 * or calls a handler directly, and then reads the captured answers and Count(). Count() is read
 * straight after a close, while the tests that count objects call Settle() first.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/Resources.h"
#include "engine/ui/PackedSprite.h"
#include "engine/text/TextMesh.h"
#include "shell/Localization.h"
#include "shell/Popup_Language.h"
#include "shell/Popup_Message.h"
#include "shell/Popup_StarRate.h"
#include "tests/shell/PopupFixture.h"

namespace {

class MessagePopups : public PopupFixture {};

TEST_F(MessagePopups, OneButtonNoticeCentresYesAndTheBackKeyAnswersFalse) {
  std::vector<bool> answers;
  // The last two flags work separately: the first hides the No button, the second (set in the next
  // test) hides the backdrop.
  Popup_Message* popup = PopupAdministrator::CreateYesNoPopup(
      "Notice", "Check this", "OK", "Cancel", {0, 0, -1200}, [&](bool yes) { answers.push_back(yes); }, true, false);
  EXPECT_EQ(popup->transform()->position(), engine::Vec3(0, 0, -1200));
  EXPECT_FALSE(game_.IsShown("Popup_Message/Go_No"));
  EXPECT_EQ(popup->Go_Yes->transform()->localPosition().x, 0);
  EXPECT_EQ(game_.Text("Popup_Message/Go_Yes/Text_Yes"), "OK");
  EXPECT_EQ(game_.Text("Popup_Message/Go_Title/Text_Title"), "Notice");
  game_.RunFor(0.7);
  game_.PressBack();
  // The back key answers false even though Yes is the only button shown, so a notice's callback
  // has to handle false too.
  EXPECT_EQ(answers, (std::vector<bool>{false}));
  Settle();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_Message>(), 0u);
}

TEST_F(MessagePopups, EmptyTitleAndNoBackdrop) {
  // The empty title hides the whole Go_Title object, not just its text, and {} passes an empty
  // callback.
  PopupAdministrator::CreateYesNoPopup("", "Only text", "Yes", "No", {0, 0, -900}, {}, false, true);
  EXPECT_FALSE(game_.IsShown("Popup_Message/Go_Title"));
  EXPECT_FALSE(game_.IsShown("Popup_Message/Go_BackBlack"));
  EXPECT_EQ(game_.Text("Popup_Message/Text_Description"), "Only text");
  EXPECT_TRUE(game_.IsShown("Popup_Message/Go_No"));
  // A message without callback closes on either button.
  EXPECT_TRUE(game_.PressButton("Popup_Message/Go_No"));
  EXPECT_EQ(Count(), 0);
}

TEST_F(MessagePopups, ButtonsAnswerOnceEvenWithTheBackKeyInTheSameFrame) {
  int answers = 0;
  Popup_Message* popup =
      PopupAdministrator::CreateYesNoPopup("", "Sure?", "Yes", "No", {0, 0, -900}, [&](bool) { ++answers; }, false, false);
  EXPECT_TRUE(game_.PressButton("Popup_Message/Go_Yes"));
  // Called on the popup that Yes has just closed, with no frame run between, as a back key in the
  // same frame would do. The second answer must be dropped and the open count lowered only once.
  popup->No();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(Count(), 0);
}

TEST_F(MessagePopups, LiveOpsLoginReminderIsAMessageOfItsOwnTemplate) {
  std::vector<bool> answers;
  Popup_Message* popup = PopupAdministrator::CreateRecommandSocialLoginForLiveOps(
      "Event", "Sign in to join", "Sign in", "Later", {0, 0, -1000}, [&](bool yes) { answers.push_back(yes); }, false);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gameObject()->name(), "Popup_RecommandSocialLoginForLiveOps");
  EXPECT_TRUE(game_.IsShown("Popup_RecommandSocialLoginForLiveOps/Go_BackBlack"));
  EXPECT_TRUE(game_.PressButton("Popup_RecommandSocialLoginForLiveOps/Go_Yes"));
  EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(MessagePopups, StarRateConfirmRemembersAndOpensTheStorePage) {
  PopupAdministrator::CreatePopupStarRate({0, 0, -1000});
  EXPECT_EQ(game_.Text("Popup_StarRate/Text_Title"), "Rate us");
  EXPECT_TRUE(game_.PressButton("Popup_StarRate/Btn_Confirm"));
  EXPECT_EQ(engine::CheckedPrefs::GetInt("ConfirmStarRate", 0), 1);
  // Stops the test here, because back() on an empty list is undefined.
  ASSERT_FALSE(engine::Application::OpenedUrls().empty());
  EXPECT_EQ(engine::Application::OpenedUrls().back(),
            "https://play.google.com/store/apps/details?id=com.quillbit.house");
  EXPECT_EQ(Count(), 0);
}

TEST_F(MessagePopups, StarRateNextAndTheBackKeyStoreNothing) {
  PopupAdministrator::CreatePopupStarRate({0, 0, -1000});
  EXPECT_TRUE(game_.PressButton("Popup_StarRate/Btn_Next"));
  // Lets the first popup go away, so that the back key below can only concern the second one.
  Settle();
  PopupAdministrator::CreatePopupStarRate({0, 0, -1000});
  game_.RunFor(0.7);
  game_.PressBack();
  Settle();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_StarRate>(), 0u);
  // Asks for the key itself, so even a stored 0 would fail.
  EXPECT_FALSE(engine::CheckedPrefs::HasKey("ConfirmStarRate"));
  EXPECT_TRUE(engine::Application::OpenedUrls().empty());
}

TEST_F(MessagePopups, LanguageChoiceAnswersOnOkAndTakesNoBackKey) {
  std::vector<Language> answers;
  PopupAdministrator::CreatePopupLanguage([&](Language l) { answers.push_back(l); }, {0, 0, -950});
  auto* popup = engine::FindObjectOfType<Popup_Language>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurSelectLanguage, Language::English);
  EXPECT_EQ(popup->Ps_Btns[1]->currentAnimation(), 1);
  // There is one check mark, and it moves by changing parent. Its position is therefore relative
  // to the button that holds it.
  EXPECT_EQ(popup->Tf_Check->parent(), popup->Ps_Btns[1]->transform());
  EXPECT_EQ(game_.Text("Popup_Language/Btn_Korean/Text_Language"), "한국어");
  EXPECT_EQ(back_->Count(), 0);

  EXPECT_TRUE(game_.PressButton("Popup_Language/Btn_Chinese_T"));
  EXPECT_EQ(popup->Ps_Btns[3]->currentAnimation(), 1);
  EXPECT_EQ(popup->Ps_Btns[1]->currentAnimation(), 0);
  EXPECT_EQ(popup->Tf_Check->parent(), popup->Ps_Btns[3]->transform());
  EXPECT_EQ(popup->Tf_Check->localPosition(), engine::Vec3(-140, 0, -1));
  EXPECT_TRUE(answers.empty());  // nothing applied before Ok
  EXPECT_TRUE(game_.PressButton("Popup_Language/Btn_Ok"));
  EXPECT_EQ(answers, (std::vector<Language>{Language::Chinese_T}));
  Settle();

  // The same language still answers.
  PopupAdministrator::CreatePopupLanguage([&](Language l) { answers.push_back(l); }, {0, 0, -950});
  EXPECT_TRUE(game_.PressButton("Popup_Language/Btn_Ok"));
  // The callback only records Chinese_T and does not apply it, so the second popup starts on
  // English again and Ok answers that.
  EXPECT_EQ(answers.back(), Language::English);
}

TEST_F(MessagePopups, LanguageAnswerSkipsAScreenThatClosedMeanwhile) {
  auto* owner = engine::GameObject::Create("Popup_Option");
  auto* ownerComponent = owner->AddComponent<CameraManager>();  // any component stands for the settings popup
  int answers = 0;
  // Built without the factory so that the test can hand its own owner to Initialize().
  auto* popup = engine::Resources::Instantiate<Popup_Language>("Prefabs/Popup/Popup_Language", engine::Vec3{0, 0, -950});
  popup->Initialize([&](Language) { ++answers; }, ownerComponent);
  // The owner has to be gone before Ok() runs. The popup then skips the callback but still closes,
  // which brings the count to 0.
  engine::Destroy(owner);
  Settle();
  popup->Ok();
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(Count(), 0);
}

}  // namespace
