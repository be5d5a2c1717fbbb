// The roulette: a video-paid spin that turns a fixed angle per frame, slows by a drawn factor, pays
// the slot nearest the needle once and starts the two-hour wait; the fifty-spin pet.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/BackButtonManager.h"
#include "shell/TextMeshProTimer.h"
#include "shop/AdvertiseManager.h"
#include "shop/QuillbitRoulette.h"
#include "tests/house/LobbyTest.h"
#include "tests/shop/ShopLobbyFixture.h"

namespace {

using shop_test::Persistent;
using shop_test::SetOnline;
// Anything that is not a currency reads -1 before and after, so a spin that lands on such a prize
// fails the balance check instead of passing unnoticed.
int Held(RewardType type) {
  const User& user = *UserManager::user;
  switch (type) {
    case RewardType::Currency_Cash: return user.cashCurrency;
    case RewardType::Currency_Upgrade: return user.upgradeCurrency;
    case RewardType::Currency_Decoration: return user.decorationCurrency;
    case RewardType::Currency_GamePlay: return user.gamePlayCurrency;
    case RewardType::Currency_PetAction: return user.petActionCurrency;
    default: return -1;
  }
}

// The recorder counts from its own start, so callers take the difference of two readings.
std::size_t Ticks() {
  return engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/click_tap");
}

// The constructor leaves a player whose free spin is due, so a test can open the wheel and spin at
// once. Videos are answered only in Deliver(), which lets a test act between the press and the
// answer.
class ShopRoulette : public LobbyTest {
 protected:
  ShopRoulette() {
    SetOnline(true);
    Persistent<BackButtonManager>("BackButtonManager");
    Persistent<AdvertiseManager>("AdvertiseManager");
    SetPlayer(5);
    DayAlreadyGreeted();
    FreeSpin();
  }
  ~ShopRoulette() override {
    SetOnline(true);
    // Scripted random numbers are global; one left undrawn would decide a draw in a later test.
    engine::Random::ClearScripts();
  }
  // Puts the last spin one second further back than the wait, so the wait is just over. It changes
  // only the profile; a wheel already open needs SetBtn() to show it.
  static void FreeSpin() {
    UserManager::user->rouletteLastPlayedTime = BackendManager::DateTimeNow().AddSeconds(-UserCV::RouletteWaitSeconds - 1);
  }
  void Deliver() {
    videos.Flush();
    game_.Step();
  }
  QuillbitRoulette* Open() {
    EXPECT_TRUE(game_.Press(lobby_, "ShowRoulette"));
    game_.Step();
    Deliver();
    return engine::FindObjectOfType<QuillbitRoulette>();
  }
  // Spins with the slow-down factor `factor` at `fps` until the wheel stops.
  struct Spin {
    // What one spin did, split into the full-speed phase and the slowing phase because their
    // ticking follows different rules.
    int frames = 0;
    double degrees = 0;
    bool reversed = false;
    std::size_t ticksFullSpeed = 0;
    int framesFullSpeed = 0;
    std::size_t ticksSlowing = 0;
    int framesSlowing = 0;
    float drawn = 0;  // the slow-down factor as it started
  };
  // Precondition: the free spin is due and the network is on, or the wheel never starts. The
  // factor is scripted before the press so that it is waiting when the wheel draws it on starting
  // to slow down.
  Spin Run(QuillbitRoulette* wheel, float factor, float fps) {
    engine::Random::ScriptFloats({factor});
    EXPECT_TRUE(game_.Press(wheel, "DoRoulette"));
    Deliver();
    EXPECT_TRUE(wheel->isWheeling);
    Spin spin;
    // The frame limit ends the loop should the wheel never stop, so the test fails instead of
    // hanging.
    while (wheel->isWheeling && spin.frames < 100000) {
      // Speed, phase and tick count are read before the step because the step changes them. A
      // frame belongs to the phase it began in, so the one in which slowing starts still counts as
      // full speed.
      const float speed = wheel->rouletteSpeed;
      const bool slowing = wheel->isStopping;
      const std::size_t ticks = Ticks();
      game_.Step(1.0f / fps);
      if (!slowing && wheel->isStopping) spin.drawn = wheel->slowDownSpeed;
      ++spin.frames;
      // The frame in which the wheel stops adds no degrees. A negative speed, or one higher than a
      // frame earlier, marks the spin as reversed: it may only keep its speed or lose it.
      if (wheel->isWheeling) {
        spin.degrees += speed;
        spin.reversed |= speed < 0 || wheel->rouletteSpeed > speed;
      }
      (slowing ? spin.ticksSlowing : spin.ticksFullSpeed) += Ticks() - ticks;
      ++(slowing ? spin.framesSlowing : spin.framesFullSpeed);
    }
    return spin;
  }

