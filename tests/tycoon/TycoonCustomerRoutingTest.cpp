// The routing of finished items to customers, and the double-touch discard of items nobody took.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/Pet.h"
#include "pets/PetAnimation.h"
#include "pets/PetManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#ifdef QUILLBIT_DEV_TOOLS
#include "tycoon/TycoonTest.h"
#endif
#include "tycoon/Tycoon_Receiver.h"

namespace {

using Kit = test::TycoonSessionKit;
using C = TycoonCompleteItemType;
using D = TycoonGameObjectTypeForDrop;

// Items are numbered from 1 here, as in the sequence strings, while the question data counts from
// 0: item 2 reads index 1.
std::string CookOrder(int item) { return TycoonCV::GetQuestionData(TycoonGameType::CookGame, 30, 0, item - 1).data; }

// A cooking stage at stageIndex whose customers come as the sequence says, once they stand.
void ServeWithFail(Kit& kit, int stageIndex, const std::string& sequence, int failColumn, int customers = 1) {
  kit.StageFile(stageIndex, 0, Kit::Stage().Chapter(1).Limit(120).Sequence(sequence).FailColumn(failColumn));
  kit.Player(stageIndex);
  ASSERT_TRUE(kit.Enter(stageIndex, 0));
  ASSERT_TRUE(kit.Start());
  ASSERT_TRUE(kit.harness().RunUntil(
      [&] {
        int standing = 0;
        // Adds 1 for a slot that is occupied and whose customer has stopped walking. Customers
        // still on their way in are not counted, so an offer made after this wait meets the full
        // expected number of standing customers.
        for (int i = 0; i < kit.SlotCount(); ++i) standing += kit.Customer(i).inUse && !kit.Customer(i).walking;
        return standing == customers;
      },
      10));
}

void Serve(Kit& kit, int stageIndex, const std::string& sequence, int customers) {
  ServeWithFail(kit, stageIndex, sequence, 0, customers);
}

// A sequence entry that starts with 0 is a customer: up to three item numbers, then the patience
// in seconds. One that starts with 1 is a pause. "0~1_0_0_40_0" wants item 1 and has 40 s, and the
// closing "1~3000" keeps further arrivals out of the test.
TEST(TycoonCustomerRouting, AnItemTwoCustomersWantGoesToTheLeastPatientThenByArrayOrder) {
  struct Case {
    const char* name;
    const char* sequence;
    int taker;
  };
  const Case cases[] = {
      // The second customer has less patience, so its bar is lower.
      {"lower value", "0~1_0_0_40_0-0~1_0_0_20_0-1~3000", 1},
      {"equal values", "0~1_0_0_20_1-0~1_0_0_20_1-1~3000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    Serve(kit, 30, c.sequence, 2);
    // Gives the bars time to fall, so that 40 s and 20 s of patience show as different values
    // before the item is offered.
    kit.Run(2);
    Kit::Item& item = kit.MakeItem(C::SettingItem_chapter2, CookOrder(1));
    const std::vector<Kit::Reply> replies = kit.Offer(item);
    EXPECT_TRUE(kit.Customer(c.taker).delivered[0]);
    // With two slots, 1 - taker is the other one: taker 1 checks slot 0, taker 0 checks slot 1.
    EXPECT_FALSE(kit.Customer(1 - c.taker).delivered[0]);
    // Asked in order until one took it: refusals first, then the taker.
    ASSERT_FALSE(replies.empty());
    EXPECT_TRUE(replies.back().taken);
    EXPECT_TRUE(replies.back().complete);
    EXPECT_EQ(item.successListeners, 1);
    // The last reply is the taker's and the ones before it are refusals, so two replies mean one
    // fail call and one success call.
    EXPECT_EQ(item.failListeners, static_cast<int>(replies.size()) - 1);
    EXPECT_EQ(item.removed.back(), true);
    const engine::Vec3 start = kit.Slot(c.taker)->EffectStart->position();
    EXPECT_FLOAT_EQ(replies.back().effectStart.x, start.x);
    EXPECT_FLOAT_EQ(replies.back().comboPosition.z, -350);
    // Taking the local y of EffectStart off its world y leaves the height of its parent, which is
    // where the combo is expected, not at the effect's own height.
    EXPECT_FLOAT_EQ(replies.back().comboPosition.y, start.y - kit.Slot(c.taker)->EffectStart->localPosition().y);
  }
}

// The order is items 1 and 2 with 10 s of patience. After about 1 s the bar is near 0.9, and a
// third more would be about 1.23, so the first delivery must stop at exactly 1.
TEST(TycoonCustomerRouting, APartialDeliveryLiftsTheBarByAThirdCappedAtFull) {
  Kit kit;
  Serve(kit, 30, "0~1_2_0_10_0-1~3000", 1);
  kit.Run(1);
  const float before = kit.Customer(0).wait;
  std::vector<Kit::Reply> replies = kit.Offer(C::SettingItem_chapter2, CookOrder(1));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].taken);
  EXPECT_FALSE(replies[0].complete);
  EXPECT_FLOAT_EQ(replies[0].wait, 1.0f) << "from " << before << ", not above 1";
  // Brings the bar down to about a half. A lift of a third would then end near 0.83, below the
  // cap, so a wrongly lifted bar could not pass the equality check that follows.
  kit.Run(5);
  const float low = kit.Customer(0).wait;
  replies = kit.Offer(C::SettingItem_chapter2, CookOrder(2));
  EXPECT_TRUE(replies[0].complete);
  EXPECT_FLOAT_EQ(replies[0].wait, low) << "a completing delivery lifts nothing";
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).walking; }, 1.5));
  EXPECT_TRUE(kit.Customer(0).bag) << "a served customer carries its bag";
  EXPECT_FALSE(kit.Customer(0).impatient);
}

