/*
 * Checks the reward reveal, the gift box that can precede it and the package path that opens it
 * from UserManager. A reveal lays its items out in a row and slides them in; a tap during the
 * slides snaps them into place, and a tap once they are open collects, which runs the close
 * callback once and removes the reveal. The tests drive this with Touch and stepped time, and the
 * last one repeats it through real button presses in the loaded house scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "house/TopInfoBar.h"
#include "engine/text/Format.h"
#include "profile/CurrencyEffect.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "profile/Effect_OpenGiftBox.h"
#include "profile/UserManager.h"
#include "shell/EffectListObject.h"
#include "shell/TextCounter.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

using RT = RewardType;

// The reveal holds a slot for many reward types and switches on those it needs. The result follows
// the order of Objects, not the order of the items.
std::vector<EffectListObject*> ActiveSlots(const Effect_GetReward& reveal) {
  std::vector<EffectListObject*> active;
  for (EffectListObject* slot : reveal.Objects)
    if (slot->gameObject()->activeSelf()) active.push_back(slot);
  return active;
}
// Gives null for a type without a slot, such as a pet, so a caller that uses the result directly
// must ask for a type that has one.
EffectListObject* SlotOf(const Effect_GetReward& reveal, RT type) {
  for (EffectListObject* slot : reveal.Objects)
    if (slot->MyType == type) return slot;
  return nullptr;
}

class Effect_GetRewardTest : public profile_test::ProfileTest {
 protected:
  Effect_GetReward* Make() {
    return engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath);
  }
};

TEST_F(Effect_GetRewardTest, SlotsArePlacedByItemPosition) {
  struct Case {
    std::vector<EffectListItem> items;
    std::vector<float> xs;  // of the slots that show, in item order
  };
  // Places are 250 apart and centred on 0. Three items give -250, 0 and 250; two give -125 and
  // 125, which is why cash sits at 125 beside a pet that shows nothing.
  const Case cases[] = {
      {{{RT::Currency_Cash, 10}, {RT::Currency_Upgrade, 20}, {RT::StoryCurrency, 3}}, {-250, 0, 250}},
      {{{RT::Currency_Upgrade, 20}}, {0}},
      // A pet has no slot but keeps its place in the row.
      {{{RT::pet, 2}, {RT::Currency_Cash, 5}}, {125}},
  };
  for (const Case& c : cases) {
    Effect_GetReward* reveal = Make();
    reveal->Initialize(nullptr, c.items, false, nullptr, 0.7f, "");
    std::vector<float> xs;
    // Walks the items, not the slots, so the positions come out in item order and a type without a
    // slot is passed over.
    for (const EffectListItem& item : c.items)
      if (EffectListObject* slot = SlotOf(*reveal, item.type); slot && slot->gameObject()->activeSelf())
        xs.push_back(slot->EndXPos);
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(ActiveSlots(*reveal).size(), c.xs.size());
    engine::Destroy(reveal->gameObject());
    // Lets the destroyed reveal go before the next case builds its own.
    harness_.Step();
  }
}

TEST_F(Effect_GetRewardTest, OpeningThenCollecting) {
  Effect_GetReward* reveal = Make();
  engine::Ref<Effect_GetReward> ref(reveal);
  int closes = 0;
  reveal->Initialize(nullptr, {{RT::Currency_Cash, 10}, {RT::Buff_InfinityGamePlayCurrency, 600}}, false,
                     [&] { ++closes; }, 0.7f, "Well done");
  harness_.Step();
  EXPECT_FALSE(reveal->Go_TapText->activeSelf());
  EXPECT_EQ(reveal->BackBlock->GetColor().a, 0.7f);
  EffectListObject* buff = SlotOf(*reveal, RT::Buff_InfinityGamePlayCurrency);
  // The endless-play buff shows no count text, although its item carries 600.
  EXPECT_FALSE(buff->Text_Count->gameObject()->activeSelf());
  // The second slot starts its slide 0.1 s after the first.
  EXPECT_TRUE(SlotOf(*reveal, RT::Currency_Cash)->IsAnimation);
  EXPECT_FALSE(buff->IsAnimation);
  harness_.RunFor(0.1);
  EXPECT_TRUE(buff->IsAnimation);
  // About 0.4 s in, the slides are not done; the further 0.5 s below is enough for both.
  harness_.RunFor(0.3);
  EXPECT_FALSE(reveal->IsAllOpenedItem);
  harness_.RunFor(0.5);
  EXPECT_TRUE(reveal->IsAllOpenedItem);
  EXPECT_EQ(reveal->Text_Ment->text(), "Well done");
  EXPECT_TRUE(reveal->Go_TapText->activeSelf());
  EXPECT_EQ(buff->transform()->localPosition().x, 125);
  // The items are already open, so this single tap collects. The callback runs inside the call,
  // while the object itself goes by the next step.
  reveal->Touch();
  EXPECT_EQ(closes, 1);
  reveal->Touch();
  harness_.Step();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ref);
}

// With the third argument true, collecting does not close at once: the icons fly off while the
// backdrop fades, and the callback waits for the fade to end.
TEST_F(Effect_GetRewardTest, LastFlightFadesTheBackdropWhileIconsFly) {
  Effect_GetReward* reveal = Make();
  engine::Ref<Effect_GetReward> ref(reveal);
  int closes = 0;
  reveal->Initialize(nullptr, {{RT::Currency_Cash, 10}, {RT::Currency_Upgrade, 99}}, true, [&] { ++closes; }, 0.7f, "");
  reveal->Touch();  // snaps
  EXPECT_EQ(reveal->Text_Ment->text(), "");
  EXPECT_TRUE(reveal->Go_TapText->activeSelf());
  engine::Ref<EffectListObject> cash(SlotOf(*reveal, RT::Currency_Cash));
  reveal->Touch();  // collects
  EXPECT_FALSE(reveal->Go_TapText->activeSelf());
  // Detached from the reveal, the icon can outlive it. The checks below find the reveal gone after
  // 0.55 s and the icon still there.
  EXPECT_EQ(cash->transform()->parent(), nullptr);
  EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/ui_in"), 2u);
  harness_.RunFor(0.25);
  // Half of the 0.5 s fade has passed, so the 0.7 alpha is down to about 0.35.
  EXPECT_NEAR(reveal->BackBlock->GetColor().a, 0.35f, 0.05f);
  reveal->Touch();  // later taps do nothing
  EXPECT_EQ(closes, 0);
  harness_.RunFor(0.3);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(cash);  // still on its way
  // 0.75 s after the collecting tap the flight is over and the icon has removed itself.
  harness_.RunFor(0.2);
  EXPECT_FALSE(cash);
}

TEST_F(Effect_GetRewardTest, GiftBoxOpensThenTheRevealTakesItAlong) {
  auto* box = engine::Resources::Instantiate<Effect_OpenGiftBox>(Effect_OpenGiftBox::TemplatePath);
  ASSERT_NE(box, nullptr);
  engine::Ref<Effect_OpenGiftBox> boxRef(box);
  // Starts out empty and is filled by the box's callback, so it also tells whether the box has
  // opened yet.
  engine::Ref<Effect_GetReward> reveal;
  int closes = 0;
  box->Play({0, 0, -900}, [&] {
    Effect_GetReward* made = Make();
    made->transform()->SetPosition({0, 0, -910});
    // Handing over the box's object ties it to the reveal, which takes it away when it closes.
    made->Initialize(box->gameObject(), {{RT::StoryCurrency, 5}}, false, [&] { ++closes; }, 0.7f, "");
    reveal = engine::Ref<Effect_GetReward>(made);
  });
  // The box effect is placed 5 units off the depth given to Play: -900 becomes -905.
  EXPECT_EQ(box->Sk_Effect->transform()->position().z, -905);
  harness_.RunFor(0.25);
  EXPECT_NEAR(box->BackBlock->GetColor().a, 0.35f, 0.05f);
  harness_.RunFor(0.3);  // "open" plays; its event comes at 0.5 s, its end at 0.8 s
  // A tap 0.55 s in is ignored, as the lid has only just begun to open.
  box->Touch();
  EXPECT_FALSE(box->IsDisappearStart);
  // 1.05 s in total: the backdrop took 0.5 s and the event comes 0.5 s into "open", so the
  // callback has just made the reveal.
  harness_.RunFor(0.5);
  ASSERT_TRUE(reveal);
  const auto& recorder = engine::AudioSystem::Recorder();
  EXPECT_EQ(recorder.Count(engine::AudioRecord::Kind::Play, "Sounds/present_open"), 1u);
  EXPECT_EQ(recorder.Count(engine::AudioRecord::Kind::Play, "Sounds/mission_check"), 1u);
  box->Touch();  // not yet: the lid is still opening
  EXPECT_FALSE(box->IsDisappearStart);
  // At 1.45 s the animation, which ends near 1.3 s, is over and taps count.
  harness_.RunFor(0.4);
  EXPECT_TRUE(box->IsTouchValid);
  // Two taps close the reveal whether or not its slide has finished: either the first snaps and
  // the second collects, or the first collects and the second is ignored.
  reveal->Touch();
  reveal->Touch();
  harness_.Step();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(reveal);
  EXPECT_FALSE(boxRef);
}

TEST_F(Effect_GetRewardTest, GiftBoxClosesOnATapOnceOpen) {
  auto* box = engine::Resources::Instantiate<Effect_OpenGiftBox>(Effect_OpenGiftBox::TemplatePath);
  engine::Ref<Effect_OpenGiftBox> ref(box);
  int opened = 0;
  box->Play({0, 0, -900}, [&] { ++opened; });
  // Past the end of "open" near 1.3 s. This callback makes no reveal, so the box has to close by
  // its own tap.
  harness_.RunFor(1.5);
  EXPECT_EQ(opened, 1);
  box->Touch();
  EXPECT_TRUE(box->IsDisappearStart);
  // Taps are switched off as soon as the fade starts, so the closing cannot be started twice.
  EXPECT_FALSE(box->IsTouchValid);
  harness_.RunFor(0.25);
  EXPECT_NEAR(box->BackBlock->GetColor().a, 0.35f, 0.1f);
  harness_.RunFor(0.35);
  EXPECT_FALSE(ref);
}

// Adds nothing to the fixture; it only gives the package tests their own suite.
class PackageRevealTest : public profile_test::ProfileTest {};

TEST_F(PackageRevealTest, ListOrderAndPlacement) {
  NewPlayer();
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  // The reveal is placed relative to the main camera: 50 in front of -1000 gives the -950 expected
  // below.
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform()->SetPosition({0, 0, -1000});
  cameraObject->AddComponent<engine::Camera>();
  struct Case {
    int cash, candy, item;
    std::vector<RT> shown;
  };
  // A zero amount leaves its entry out, and one item amount turns into four entries with that same
  // count. So 5, 7, 1 gives cash 5, candy 7 and four items of 1.
  const Case cases[] = {
      {0, 0, 3, {RT::Item_NotBreak, RT::Item_ImmediatelyCreate, RT::Item_DoubleUpgradeCurrency, RT::Item_CureAll}},
      {100, 0, 0, {RT::Currency_Cash}},
      {5, 7, 1,
       {RT::Currency_Cash, RT::Currency_Decoration, RT::Item_NotBreak, RT::Item_ImmediatelyCreate,
        RT::Item_DoubleUpgradeCurrency, RT::Item_CureAll}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> order;
    User& user = *UserManager::user;
    const int cashListener = user.OnUpdateCashCurrency.Add([&](int) { order.push_back("cash"); });
    const int candyListener = user.OnUpdateDecorationCurrency.Add([&](int) { order.push_back("candy"); });
    UserManager::RewardReceiveEffect(c.cash, c.candy, c.item, [&] { order.push_back("complete"); });
    auto* reveal = engine::FindObjectOfType<Effect_GetReward>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->transform()->position(), engine::Vec3(0, 0, -950));
    std::vector<RT> shown;
    for (const EffectListItem& item : reveal->items) shown.push_back(item.type);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(ActiveSlots(*reveal).size(), c.shown.size());
    for (const EffectListItem& item : reveal->items)
      EXPECT_EQ(item.count, item.type == RT::Currency_Cash ? c.cash : item.type == RT::Currency_Decoration ? c.candy : c.item);
    EXPECT_FALSE(reveal->IsUselastFlyingEffect);
    // No time has passed since the reveal was made, so the first tap snaps and the second
    // collects.
    reveal->Touch();
    reveal->Touch();
    // Both figures refresh before the caller is told, and they do so even when that currency's
    // amount is zero.
    EXPECT_EQ(order, (std::vector<std::string>{"cash", "candy", "complete"}));
    harness_.Step();
    // The listeners hold a reference to this case's order list, so they must come off before it
    // goes out of scope.
    user.OnUpdateCashCurrency.Remove(cashListener);
    user.OnUpdateDecorationCurrency.Remove(candyListener);
  }
}

TEST_F(PackageRevealTest, WithoutItsTemplateTheFiguresRefreshAndTheCallerGoesOn) {
  NewPlayer();
  // A builder that returns null stands in for a template that cannot be made. The call must then
  // do the refreshes and the completion itself, without waiting for a tap.
  engine::Resources::RegisterTemplate(Effect_GetReward::TemplatePath,
                                      [] { return static_cast<engine::GameObject*>(nullptr); });
  std::vector<std::string> order;
  UserManager::user->OnUpdateCashCurrency.Add([&](int) { order.push_back("cash"); });
  UserManager::user->OnUpdateDecorationCurrency.Add([&](int) { order.push_back("candy"); });
  UserManager::RewardReceiveEffect(100, 0, 0, [&] { order.push_back("complete"); });
  // Put back because the registration is shared, and other tests need the real reveal.
  engine::Resources::RegisterTemplate(Effect_GetReward::TemplatePath, Effect_GetReward::Build);
  EXPECT_EQ(order, (std::vector<std::string>{"cash", "candy", "complete"}));
  EXPECT_TRUE(harness_.Logged("no package reveal"));
}

// In the house after the start-up road: a shop package's reveal, then the bar counting up.
class PackageInTheHouse : public ::testing::Test {
 protected:
  // The harness member is built before this body runs and destroyed after the destructor's body,
  // so the road state begins and ends while the harness exists.
  PackageInTheHouse() { test::BeginStartUpRoad(); }
  ~PackageInTheHouse() override { test::EndStartUpRoad(); }
  test::GameHarness game;
};

TEST_F(PackageInTheHouse, RevealSlidesInTapsOpenAndClosedThenTheJewelsCount) {
  test::ReturningPlayerSettings();
  engine::Prefs::SetInt("firstAppOpen", 1);
  game.LoadScene(0);
  ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 30));
  game.RunFor(1);
  TopInfoBar* bar = TopInfoBar::Instance();
  ASSERT_NE(bar, nullptr);
  UserManager::user->cashCurrency = 0;
  // The field was written directly, which raises no event, so the bar has to be told to read it
  // again.
  bar->UpdateInformationImmediatly();
  EXPECT_EQ(bar->Text_CashCurrency->GetText(), "0");

  int completes = 0;
  UserManager::AddInAppItem(InAppItemType::Package, 2, [&] { ++completes; });
  EXPECT_EQ(UserManager::user->cashCurrency, 1000);
  auto* reveal = game.FindComponent<Effect_GetReward>();
  ASSERT_NE(reveal, nullptr);
  std::vector<float> xs;
  for (EffectListObject* slot : ActiveSlots(*reveal)) xs.push_back(slot->EndXPos);
  // Slots come in the order of Objects, so they are sorted before being compared with the five
  // places 250 apart.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-500, -250, 0, 250, 500}));

  game.RunFor(0.15);
  // 0.15 s in, the slides are still running, so this press snaps them.
  ASSERT_TRUE(game.PressButton("Effect_GetReward/BackBlock"));
  EXPECT_TRUE(reveal->IsAllOpenedItem);
  EXPECT_TRUE(reveal->Go_TapText->activeSelf());
  EXPECT_EQ(reveal->Text_Ment->text(), "");
  for (EffectListObject* slot : ActiveSlots(*reveal)) EXPECT_EQ(slot->transform()->localPosition().x, slot->EndXPos);
  game.RunFor(1);
  // The profile already holds 1000, but the bar keeps the old figure until the reveal is
  // collected.
  EXPECT_EQ(bar->Text_CashCurrency->GetText(), "0");
  EXPECT_EQ(completes, 0);

  ASSERT_TRUE(game.PressButton("Effect_GetReward/BackBlock"));
  EXPECT_EQ(completes, 1);
  // Samples the count part-way; it is done by 0.55 s.
  game.RunFor(0.25);
  const std::string midway = bar->Text_CashCurrency->GetText();
  EXPECT_NE(midway, "0");
  EXPECT_NE(midway, "1,000");
  game.RunFor(0.3);
  EXPECT_EQ(bar->Text_CashCurrency->GetText(), "1,000");
  EXPECT_EQ(game.FindComponent<Effect_GetReward>(), nullptr);
  game.RunFor(1);
  EXPECT_EQ(completes, 1);

  // A gold flight in the same house: credited at the call, shown when the icon lands.
  auto* flight = engine::Resources::Build(CurrencyEffect::Build)->GetComponent<CurrencyEffect>();
  flight->Initialize();
  flight->Set(CurrencyType::Upgrade, true, false);
  const int gold = UserManager::user->upgradeCurrency;
  const std::string shownGold = bar->Text_UpgradeCurrency->GetText();
  int landed = 0;
  flight->Play(CurrencyType::Upgrade, {0, 0, -900}, UserCV::RewardEffectTargetPosition(CurrencyType::Upgrade), 1, 1,
               250, true, [&] { ++landed; });
  EXPECT_EQ(UserManager::user->upgradeCurrency, gold + 250);
  game.RunFor(0.9);
  EXPECT_EQ(bar->Text_UpgradeCurrency->GetText(), shownGold);
  EXPECT_EQ(landed, 0);
  // 1.6 s after the call: the landing comes at 1 s and the bar then needs about half a second to
  // count up.
  game.RunFor(0.7);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(bar->Text_UpgradeCurrency->GetText(), engine::FormatGroupedForDevice(gold + 250));
}

}  // namespace
