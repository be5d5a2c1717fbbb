// The flying star, the chapter-clear celebration and the not-enough-stars popup from their templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Button.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/StaticSetting.h"
#include "story/Effect_ChapterClear.h"
#include "story/Popup_NotenoughStar.h"
#include "story/StarEffect.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class QuestEffectsTest : public profile_test::ProfileTest {
 protected:
  QuestEffectsTest() {
    NewPlayer();
    Localization::Instance()->ChangeLanguage(Language::English);
    harness_.Step();
  }
};

TEST_F(QuestEffectsTest, StarFliesShrinkingArrivesOnItsEventOnceAndReturnsToThePool) {
  auto* star = engine::Resources::Instantiate<StarEffect>(StarEffect::TemplatePath);
  ASSERT_NE(star->tf_endPoint, nullptr);
  EXPECT_FALSE(star->gameObject()->activeSelf());
  // Five launches 0.2 s apart must not outlast a flight, and the flight must signal its arrival.
  const float length = star->sk->state().Duration(StarEffect::MoveAnimation);
  EXPECT_GT(length, 0);
  EXPECT_LT(length, 1.0f);

  int arrivals = 0;
  // The arguments are start, end, start scale, end scale and arrival callback. The star itself is
  // placed at the start and its end-point child at the target.
  star->Move({-300, 300, -10}, {200, -100, -10}, 1.25f, 0.3f, [&] { ++arrivals; });
  EXPECT_TRUE(star->IsMove);
  EXPECT_TRUE(star->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(star->transform()->position().x, -300);
  EXPECT_FLOAT_EQ(star->tf_endPoint->position().x, 200);

  int ignored = 0;
  // The rejected call must also lose its callback: the count is checked again after the first
  // flight has ended, so a launch merely put off would show up.
  star->Move({0, 0, -10}, {0, 0, -10}, 1, 1, [&] { ++ignored; });
  EXPECT_FLOAT_EQ(star->tf_endPoint->position().x, 200) << "a second flight is ignored";

  harness_.RunFor(length / 2, 0.01f);
  const float half = star->tf_endPoint->localScale().x;
  // The scale falls evenly over the clip from 1.25 to 0.3, a drop of 0.95, so halfway it is 1.25 -
  // 0.475 = 0.775. The tolerance absorbs the frame steps.
  EXPECT_NEAR(half, 1.25f - 0.5f * 0.95f, 0.03f);
  EXPECT_EQ(arrivals, 0);
  ASSERT_TRUE(harness_.RunUntil([&] { return arrivals > 0; }, 1, 0.01f));
  EXPECT_FALSE(star->IsMove);
  EXPECT_TRUE(star->gameObject()->activeSelf()) << "arrived, still visible";
  // Another full clip length takes the flight past its end, where the end-of-clip arrival must not
  // count a second time.
  harness_.RunFor(length, 0.01f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(ignored, 0);
  EXPECT_FALSE(star->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(star->tf_endPoint->localScale().x, 0.3f);

  // Back in the pool, it can fly again.
  star->Move({0, 0, -10}, {50, 50, -10}, 1.25f, 0.3f, [&] { ++arrivals; });
  // The count going from 1 to 2 shows that the once-per-flight guard is reset by a new launch.
  harness_.RunFor(length + 0.1f, 0.01f);
  EXPECT_EQ(arrivals, 2);
}

// A flight whose clip carries no event still arrives, once, when the clip ends: the quest start
// counts arrivals and must not wait for ever.
TEST_F(QuestEffectsTest, AStarWhoseClipFiresNoEventArrivesAtTheClipsEnd) {
  const auto shipped = engine::Resources::LoadText("Meta/Skeletons/StarEffect");
  ASSERT_TRUE(shipped.has_value());
  engine::Json model = *engine::json::Parse(*shipped);
  model["animations"]["move_normal"].erase("events");
  // The edited text has to be in place before the star is instantiated, or the flight would play
  // the clip with its event.
  engine::Resources::SetText("Meta/Skeletons/StarEffect", model.dump());
  auto* star = engine::Resources::Instantiate<StarEffect>(StarEffect::TemplatePath);
  const float length = star->sk->state().Duration(StarEffect::MoveAnimation);
  int arrivals = 0;
  star->Move({0, 0, -10}, {100, 0, -10}, 1.25f, 0.3f, [&] { ++arrivals; });
  harness_.RunFor(length * 0.9, 0.01f);
  EXPECT_EQ(arrivals, 0);
  // This brings the total to 1.1 clip lengths plus 0.05 s, safely past the end.
  harness_.RunFor(length * 0.2 + 0.05, 0.01f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(star->IsMove);
  EXPECT_FALSE(star->gameObject()->activeSelf());
  harness_.RunFor(1, 0.01f);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(QuestEffectsTest, ChapterClearDarkensCelebratesInTheLanguageAndFadesAway) {
  const std::pair<Language, const char*> skins[] = {{Language::Korean, "text_kor"},
                                                    {Language::English, "text_eng"},
                                                    {Language::Chinese_S, "text_eng"},
                                                    {Language::Chinese_T, "text_eng"}};
  for (const auto& [language, skin] : skins) {
    Localization::Instance()->ChangeLanguage(language);
    // Clearing the recorder on each pass makes the expected sound counts of 1 apply to one
    // celebration, not to the sum over languages.
    engine::AudioSystem::Recorder().Clear();
    auto* effect = engine::Resources::Instantiate<Effect_ChapterClear>(Effect_ChapterClear::TemplatePath);
    engine::Ref<Effect_ChapterClear> alive(effect);
    effect->Play();
    harness_.RunFor(0.25, 0.01f);
    // Half of the final 0.7 after 0.25 s means a fade of 0.5 s; the next 0.3 s takes it past the
    // end, so the full value can be compared exactly.
    EXPECT_NEAR(effect->BackBlock->GetColor().a, 0.35f, 0.03f);
    harness_.RunFor(0.3, 0.01f);
    EXPECT_FLOAT_EQ(effect->BackBlock->GetColor().a, 0.7f);
    EXPECT_EQ(effect->Sk_Effect->skeleton().skinName(), skin);
    EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/fireworks"), 1u);
    EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/BGM/bgm_clear"), 1u);
    ASSERT_TRUE(harness_.RunUntil([&] { return effect->IsDisappearStart; }, 10, 0.01f));
    EXPECT_FLOAT_EQ(effect->BackBlock->GetColor().a, 0.7f) << "dark until the end event";
    // The fade out mirrors the fade in: half dark after 0.25 s, and the object gone by 0.55 s.
    harness_.RunFor(0.25, 0.01f);
    EXPECT_NEAR(effect->BackBlock->GetColor().a, 0.35f, 0.03f);
    harness_.RunFor(0.3, 0.01f);
    EXPECT_FALSE(alive) << skin;
  }
}

class NotenoughStarTest : public QuestEffectsTest {
 protected:
  NotenoughStarTest() {
    // The manager must exist before a popup opens, so that the popup has somewhere to register its
    // back key.
    back_ = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    harness_.Step();
  }
  Popup_NotenoughStar* Open() {
    PopupAdministrator::CreateNotenoughStarPopup([this] { ++plays_; });
    auto* popup = harness_.FindComponent<Popup_NotenoughStar>();
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing popup is
    // reported here and null is returned.
    EXPECT_NE(popup, nullptr);
    if (popup) {
      EXPECT_FLOAT_EQ(popup->transform()->position().z, -700);
    }
    return popup;
  }
  BackButtonManager* back_ = nullptr;
  int plays_ = 0;
};

TEST_F(NotenoughStarTest, PlayEmptiesTheBackKeysAndOpensTheTycoonStart) {
  auto* other = engine::GameObject::Create("Under")->AddComponent<StarEffect>();
  back_->Add(other, "Exit");  // an entry of the screen under it
  // The flag is static and outlives a test, so it is cleared first; true afterwards can then come
  // only from this run.
  StaticSetting::SetOpenStory = false;
  engine::Ref<Popup_NotenoughStar> popup(Open());
  EXPECT_EQ(back_->Count(), 2);
  ASSERT_TRUE(harness_.Press(popup.get(), "Play"));
  harness_.Step();
  EXPECT_EQ(plays_, 1);
  EXPECT_TRUE(StaticSetting::SetOpenStory);
  EXPECT_FALSE(popup);
  // Only the tycoon start's own entry is left.
  ASSERT_EQ(back_->Count(), 1);
  // Entry 0 existing after the press shows that numbering starts again from 0 once the keys are
  // emptied. Its owner must be a live object other than the one registered above.
  EXPECT_NE(back_->DIC_BACKBTN.at(0).script.get(), other);
  EXPECT_NE(back_->DIC_BACKBTN.at(0).script.get(), nullptr);
}

TEST_F(NotenoughStarTest, ExitDropsOnlyItsBackKey) {
  StaticSetting::SetOpenStory = false;
  engine::Ref<Popup_NotenoughStar> popup(Open());
  EXPECT_EQ(back_->Count(), 1);
  ASSERT_TRUE(harness_.Press(popup.get(), "Exit"));
  harness_.Step();
  EXPECT_FALSE(popup);
  EXPECT_EQ(back_->Count(), 0);
  EXPECT_EQ(plays_, 0);
  EXPECT_FALSE(StaticSetting::SetOpenStory);
}

}  // namespace
