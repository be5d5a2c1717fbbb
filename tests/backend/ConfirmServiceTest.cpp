/*
 * Drives the consent popup by pressing its handlers by name and checks what is ticked, what is
 * stored and whether the popup survives. The fixture builds a new popup for each test. A Ticks
 * value holds one state of the three boxes and the CheckAll flag, so a run of presses can be
 * written as a table of expected states.
 */
#include <gtest/gtest.h>

#include "backend/Popup_ConfirmService.h"
#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "platform/KRVMManager.h"
#include "sdk/crosspromo/PromoLibrary.h"
#include "shell/PopupAdministrator.h"
#include "tests/support/GameHarness.h"

namespace {

struct Ticks {
  bool terms, privacy, all, checkAll;
};

Ticks Read(const Popup_ConfirmService& popup) {
  return {popup.Go_Check1->activeSelf(), popup.Go_Check2->activeSelf(), popup.Go_Check3->activeSelf(),
          popup.CheckAll};
}

void ExpectTicks(const Popup_ConfirmService& popup, Ticks expected, const char* after) {
  const Ticks got = Read(popup);
  EXPECT_EQ(got.terms, expected.terms) << after;
  EXPECT_EQ(got.privacy, expected.privacy) << after;
  EXPECT_EQ(got.all, expected.all) << after;
  EXPECT_EQ(got.checkAll, expected.checkAll) << after;
}

class ConfirmServiceTest : public ::testing::Test {
 protected:
  // CreatePopupConfirmService may return null, as it does once consent is stored, so popup follows
  // object to null and each test asserts on it before use.
  ConfirmServiceTest() {
    promotion = engine::GameObject::Create("KRVMManager")->AddComponent<KRVMManager>();
    object = PopupAdministrator::CreatePopupConfirmService({0, 0, -950});
    popup = object ? object->GetComponent<Popup_ConfirmService>() : nullptr;
  }
  test::GameHarness game;
  KRVMManager* promotion = nullptr;
  engine::GameObject* object = nullptr;
  Popup_ConfirmService* popup = nullptr;
};

TEST_F(ConfirmServiceTest, TicksOneByOneShowTheAllBoxButLeaveItsFlag) {
  ASSERT_NE(popup, nullptr);
  ExpectTicks(*popup, {false, false, false, false}, "opening");
  // The rows share one popup, so each starts from the state the row before left. After Select1 and
  // Select2 the all box shows but the flag is still false, so the first SelectAll raises the flag
  // and keeps the ticks; only the next one clears them.
  const struct {
    const char* handler;
    Ticks after;
  } steps[] = {
      {"Select1", {true, false, false, false}},
      {"Select2", {true, true, true, false}},
      {"SelectAll", {true, true, true, true}},  // both stay ticked
      {"SelectAll", {false, false, false, false}},
      {"SelectAll", {true, true, true, true}},
      {"Select2", {true, false, false, false}},  // untick one: the all flag goes
  };
  for (const auto& step : steps) {
    game.Press(popup, step.handler);
    ExpectTicks(*popup, step.after, step.handler);
  }
}

TEST_F(ConfirmServiceTest, ConfirmNeedsBothAndThenNeverOpensAgain) {
  ASSERT_NE(popup, nullptr);
  // The Ref turns false once the object is destroyed, which the raw pointer could not show.
  engine::Ref<engine::GameObject> ref(object);
  game.Press(popup, "Select1");
  game.Press(popup, "Confirm");
  // A frame passes before the check, so a destruction asked for by Confirm would have happened by
  // now.
  game.Step();
  EXPECT_TRUE(ref);
  EXPECT_EQ(engine::CheckedPrefs::GetInt("AgreeGameUse", 0), 0);
  game.Press(popup, "Select2");
  game.Press(popup, "Confirm");
  game.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine::CheckedPrefs::GetInt("AgreeGameUse", 0), 1);
  EXPECT_TRUE(sdk::crosspromo::PromoLibrary::Get().ConsentGiven()) << "the consent reached the library";
  EXPECT_EQ(PopupAdministrator::CreatePopupConfirmService({0, 0, -950}), nullptr);
}

TEST_F(ConfirmServiceTest, ShowButtonsOpenTheTwoPages) {
  ASSERT_NE(popup, nullptr);
  game.Press(popup, "Show1");
  game.Press(popup, "Show2");
  const auto& urls = engine::Application::OpenedUrls();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_NE(urls[0].find("terms"), std::string::npos);
  EXPECT_NE(urls[1].find("privacy"), std::string::npos);
}

}  // namespace
