/*
 * Sends currency flights at a top bar with known icons and checks what happens at which time. A
 * cash flight has three moments: Play credits the profile inside the call, the event key at 0.9 s
 * bounces the bar's icon, and the landing at 1 s updates the bar's figure, plays the sound and
 * runs the callback. The tests step the harness clock between these moments, so their run times
 * must stay in line with the flight model. Later cases cover flights that cannot run, the bar's
 * own counting and the money label.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/TopInfoBar.h"
#include "profile/CurrencyEffect.h"
#include "profile/MoneyEffectCounting.h"
#include "shell/TextCounter.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/ResolutionController.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/MotionReaders.h"

namespace {

// The flight model's "move" lasts 1 s with its one event key at 0.9 s.
constexpr double kBeforeEvent = 0.8;
// A tenth of a second beyond the 1 s move, so the landing has been stepped through when the checks
// run.
constexpr double kPastLanding = 1.1;

// NewPlayer comes before the bar's Initialize because the bar subscribes to events held by the
// current profile object. The icons are separate objects, so a bounce can be told apart by
// currency.
class CurrencyEffectTest : public profile_test::ProfileTest {
 protected:
  CurrencyEffectTest() {
    NewPlayer();
    auto* barObject = engine::GameObject::Create("TopInfoBar");
    bar_ = barObject->AddComponent<TopInfoBar>();
    auto icon = [&](const char* name, float x) {
      auto* object = engine::GameObject::Create(name, barObject->transform());
      object->transform()->SetPosition({x, 330, -5});
      return object->transform();
    };
    bar_->Tf_UpgradeCurrencyIcon = icon("gold", -300);
    bar_->Tf_CashCurrencyIcon = icon("cash", -100);
    bar_->Tf_StoryCurrencyIcon = icon("star", 100);
    bar_->Tf_DecorationCurrencyIcon = icon("candy", 300);
    bar_->Tf_DecorationCurrencyIconLeft = icon("candyLeft", -500);
    bar_->Tf_GamePlayCurrencyIcon = icon("energy", 500);
    bar_->Tf_PetActionCurrencyIcon = icon("heart", 550);
    bar_->Initialize();
  }

 public:
  // Public because the row lambdas reach it through a CurrencyEffectTest reference, which C++ does
  // not allow for a protected member from inside a derived test class. With set false the effect
  // never gets its Set call, which gives a flight that cannot start.
  CurrencyEffect* MakeEffect(CurrencyType type, bool set = true) {
    auto* effect = engine::Resources::Build(CurrencyEffect::Build)->GetComponent<CurrencyEffect>();
    effect->Initialize();
    if (set) effect->Set(type, true, false);
    return effect;
  }


 protected:
  static int Balance(CurrencyType type) {
    const User& u = *UserManager::user;
    switch (type) {
      case CurrencyType::Upgrade: return u.upgradeCurrency;
      case CurrencyType::Cash: return u.cashCurrency;
      // Both sides share one balance, so the Left row starts from what the Right row has already
      // added.
      case CurrencyType::Decoration_Right:
      case CurrencyType::Decoration_Left: return u.decorationCurrency;
      case CurrencyType::Story: return u.storyCurrency;
      case CurrencyType::Key: return u.keyCurrency;
      case CurrencyType::GamePlay: return u.gamePlayCurrency;
      case CurrencyType::PetAction: return u.petActionCurrency;
    }
    return 0;
  }
  // What the bar last heard for the type; the key count has no figure, so its event is counted.
  int Shown(CurrencyType type) const {
    switch (type) {
      case CurrencyType::Upgrade: return bar_->PastUpgradeCurrency;
      case CurrencyType::Cash: return bar_->PastCashCurrency;
      case CurrencyType::Decoration_Right:
      case CurrencyType::Decoration_Left: return bar_->PastDecorationCurrency;
      case CurrencyType::Story: return bar_->PastStoryCurrency;
      // Key lands here, and so do GamePlay and PetAction. Their flights raise no key event, so for
      // them the value simply has to stay the same.
      default: return keyEvents_;
    }
  }
  engine::Transform* Icon(CurrencyType type) const {
    switch (type) {
      case CurrencyType::Upgrade: return bar_->Tf_UpgradeCurrencyIcon;
      case CurrencyType::Cash: return bar_->Tf_CashCurrencyIcon;
      case CurrencyType::Decoration_Right: return bar_->Tf_DecorationCurrencyIcon;
      case CurrencyType::Decoration_Left: return bar_->Tf_DecorationCurrencyIconLeft;
      case CurrencyType::Story: return bar_->Tf_StoryCurrencyIcon;
      case CurrencyType::GamePlay: return bar_->Tf_GamePlayCurrencyIcon;
      // Key has no icon of its own and falls through to the pet icon, where its row expects no
      // bounce.
      default: return bar_->Tf_PetActionCurrencyIcon;
    }
  }
  // The recorder's count keeps growing, so callers compare it with a reading taken before the
  // flight.
  static std::size_t Sounds() {
    return engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/get_icon");
  }
  // Adds the listener to the profile that is current at the call; a profile loaded later would not
  // be counted.
  void CountKeyEvents() {
    UserManager::user->OnUpdateKeyCurrency.Add([this](int) { ++keyEvents_; });
  }

  TopInfoBar* bar_ = nullptr;
  int keyEvents_ = 0;
};

TEST_F(CurrencyEffectTest, CreditingFlightByCurrency) {
  struct Row {
    CurrencyType type;
    int credited;  // what the call adds to the balance
    bool landingEvent;
    bool bounces;
  };
  const Row rows[] = {
      {CurrencyType::Upgrade, 300, true, true},         {CurrencyType::Cash, 300, true, true},
      {CurrencyType::Decoration_Right, 300, true, true}, {CurrencyType::Decoration_Left, 300, true, true},
      {CurrencyType::Story, 300, true, true},           {CurrencyType::Key, 0, true, false},
      {CurrencyType::GamePlay, 0, false, false},        {CurrencyType::PetAction, 0, false, false},
  };
  CountKeyEvents();
  // The rows share one profile and one bar, so balance, figure and sound count are read afresh
  // before each flight.
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    CurrencyEffect* effect = MakeEffect(row.type);
    engine::Ref<CurrencyEffect> ref(effect);
    const int before = Balance(row.type);
    const int shownBefore = Shown(row.type);
    const std::size_t soundsBefore = Sounds();
    int callbacks = 0;
    effect->Play(row.type, {0, 0, -10}, {200, 330, -5}, 1, 1, 300, true, [&] { ++callbacks; });
    // Checked before any step: the credit belongs to the call, not to the landing. Key, GamePlay
    // and PetAction add nothing here although 300 is passed.
    EXPECT_EQ(Balance(row.type), before + row.credited);
    EXPECT_EQ(effect->transform()->position().z, -10);
    // The end point takes its depth from the start: -5 was asked for, -10 is used, so the flight
    // stays in one plane.
    EXPECT_EQ(effect->Tf_End->position(), engine::Vec3(200, 330, -10));
    harness_.RunFor(kBeforeEvent);
    EXPECT_EQ(Shown(row.type), shownBefore);
    EXPECT_EQ(test::ActiveTweens(Icon(row.type)->gameObject()), 0);
    // 0.8 + 0.17 = 0.97 s, which falls between the event key at 0.9 s and the landing at 1 s. The
    // bounce must have begun while the callback has not yet run.
    harness_.RunFor(0.17);  // the event key, not yet the landing
    EXPECT_EQ(test::ActiveTweens(Icon(row.type)->gameObject()) > 0, row.bounces);
    EXPECT_EQ(callbacks, 0);
    // The remaining 0.13 s brings the total to 1.1 s.
    harness_.RunFor(kPastLanding - kBeforeEvent - 0.17);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Sounds(), soundsBefore + 1);
    // Key raises its event once although its balance did not move; the other crediting rows show
    // the new total; the last two rows leave the bar as it was.
    if (row.type == CurrencyType::Key)
      EXPECT_EQ(Shown(row.type), shownBefore + 1);
    else if (row.landingEvent)
      EXPECT_EQ(Shown(row.type), before + row.credited);
    else
      EXPECT_EQ(Shown(row.type), shownBefore);
    // The true passed before the callback makes the effect destroy itself on landing, which
    // empties the reference.
    EXPECT_FALSE(ref);
  }
}

// A flight that cannot start must not swallow the reward. The credit, the bar's figure and the
// callback all come inside the Play call, with no sound, and the effect object is kept even though
// destruction was asked for.
TEST_F(CurrencyEffectTest, FlightsThatCannotRunStillReport) {
  struct Row {
    const char* name;
    std::function<CurrencyEffect*(CurrencyEffectTest&)> make;
  };
  const Row rows[] = {
      {"never set", [](CurrencyEffectTest& t) { return t.MakeEffect(CurrencyType::Cash, false); }},
      {"still flying",
       [](CurrencyEffectTest& t) {
         CurrencyEffect* effect = t.MakeEffect(CurrencyType::Cash);
         // This overload names no currency. It keeps the effect busy for the next Play, and its
         // own landing adds no get_icon sound, so the sound check below still holds.
         effect->Play({0, 0, 0}, {1, 1, 0}, 1, 1, [] {}, [] {});
         return effect;
       }},
      // An inactive icon never steps its skeleton: the flight would never land.
      {"hidden",
       [](CurrencyEffectTest& t) {
         CurrencyEffect* effect = t.MakeEffect(CurrencyType::Cash);
         effect->gameObject()->SetActive(false);
         return effect;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CurrencyEffect* effect = row.make(*this);
    engine::Ref<CurrencyEffect> ref(effect);
    const int before = UserManager::user->cashCurrency;
    const std::size_t sounds = Sounds();
    int callbacks = 0;
    effect->Play(CurrencyType::Cash, {0, 0, 0}, {1, 1, 0}, 1, 1, 50, true, [&] { ++callbacks; });
    EXPECT_EQ(UserManager::user->cashCurrency, before + 50);
    EXPECT_EQ(bar_->PastCashCurrency, before + 50);
    EXPECT_EQ(callbacks, 1);
    harness_.RunFor(kPastLanding);
    // A second look after a full flight time, to show that the callback is not run again later,
    // for instance when the earlier flight lands.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_TRUE(ref);
  }
}

TEST_F(CurrencyEffectTest, WithoutTheBarOnlyTheBounceIsSkipped) {
  engine::Destroy(bar_->gameObject());
  // Lets the destroy go through before the flight is made.
  harness_.Step();
  CurrencyEffect* effect = MakeEffect(CurrencyType::Upgrade);
  const int before = UserManager::user->upgradeCurrency;
  int callbacks = 0;
  effect->Play(CurrencyType::Upgrade, {0, 0, 0}, {1, 1, 0}, 1, 2, 70, false, [&] { ++callbacks; });
  harness_.RunFor(kPastLanding);
  EXPECT_EQ(UserManager::user->upgradeCurrency, before + 70);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(effect->gameObject()->activeSelf());  // hidden, not destroyed
  // The end scale 2 is applied to x and y, while z stays 1.
  EXPECT_EQ(effect->Tf_End->localScale(), engine::Vec3(2, 2, 1));
}

TEST_F(CurrencyEffectTest, CutOffFlightShowsTheTotalAndFliesCleanAgain) {
  CurrencyEffect* effect = MakeEffect(CurrencyType::Story);
  const int before = UserManager::user->storyCurrency;
  int callbacks = 0;
  effect->Play(CurrencyType::Story, {0, 0, 0}, {1, 1, 0}, 1, 0.5f, 5, false, [&] { ++callbacks; });
  harness_.RunFor(0.2);
  // Hiding the icon at 0.2 s ends the flight early. The bar gets the total at once, since no
  // landing will come to deliver it.
  effect->gameObject()->SetActive(false);
  EXPECT_EQ(bar_->PastStoryCurrency, before + 5);
  // The busy flag stays set while the object is hidden and is cleared when it is shown again, so a
  // new Play is accepted only after that.
  EXPECT_TRUE(effect->IsProcessing);
  effect->gameObject()->SetActive(true);
  EXPECT_FALSE(effect->IsProcessing);
  EXPECT_EQ(test::SkeletonAnimationName(effect->gameObject()), "");
  // 1.2 s in total, past the point where the first flight would have landed, so its callback has
  // been dropped and not merely delayed.
  harness_.RunFor(1);
  EXPECT_EQ(callbacks, 0);
  int second = 0;
  effect->Play(CurrencyType::Story, {0, 0, 0}, {1, 1, 0}, 1, 1, 5, false, [&] { ++second; });
  harness_.RunFor(kPastLanding);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(callbacks, 0);
  // Two flights of 5 were credited, the cut one included.
  EXPECT_EQ(bar_->PastStoryCurrency, before + 10);
}

TEST_F(CurrencyEffectTest, SetKeepsTheFirstSkinUnlessForced) {
  CurrencyEffect* effect = MakeEffect(CurrencyType::Cash);
  auto* skeleton = effect->GetComponent<engine::SkeletonAnimation>();
  // The last argument decides: with false an effect that already has a skin keeps it, with true
  // the skin is replaced.
  effect->Set(CurrencyType::Upgrade, true, false);
  EXPECT_EQ(skeleton->skeleton().skinName(), "CashCurrency");
  effect->Set(CurrencyType::Decoration_Left, true, true);
  EXPECT_EQ(skeleton->skeleton().skinName(), "DecorationCurrency");
  EXPECT_EQ(test::SkeletonAnimationName(effect->gameObject()), "idle");
}

TEST_F(CurrencyEffectTest, BarCountsFromItsLastFigure) {
  // Brings the label to the current balance first, so the count has a known starting figure.
  bar_->UpdateInformationImmediatly();
  const int before = UserManager::user->cashCurrency;
  UserManager::AddCashCurrency(1000, true);
  EXPECT_EQ(bar_->Text_CashCurrency->GetText(), engine::FormatGroupedForDevice(before));
  // The count is under way at 0.25 s and finished by 0.55 s. The text right after the credit still
  // shows the old figure.
  harness_.RunFor(0.25);
  EXPECT_NE(bar_->Text_CashCurrency->GetText(), engine::FormatGroupedForDevice(before));
  harness_.RunFor(0.3);
  EXPECT_EQ(bar_->Text_CashCurrency->GetText(), engine::FormatGroupedForDevice(before + 1000));
}

TEST_F(CurrencyEffectTest, BarKeepsOneSubscriptionPerProfile) {
  // Repeated calls must not stack listeners, or one credit would be handled several times.
  bar_->Initialize();
  bar_->Initialize();
  EXPECT_EQ(UserManager::user->OnUpdateCashCurrency.Count(), 1u);
  UserManager::Load();  // a reload: the profile is a new object
  bar_->Initialize();
  EXPECT_EQ(UserManager::user->OnUpdateCashCurrency.Count(), 1u);
  EXPECT_EQ(UserManager::user->OnUpdateStoryCurrency.Count(), 1u);
  // Shows that the bar listens to the new profile object, not just that a listener is counted
  // there.
  UserManager::AddCashCurrency(10, true);
  EXPECT_EQ(bar_->PastCashCurrency, UserManager::user->cashCurrency);
}

TEST_F(CurrencyEffectTest, MoneyLabelRisesAndFades) {
  auto* object = engine::GameObject::Create("MoneyEffectCounting");
  auto* label = object->AddComponent<MoneyEffectCounting>();
  auto* textObject = engine::GameObject::Create("Text_Count", object->transform());
  label->Text_Count = textObject->AddComponent<engine::TextMesh>();
  label->Ps_GoldIcon = engine::GameObject::Create("Ps_GoldIcon", object->transform())
                           ->AddComponent<engine::ui::PackedSprite>("gold", engine::Vec2{40, 40});
  label->Initialize();
  int ends = 0;
  label->Play(CurrencyType::Upgrade, 25, {10, 20, 0}, [&] { ++ends; });
  // The label is still busy, so this call is ignored: the text keeps 25 and its callback never
  // adds to ends.
  label->Play(CurrencyType::Upgrade, 99, {10, 20, 0}, [&] { ++ends; });
  EXPECT_EQ(label->Text_Count->text(), "+      25");
  harness_.RunFor(0.8);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(label->IsProcessing);
  EXPECT_EQ(label->Text_Count->alpha(), 0);
  // The rise is 50 units times the screen scale from the starting y of 20, so a scale of 1 would
  // end at 70.
  EXPECT_FLOAT_EQ(textObject->transform()->position().y, 20 + 50 * ResolutionController::Scale());
}

}  // namespace
