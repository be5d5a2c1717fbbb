// The profile card: picture states, tab states, the name button's place and closing.
#include <gtest/gtest.h>

#include "backend/Popup_User_Information.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/PopupAdministrator.h"
#include "tests/support/GameHarness.h"

namespace {

// Creates the profile card from its template for each test and checks what its methods do to the
// pictures, tabs and name button. The tests call those methods directly and read the popup's own
// widgets, and the closing goes through the card's Exit button.
class PopupUserInformationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The count is static and outlives a test, so it is reset before the popup opens; the later
    // checks for 1 and 0 depend on that.
    PopupAdministrator::PopupOpenCount = 0;
    popup = engine::Resources::Instantiate<Popup_User_Information>(Popup_User_Information::TemplatePath, {0, 0, -500});
    ASSERT_NE(popup.get(), nullptr);
  }
  test::GameHarness game;
  engine::Ref<Popup_User_Information> popup;
};

TEST_F(PopupUserInformationTest, PicturesBelowFiveArePeopleAndFromFivePets) {
  struct Case {
    int index;
    bool human;
    int state;
  };
  // People use the index as the animation state, so 4 gives 4. Pets start again from 0 at index 5,
  // so 12 gives 12 - 5 = 7.
  for (const Case& c : {Case{0, true, 0}, Case{4, true, 4}, Case{5, false, 0}, Case{12, false, 7}}) {
    popup->SetProfile(c.index);
    EXPECT_EQ(popup->Picture_Human->gameObject()->activeSelf(), c.human) << c.index;
    EXPECT_EQ(popup->Picture_Pet->gameObject()->activeSelf(), !c.human) << c.index;
    EXPECT_EQ((c.human ? popup->Picture_Human : popup->Picture_Pet)->currentAnimation(), c.state) << c.index;
  }
}

TEST_F(PopupUserInformationTest, OnlyTheSelectedTabIsLitAndLocked) {
  popup->EnableMenuButton(1);
  for (std::size_t i = 0; i < popup->ToggleBtns.size(); ++i) {
    const EZGUIBtnItem& tab = popup->ToggleBtns[i];
    const bool selected = i == 1;
    const engine::Color color = selected ? popup->TouchFontColor : engine::Color{1, 1, 1, 1};
    EXPECT_EQ(tab.image->currentAnimation(), selected ? 1 : 0) << i;
    EXPECT_EQ(tab.button->interactable(), !selected) << i;
    EXPECT_EQ(tab.text->color(), color) << i;
    EXPECT_EQ(tab.arrow->activeSelf(), selected) << i;
    EXPECT_EQ(tab.arrowSprite->GetColor(), color) << i;
  }
}

TEST_F(PopupUserInformationTest, TheNameButtonSitsAfterTheNameAndExitCloses) {
  popup->Text_Name->SetText("Maplewood");
  popup->Initialize();
  const engine::Vec3 name = popup->Text_Name->transform()->localPosition();
  const engine::Vec3 button = popup->Tf_NameChangeBtn->localPosition();
  // The text starts at the box's left edge, its centre minus half the width. Adding the preferred
  // width reaches the end of the name, and 45 more is the gap.
  EXPECT_FLOAT_EQ(button.x, name.x - popup->Text_Name->boxSize().x / 2 + popup->Text_Name->preferredWidth() + 45);
  EXPECT_FLOAT_EQ(button.y, name.y + 2);
  EXPECT_FLOAT_EQ(button.z, name.z);
  EXPECT_EQ(PopupAdministrator::PopupOpenCount, 1);
  ASSERT_TRUE(game.Press(popup.get(), "Exit"));
  game.Steps(3);
  // The Ref turns false once the popup is destroyed, which the frames before this allow for.
  EXPECT_FALSE(popup);
  EXPECT_EQ(PopupAdministrator::PopupOpenCount, 0);
}

}  // namespace
