/*
 * Checks the bookkeeping that popups share: the open count, the camera block, the back-key
 * entries, the sounds and the opening animation. Opening a popup raises the count and blocks the
 * camera; closing lowers the count, and the camera is freed once it reaches zero, unless a store
 * is still open. The count and the camera change at once, whereas objects are looked for only
 * after Settle().
 */
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "shell/Popup_Message.h"
#include "shop/Popup_Store.h"
#include "story/MasterNote.h"
#include "tests/shell/PopupFixture.h"

namespace {

using Kind = engine::AudioRecord::Kind;

class PopupBase : public PopupFixture {
 protected:
  Popup_Message* Message(std::function<void(bool)> callback = {}) {
    return PopupAdministrator::CreateYesNoPopup("Title", "Text", "Yes", "No", {0, 0, -900}, std::move(callback),
                                                false, false);
  }
};

TEST_F(PopupBase, TwoPopupsCountUpAndTheCameraComesBackOnTheLastCloseOnly) {
  std::vector<bool> answers;
  Popup_Message* first = Message([&](bool yes) { answers.push_back(yes); });
  Popup_Message* second = Message([&](bool yes) { answers.push_back(yes); });
  EXPECT_EQ(Count(), 2);
  EXPECT_TRUE(CameraBlocked());
  // The older popup closes first, so the count must not rely on last-in, first-out order.
  first->Yes();
  EXPECT_EQ(Count(), 1);
  EXPECT_TRUE(CameraBlocked());
  second->No();
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(CameraBlocked());
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  Settle();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_Message>(true), 0u);
  EXPECT_EQ(back_->Count(), 0);
}

TEST_F(PopupBase, OpeningAgainCountsOnceAndOneDieBringsItBack) {
  Popup_Message* popup = Message();
  popup->OpenPopup(true, true, nullptr);
  // With the factory's own opening this is the third for one popup. It still counts as 1, so a
  // single Die() must bring 0.
  popup->OpenPopup(false, false, nullptr);
  EXPECT_EQ(Count(), 1);
  popup->Die(true);
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(CameraBlocked());
}

TEST_F(PopupBase, AStoreOrAnOpenNoteBookKeepsTheCameraBlocked) {
  PopupAdministrator::CreateStoreUI(StoreType::Cash, "", PopupAdministrator::NoPopupLayer);
  Message()->No();
  // The store is not part of the count, yet it blocks the camera by itself.
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(CameraBlocked());
  engine::FindObjectOfType<Popup_Store>()->Exit();
  EXPECT_FALSE(CameraBlocked());
  Settle();

  PopupAdministrator::CreateMasterNote({0, 0, -600}, true, false, false);
  Popup_Message* over = Message();
  over->No();
  EXPECT_EQ(Count(), 1);  // the note book itself is counted
  EXPECT_TRUE(CameraBlocked());
  MasterNote::MySingleton()->Exit();
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(CameraBlocked());
}

TEST_F(PopupBase, ClosingANeverOpenedPopupDoesNotFreeTheCameraUnderAnOpenOne) {
  Message();
  auto* unopened = engine::Resources::Instantiate<Popup_Message>("Prefabs/Popup/Popup_Message");
  ASSERT_NE(unopened, nullptr);
  // This popup was instantiated but not opened, so its close must not take away the other one's
  // count of 1.
  unopened->Die(true);
  EXPECT_EQ(Count(), 1);
  EXPECT_TRUE(CameraBlocked());
  Settle();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_Message>(), 1u);  // its close hook still ran
}

TEST_F(PopupBase, DieAtZeroStaysAtZeroAndStillRunsTheCloseHook) {
  auto* unopened = engine::Resources::Instantiate<Popup_Message>("Prefabs/Popup/Popup_Message");
  // Subtracting here would give -1, and the next popup to open would then count as 0.
  unopened->Die(false);
  EXPECT_EQ(Count(), 0);
  Settle();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_Message>(), 0u);
}

TEST_F(PopupBase, SoundsAndThePunchScaleOpening) {
  auto& recorder = engine::AudioSystem::Recorder();
  // Drops earlier records, so the exact counts below belong to this popup alone.
  recorder.Clear();
  Popup_Message* popup = Message();
  EXPECT_EQ(recorder.Count(Kind::Play, "Sounds/popup_open"), 1u);
  engine::Transform* tf = popup->transform();
  EXPECT_EQ(tf->localScale(), engine::Vec3(1, 1, 1));  // the punch starts at the end of the frame
  game_.Step();
  // 0.05 seconds falls inside the punch, when the scale has left 1; after 0.3 more it must be
  // back.
  game_.Step(0.05f);
  EXPECT_NE(tf->localScale(), engine::Vec3(1, 1, 1));
  game_.RunFor(0.3);
  EXPECT_EQ(tf->localScale(), engine::Vec3(1, 1, 1));
  popup->No();
  EXPECT_EQ(recorder.Count(Kind::Play, "Sounds/click_common"), 1u);
  EXPECT_EQ(recorder.Count(Kind::Play, "Sounds/popup_closed"), 1u);
}

TEST_F(PopupBase, InstanceFindsAnyPopup) {
  EXPECT_EQ(PopupManager::Instance(), nullptr);
  Popup_Message* popup = Message();
  EXPECT_EQ(PopupManager::Instance(), popup);
  popup->No();
  Settle();
  // Checked after Settle(), when the closed popup's object is gone.
  EXPECT_EQ(PopupManager::Instance(), nullptr);
}

}  // namespace