  sdk::ads::RewardedVideoService& videos = sdk::ads::RewardedVideoService::Get();
};

TEST_F(ShopRoulette, ASpinTurnsForwardStopsAndPaysTheSlotNearestTheNeedleOnce) {
  ASSERT_TRUE(Enter());
  Deliver();
  QuillbitRoulette* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  const auto data = UserCV::GetRouletteItemInfo();
  EXPECT_EQ(wheel->Items[1].Text_Count->text(), "") << "a single energy shows no count";
  EXPECT_EQ(wheel->Items[5].Text_Count->text(), "x500");
  EXPECT_FLOAT_EQ(wheel->Sk_Frame->timeScale(), 0.2f);

  struct Case {
    float fps;
    float factor;
  };
  int spins = 0;
  // The first index is 1 for 60 fps, the second is 1 for the factor 0.99. The spin at 60 fps with
  // 0.97 therefore goes to [1][0].
  double degrees[2][2] = {};
  int frames[2][2] = {};
  for (const Case c : {Case{30, 0.97f}, Case{30, 0.99f}, Case{60, 0.97f}, Case{60, 0.99f}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, factor " << c.factor);
    FreeSpin();
    // The spin before left the wheel on its timer button. FreeSpin() makes the profile ready, and
    // this call brings the valid button back.
    wheel->SetBtn();
    const int played = UserManager::user->roulettePlayCount;
    const Spin spin = Run(wheel, c.factor, c.fps);
    EXPECT_NEAR(spin.drawn, c.factor, 0.001f);
    EXPECT_FALSE(spin.reversed);
    EXPECT_LT(wheel->rouletteSpeed, 0.05f);
    // Two seconds at full speed: 30 degrees a displayed frame, whatever the frame rate.
    EXPECT_NEAR(spin.framesFullSpeed, 2 * c.fps, 2);
    EXPECT_EQ(spin.ticksFullSpeed, static_cast<std::size_t>(spin.framesFullSpeed)) << "a tick every frame";
    // Fewer than one tick for every two frames: a slower wheel needs several frames to reach the
    // next slot.
    EXPECT_LT(spin.ticksSlowing * 2, static_cast<std::size_t>(spin.framesSlowing)) << "the ticks thin out";
    degrees[c.fps == 60][c.factor > 0.98f] = spin.degrees;
    frames[c.fps == 60][c.factor > 0.98f] = spin.frames;

    // Nothing may interrupt the pay-out.
    ASSERT_TRUE(game_.Press(wheel, "Exit"));
    ASSERT_TRUE(game_.Press(wheel, "DoRoulette"));
    game_.Step();
    ASSERT_NE(engine::FindObjectOfType<QuillbitRoulette>(), nullptr);
    // The slot and the balance are read after the wheel has stopped and before the pay-out is
    // through, which is the only time when both the winner and the old balance are known.
    const RouletteItemInfo won = data[static_cast<std::size_t>(wheel->NearestSlot())];
    const int before = Held(won.rewardType);
    ASSERT_TRUE(game_.RunUntil([wheel] { return !wheel->isReceiveEffecting; }, 3));
    EXPECT_EQ(Held(won.rewardType), before + won.amount);
    EXPECT_EQ(UserManager::user->roulettePlayCount, played + 1);
    // A second call for the same stop must not pay again; two seconds leave room for a late
    // payment to show.
    wheel->ShowResult();
    game_.RunFor(2);
    EXPECT_EQ(Held(won.rewardType), before + won.amount) << "paid once";
    ++spins;

    // The two-hour wait, on the wheel and in the lobby.
    EXPECT_FALSE(UserManager::IsOpenValidFreeRoulette());
    // The few seconds of tolerance cover the time spent on the effects since the spin was
    // recorded.
    EXPECT_NEAR(UserManager::RemainFreeRouletteTime(), UserCV::RouletteWaitSeconds, 5);
    EXPECT_FALSE(wheel->Go_ValidBtn->activeSelf());
    EXPECT_TRUE(wheel->Go_TimerBtn->activeSelf());
    EXPECT_FALSE(lobby_->Go_RouletteAlert->activeSelf());
    EXPECT_TRUE(lobby_->RouletteTimer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(wheel->Sk_Frame->timeScale(), 0.2f);
    // The reward effects stay in the scene, so they are removed before the next spin adds its own.
    for (Effect_GetReward* reveal : engine::FindObjectsOfType<Effect_GetReward>()) engine::Destroy(reveal->gameObject());
    game_.Step();
  }
  EXPECT_EQ(spins, 4);
  // Within one frame rate the larger factor keeps more of the speed each frame, so the wheel needs
  // longer to fall below the stopping speed.
  for (int fps = 0; fps < 2; ++fps) {
    EXPECT_GT(degrees[fps][1], degrees[fps][0]) << "0.99 turns further";
    EXPECT_GT(frames[fps][1], frames[fps][0]) << "and longer";
  }
  // The turn is a fixed angle per frame, so the same factor at 60 fps covers more degrees than at
  // 30.
  EXPECT_GT(degrees[1][0], degrees[0][0]) << "more displayed frames, more turns";
}

TEST_F(ShopRoulette, AVideoThatDoesNotPayLeavesTheWheelIdle) {
  ASSERT_TRUE(Enter());
  Deliver();
  QuillbitRoulette* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  // Cut after the wheel is open, so only the video fails. The spin must stay free: no wait starts
  // and the valid button remains.
  SetOnline(false);
  ASSERT_TRUE(game_.Press(wheel, "DoRoulette"));
  Deliver();
  game_.RunFor(1);
  EXPECT_FALSE(wheel->isWheeling);
  EXPECT_TRUE(UserManager::IsOpenValidFreeRoulette());
  EXPECT_TRUE(wheel->Go_ValidBtn->activeSelf());
}

TEST_F(ShopRoulette, TheFiftySpinPetIsCollectedOnceAndItsBlockGoes) {
  struct Case {
    int played;
    std::string shown;
    bool collectable;
  };
  ASSERT_TRUE(Enter());
  Deliver();
  // 49 is the last count that earns nothing. 120 is far past the goal and shows that the text
  // stops at 50/50 while the stored count is left alone.
  for (const Case& c : {Case{49, "49/50", false}, Case{120, "50/50", true}}) {
    SCOPED_TRACE(c.played);
    // Set before Open(), because the wheel shows the count as it opens.
    UserManager::user->roulettePlayCount = c.played;
    QuillbitRoulette* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Text_CountReward->text(), c.shown);
    EXPECT_EQ(wheel->Go_CountRewardReceiveBtn->activeSelf(), c.collectable);
    EXPECT_EQ(wheel->Go_CountRewardInvalidReceiveBtn->activeSelf(), !c.collectable);
    if (!c.collectable) {
      // Removed so that the search in the next Open() finds the new wheel and not this one.
      engine::Destroy(wheel->gameObject());
      game_.Step();
      continue;
    }
    ASSERT_TRUE(game_.Press(wheel, "ReceiveCountReward"));
    EXPECT_TRUE(wheel->isReceivingToCountReward);
    // The press reaches the wheel but must not close it: the pet is handed over only at the end of
    // the collecting, which the flag marks.
    ASSERT_TRUE(game_.Press(wheel, "Exit"));
    game_.Step();
    ASSERT_NE(engine::FindObjectOfType<QuillbitRoulette>(), nullptr) << "not while the pet is collected";
    ASSERT_TRUE(game_.RunUntil([wheel] { return !wheel->isReceivingToCountReward; }, 5));
    EXPECT_TRUE(PetManager::IsExist(UserCV::RouletteReward_PetIndex));
    EXPECT_NE(engine::FindObjectOfType<Effect_CreatePet>(), nullptr);
    EXPECT_FALSE(wheel->Go_CountRewardParent->activeSelf());
    EXPECT_EQ(UserManager::user->roulettePlayCount, 120) << "the count is kept";
    EXPECT_EQ(wheel->Sk_RewardPet->state().GetCurrent(0)->animationName(), "idle_stand");
  }
}

}  // namespace