// The customer wants item 1 while the soup is item 2 and the bowls are unfinished, so both offers
// are refused and count as touches. The gap between them is simulated time: 0.3 s is inside the
// half second, 0.7 s is outside. Empty bowls add a second condition, since some stages protect
// them from being thrown away.
TEST(TycoonCustomerRouting, AnUnwantedItemIsThrownAwayByTwoTouchesWithinHalfASecond) {
  struct Case {
    const char* name;
    int stageIndex;
    std::string data;
    double gap;
    bool thrown;
    // Stays None in the rows that expect no throw, where it is not compared.
    D drop = D::None;
  };
  const std::string soup = CookOrder(2);
  const Case cases[] = {
      {"0.3 s apart", 30, soup, 0.3, true, D::SettingPlaceMeat_Chapter2},
      {"0.7 s apart", 30, soup, 0.7, false},
      {"empty bowl, early stage", 5, "1|1|0|0|0|0", 0.3, false},
      {"empty bowl, stage 125", 125, "1|1|0|0|0|0", 0.3, false},
      {"empty bowl, stage 140", 140, "1|1|0|0|0|0", 0.3, true, D::SettingPlaceMeat_Chapter2},
      {"empty potato bowl, stage 30", 30, "0|1|0|0|0|0", 0.3, true, D::SettingPlacePotato_Chapter2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    // A stage that fails when an item is thrown away, so the failure names what was.
    ServeWithFail(kit, c.stageIndex, "0~1_0_0_30_1-1~3000", 2);
    Kit::Item& item = kit.MakeItem(C::SettingItem_chapter2, c.data);
    kit.Offer(item);
    kit.Run(c.gap);
    kit.Offer(item);
    EXPECT_EQ(item.deleteListeners, c.thrown ? 1 : 0);
    // The list may be empty when the item stays, so emptiness is tested before back() is read.
    EXPECT_EQ(!item.removed.empty() && item.removed.back(), c.thrown);
    const auto& fails = kit.session()->failCalls;
    EXPECT_EQ(fails.size(), c.thrown ? 1u : 0u);
    // The size check above does not stop the test when it fails, so this guard keeps fails[0] from
    // being read out of an empty list.
    if (c.thrown && !fails.empty()) {
      EXPECT_EQ(fails[0].type, TycoonGameFailType::Drop);
      EXPECT_EQ(fails[0].dropType, c.drop);
      const auto& bursts = kit.session()->effectManager->dropEffectList;
      // The list can also hold inactive bursts. Counting the active ones shows that one throw
      // plays exactly one burst.
      EXPECT_EQ(std::count_if(bursts.begin(), bursts.end(),
                              [](const engine::SkeletonAnimation* burst) { return burst->gameObject()->activeSelf(); }),
                1)
          << "the drop burst";
    }
    if (c.stageIndex == 125) {
      // The protected bowl's touches still arm the double touch.
      EXPECT_TRUE(item.info.IsDropReady);
    }
  }
}

// Chapters are counted from 0, so chapter 1 gives the Chapter2 names. Where two bowls share an
// item type, the first data field decides: in chapter 1 a leading 1 is meat and 0 is potato, in
// chapter 3 they are waffle and pancake. In the other chapters shown, the item type tells the
// drops apart.
TEST(TycoonCustomerRouting, DropTypeNamesWhatWasThrownAwayPerChapter) {
  struct Case {
    int chapter;
    C type;
    const char* data;
    D drop;
  };
  const Case cases[] = {
      {0, C::Paint, "1|0|0|0|0", D::Paint_Chapter1},
      {0, C::SettingItem_chapter1, "-1|1|0|0|0", D::SettingPlace_Chapter1},
      {1, C::SettingItem_chapter2, "1|1|1|0|0|0", D::SettingPlaceMeat_Chapter2},
      {1, C::SettingItem_chapter2, "0|1|1|0|0|0", D::SettingPlacePotato_Chapter2},
      {2, C::SettingItem_chapter3, "0|1|0|0|-1|0|0", D::SettingPlace_Chapter3},
      {2, C::SmallPlants_chapter3, "-1|0|0|0|-1|0|1", D::SmallPlants_Chapter3},
      {3, C::SettingItem_chapter4, "1|1|1|0|0|0", D::SettingPlaceWaffle_Chapter4},
      {3, C::SettingItem_chapter4, "0|1|1|0|0|0", D::SettingPlacePancake_Chapter4},
      {4, C::SettingItem_chapter5, "0|1|0|0|-1|0|0", D::SettingPlace_Chapter5},
      {4, C::Rice_chapter5, "-1|0|0|0|-1|0|1", D::Sushi_Chapter5},
      {5, C::Chicken_chapter6, "1|0|0|0|0|0|0|0|0|0", D::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    Kit kit;
    kit.StageFile(30, 0, Kit::Stage().Chapter(c.chapter));
    kit.Player(30);
    // The spawner is asked directly, so entering the stage is enough and the game is not started.
    ASSERT_TRUE(kit.Enter(30, 0));
    EXPECT_EQ(kit.spawner()->DropType(TycoonCompleteItemInfo(c.type, c.data, nullptr)), c.drop);
  }
}

#ifdef QUILLBIT_DEV_TOOLS
// The harness component opens and starts the stage by itself, so Enter and Start are not called
// here. The roster's one pet is dressed in a hat to make it visible if a customer were built from
// it after all.
TEST(TycoonCustomerRouting, UnderTheDeveloperHarnessCustomersComeWithoutPetsAndDeliveriesAreCounted) {
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(60).Sequence("0~1_0_0_20_1-1~3000"));
  Kit::Profile profile;
  profile.currentStageIndex = 6;
  profile.roster = {12};
  kit.Player(profile);
  Pet& pet = *PetManager::Pets[0];
  pet.AddSkin(PetSkinType::Hat, 2);
  pet.EquipSkin(PetSkinType::Hat, 2, false);
  TycoonTest* harness = engine::GameObject::Create("TycoonTest")->AddComponent<TycoonTest>();
  // The harness counts from 1, the stage file from 0: stage 7, sub-stage 1 is the file written for
  // (6, 0).
  harness->TestStage = 7;
  harness->TestSubStage = 1;
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.session() && kit.session()->IsGame; }, 3));
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).inUse && !kit.Customer(0).walking; }, 5));
  const engine::Skeleton& skeleton = kit.Slot(0)->anim->MySkel->skeleton();
  const int hat = skeleton.FindSlotIndex("hat");
  // Passes if the model has no hat slot, the slot is empty, or it shows another sprite. The order
  // matters: a negative index must not reach GetSlotAttachment, and a null attachment must not be
  // read.
  EXPECT_TRUE(hat < 0 || !skeleton.GetSlotAttachment(hat) || skeleton.GetSlotAttachment(hat)->sprite != "pet_hat_02")
      << "no pet, so none of its accessories";
  EXPECT_TRUE(kit.Offer(C::SettingItem_chapter2, CookOrder(1)).back().taken);
  // The customer ordered item 1 alone, so this second offer finds no taker and the count must stay
  // at 1.
  kit.Offer(C::SettingItem_chapter2, CookOrder(2));
  EXPECT_FLOAT_EQ(harness->clearCount, 1);
}
#endif

}  // namespace
