/*
 * Plays the intro cartoon on simulated game time and checks when touches count, how the captions
 * follow the clip and that the next scene loads exactly once. The fixture builds the scene, starts
 * it and counts loads of scene 2 through the scene-loaded event. There are two ways to that scene:
 * a touch, which starts a fade to black, and the end of the clip. The tests move time to points
 * inside the fades and read alpha values there, so the expected numbers follow from the fade
 * lengths. The skip hint is tested alone, without the cartoon.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/Localization.h"
#include "shell/ResolutionController.h"
#include "story/CartoonManager.h"
#include "story/CartoonSkipBtn.h"
#include "tests/support/GameHarness.h"

namespace {

// The cartoon scene built by hand and started as a first run starts it; the scene it loads next is
// scene 2, whose loads are counted.
class CartoonManagerTest : public ::testing::Test {
 protected:
  CartoonManagerTest() {
    engine::Prefs::SetInt("Language", 1);
    Localization::Instance()->ChangeLanguage(Language::English);
    ResolutionController::CreateRoot();
    // The handler is added before the cartoon starts, so a load that came too early would be
    // counted too.
    loads_ = engine::SceneManager::sceneLoaded().Add([this](int scene) {
      if (scene == 2) ++loadsOfNext;
    });
    CartoonManager::BuildScene();
    cartoon = CartoonManager::Instance();
    // The two colours differ only in alpha, from 1 to 0, and the last argument is the scene to
    // load when the cartoon is over.
    cartoon->Initialize({1, 1, 1, 1}, {1, 1, 1, 0}, 2);
  }
  // The handler captures this fixture, and the event outlives it, so it must be removed here.
  ~CartoonManagerTest() override { engine::SceneManager::sceneLoaded().Remove(loads_); }

  float CaptionAlpha() const { return cartoon->Text_Description->color().a; }
  std::string Caption() const { return cartoon->Text_Description->text(); }
  float BlockAlpha() const { return cartoon->Ps_Block->alpha(); }
  // Game time of the clip's event of that name.
  float EventTime(const std::string& name) const {
    for (const auto& e : cartoon->Sk_Cartoon->data().FindAnimation(CartoonManager::ClipName)->events)
      if (e.name == name) return e.time;
    // ADD_FAILURE records the failure without stopping the test, so a time still has to be
    // returned.
    ADD_FAILURE() << "no event " << name;
    return 0;
  }

  test::GameHarness game_;
  CartoonManager* cartoon = nullptr;
  int loadsOfNext = 0;
  int loads_ = 0;
};

// A touch counts only once the cover fade is over, at 0.5 s. The black fade then takes 1 s:
// halfway the block's alpha is about 0.5, at 0.9 s nothing has loaded, and the load comes within
// the next 0.3 s.
TEST_F(CartoonManagerTest, TouchesDuringTheCoverFadeAreIgnoredAndTheFirstOneAfterStartsTheBlackFade) {
  EXPECT_TRUE(cartoon->IsWait);
  game_.Touch(640, 360);
  EXPECT_FALSE(cartoon->ValidSkip);
  game_.RunFor(0.5);
  EXPECT_FALSE(cartoon->IsWait);
  game_.Touch(640, 360);
  EXPECT_TRUE(cartoon->IsNext);
  game_.RunFor(0.5);
  EXPECT_NEAR(BlockAlpha(), 0.5f, 0.05f);
  game_.Touch(100, 100);  // further touches change nothing
  game_.RunFor(0.4);
  EXPECT_EQ(loadsOfNext, 0);
  EXPECT_FALSE(cartoon->skipBtn->IsEnable) << "the cartoon's own flow shows no hint";
  ASSERT_TRUE(game_.RunUntil([&] { return loadsOfNext > 0; }, 0.3));
  // The extra second would show a second load, caused for example by the repeated touch.
  game_.RunFor(1);
  EXPECT_EQ(loadsOfNext, 1);
}

TEST_F(CartoonManagerTest, CaptionsFollowTheClipsEvents) {
  double now = 0;
  // Turns a time counted from the start of the cartoon into the step still to run: after at(0.5),
  // at(1.1) runs 0.6 s. The times must therefore rise from call to call.
  const auto at = [&](double time) {
    game_.RunFor(time - now);
    now = time;
  };
  EXPECT_EQ(Caption(), Localization::Get("UI_MainStory0"));
  at(0.5);
  EXPECT_NEAR(CaptionAlpha(), 0.5f, 0.05f) << "the first caption fades in over 1 s, beside the cover fade";
  at(1.1);
  EXPECT_EQ(CaptionAlpha(), 1);

  // Caption 1: out over 0.8 s, switched, in over 0.8 s.
  const double first = EventTime("1");
  // Halfway through the 0.8 s fade-out, so alpha is about 0.5 and the old text still stands.
  at(first + 0.4);
  EXPECT_EQ(Caption(), Localization::Get("UI_MainStory0"));
  EXPECT_NEAR(CaptionAlpha(), 0.5f, 0.06f);
  // 0.8 s of fading out and 0.4 s of fading in give about 0.5 again, now with the new text. At
  // 1.55 s the fade-in has run 0.75 of 0.8 s, which is about 0.94.
  at(first + 1.2);
  EXPECT_EQ(Caption(), Localization::Get("UI_MainStory1"));
  EXPECT_NEAR(CaptionAlpha(), 0.5f, 0.06f);
  at(first + 1.55);
  EXPECT_GT(CaptionAlpha(), 0.9f);

  // "end" empties it after 0.5 s and nothing fades back in.
  const double end = EventTime("end");
  at(end + 0.25);
  EXPECT_NEAR(CaptionAlpha(), 0.5f, 0.06f);
  at(end + 0.55);
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(CaptionAlpha(), 0);
  EXPECT_EQ(loadsOfNext, 0);
  ASSERT_TRUE(game_.RunUntil([&] { return loadsOfNext > 0; }, 1)) << "the clip's end loads the next scene";
}

// The touch comes 0.5 s before the clip ends, while the black fade needs 1 s, so the clip runs out
// in the middle of the fade. Both could load the next scene, and the 2 s that follow cover both
// moments.
TEST_F(CartoonManagerTest, TheClipEndingDuringTheSkipFadeLoadsTheNextSceneOnce) {
  const float clip = cartoon->Sk_Cartoon->state().Duration(CartoonManager::ClipName);
  EXPECT_LE(clip, 12) << "the first-run road has 20 s for the whole start-up";
  game_.RunFor(clip - 0.5);
  game_.Touch(640, 360);
  ASSERT_TRUE(cartoon->IsNext);
  game_.RunFor(2);
  EXPECT_EQ(loadsOfNext, 1);
}

// The second Enable, with 5 s, must change neither the time nor the callback: the hint is gone
// after 1.5 s and the count is 1.
TEST(CartoonSkipBtnTest, FadesInHoldsAndFadesOutThenCallsBack) {
  test::GameHarness game;
  auto* object = engine::GameObject::Create("Hint");
  auto* hint = object->AddComponent<CartoonSkipBtn>();
  hint->image = object->AddComponent<engine::ui::PackedSprite>("icon_skip");
  game.Step();
  EXPECT_EQ(hint->Alpha(), 0);
  int done = 0;
  hint->Enable(0.2f, [&] { ++done; });  // raised to 1 s
  hint->Enable(5, [&] { ++done; });     // ignored while shown
  game.RunFor(0.5);
  EXPECT_EQ(hint->Alpha(), 1);
  game.RunFor(1);
  EXPECT_EQ(hint->Alpha(), 0);
  EXPECT_FALSE(hint->IsEnable);
  EXPECT_EQ(done, 1);

  hint->Enable(3, [&] { ++done; });
  game.RunFor(0.5);
  // A forced hide fades the hint out before its 3 s are over and does not run the callback, so the
  // count stays at 1.
  hint->ForceHide();
  game.RunFor(0.3);
  EXPECT_EQ(hint->Alpha(), 0);
  EXPECT_TRUE(hint->IsEnable) << "a forced hide keeps the flag";
  EXPECT_EQ(done, 1);
}

}  // namespace
