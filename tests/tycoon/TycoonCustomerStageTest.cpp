// Customers end to end through the tycoon kit: arrivals by the stage file, orders, waiting, serving
// through the routing, leaving, and the stage's end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "pets/Pet.h"
#include "pets/PetAnimation.h"
#include "pets/PetManager.h"
#include "pets/PetSkinManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameResult.h"

namespace {

using Kit = test::TycoonSessionKit;
using C = TycoonCompleteItemType;

std::string Order(int item) { return TycoonCV::GetQuestionData(TycoonGameType::CookGame, 6, 0, item - 1).data; }

// What a customer looked like at the first check that found its slot in use. It is copied because
// slots are reused by later customers.
struct Arrival {
  int slot = 0;
  int kind = -1;
  std::vector<std::string> order;
  bool facingRight = false;
  float x = 0;
};

// Customers are served one item at a time, and the fifth is ignored on purpose. The first four
// orders hold 1 + 1 + 2 + 1 = 5 items, which gives the expected score of 5 and meets the goal
// although the last customer leaves with nothing.
TEST(TycoonCustomerStage, FiveCustomersArriveOrderWaitAndLeaveServedOrDisappointed) {
  Kit kit;
  // Five customers between pauses; the last one (8 s of patience) is left to run out.
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).EndType(1).Limit(5).GoalType(2).Goal(5).Sequence(
                          "0~1_0_0_30_0-1~2-0~2_0_0_30_0-1~2-0~1_2_0_30_0-1~2-0~1_0_0_30_0-1~1-0~2_0_0_8_0"));
  Kit::Profile profile;
  profile.currentStageIndex = 6;
  profile.roster = {0, 5, 10, 15, 20};
  kit.Player(profile);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_EQ(kit.SlotCount(), 3);
  // Read before Start, while it still marks where the roster begins. If it is 3, the arrival at
  // index 3 must be roster[(3 + 3) % 5], which is kind 5.
  const int firstPet = kit.spawner()->pastPetIndex;
  ASSERT_TRUE(kit.Start());

  std::vector<Arrival> arrivals;
  std::vector<bool> wasInUse(3, false);
  std::vector<int> arrivalOf(3, -1);
  // Both flags start at the opposite of what is expected, so the test fails if the fifth
  // customer's walk out is never observed.
  bool lastLeftImpatient = false;
  bool lastLeftWithBag = true;
  bool partialSeen = false;
  double nextServe = 0;
  int allOutReports = 0;
  // Wraps the handler already installed. The old one is moved into the lambda before the new one
  // is assigned, and is still called, so whatever depends on the report goes on working. The null
  // test is needed because calling an empty std::function throws.
  kit.spawner()->CustomerAllOut = [&, inner = std::move(kit.spawner()->CustomerAllOut)] {
    ++allOutReports;
    if (inner) inner();
  };

  const bool ended = kit.harness().RunUntil(
      [&] {
        for (int i = 0; i < 3; ++i) {
          const Kit::CustomerView view = kit.Customer(i);
          // A slot that turns from free to used is a new arrival. This relies on wasInUse being
          // updated at the end of the pass; updated earlier, no arrival would be noticed.
          if (view.inUse && !wasInUse[i]) {
            // Taken before the push, so the size is the index the new arrival will get.
            arrivalOf[i] = static_cast<int>(arrivals.size());
            arrivals.push_back({i, view.petKind, view.order, view.facingRight, view.x});
          }
          // The customer left to run out starts walking away.
          if (view.inUse && arrivalOf[i] == 4 && view.walking && view.wait <= 0) {
            lastLeftImpatient = view.impatient;
            lastLeftWithBag = view.bag;
          }
          wasInUse[i] = view.inUse;
        }
        const double now = engine::Time::time();
        // Leaves half a second between offers. The arrivals above are still tracked on these
        // passes, and the stage's end is still noticed.
        if (now < nextServe) return kit.Result() != nullptr;
        for (int i = 0; i < 3; ++i) {
          const Kit::CustomerView view = kit.Customer(i);
          if (!view.inUse || view.walking || arrivalOf[i] == 4) continue;
          for (std::size_t e = 0; e < view.order.size(); ++e) {
            if (view.delivered[e]) continue;
            const std::vector<Kit::Reply> replies = kit.Offer(C::SettingItem_chapter2, view.order[e]);
            if (!replies.empty() && replies.back().taken && !replies.back().complete) partialSeen = true;
            nextServe = now + 0.5;
            // One offer per pass: delivering changes the customers, so the view in hand is out of
            // date and the slots are read again next time.
            return kit.Result() != nullptr;
          }
        }
        return kit.Result() != nullptr;
      },
      90);
  ASSERT_TRUE(ended);

  // Must stop the test on a wrong count, since the loop below indexes the five expected orders by
  // arrival.
  ASSERT_EQ(arrivals.size(), 5u);
  const std::vector<std::vector<std::string>> orders = {
      {Order(1)}, {Order(2)}, {Order(1), Order(2)}, {Order(1)}, {Order(2)}};
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(arrivals[i].order, orders[i]);
    EXPECT_EQ(arrivals[i].kind, profile.roster[(static_cast<std::size_t>(firstPet) + i) % 5]) << "roster order";
    // A customer enters from off screen and faces the way it walks.
    EXPECT_GT(std::abs(arrivals[i].x), 640.0f);
    // A negative x is the left side, from where the customer walks to the right.
    EXPECT_EQ(arrivals[i].facingRight, arrivals[i].x < 0);
  }
  EXPECT_TRUE(partialSeen);
  EXPECT_TRUE(lastLeftImpatient);
  EXPECT_FALSE(lastLeftWithBag);
  // The slots are used five times in all, but the report that all customers are out must come
  // once.
  EXPECT_EQ(allOutReports, 1);
  EXPECT_EQ(kit.CustomersInUse(), 0);
  EXPECT_EQ(kit.score()->CurrentCustomerCount, 0);
  EXPECT_EQ(kit.LimitText(), "0");
  const TycoonGameResult& result = *kit.Result();
  EXPECT_TRUE(result.successGame);
  EXPECT_EQ(result.mode, TycoonGameMode::RelayMode);
  EXPECT_EQ(result.score, 5);
  EXPECT_TRUE(kit.session()->failCalls.empty());
}

// The hat is put on before the stage is entered, so the customer has to pick it up from the pet's
// own data. The roster holds one pet of kind 12, which makes it certain whose model and
// accessories slot 0 shows.
TEST(TycoonCustomerStage, CustomersWearTheAccessoriesThePlayerDressedThemIn) {
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(60).Sequence("0~1_0_0_20_0-1~3000"));
  Kit::Profile profile;
  profile.currentStageIndex = 6;
  profile.roster = {12};
  kit.Player(profile);
  Pet& pet = *PetManager::Pets[0];
  pet.AddSkin(PetSkinType::Hat, 2);
  pet.EquipSkin(PetSkinType::Hat, 2, false);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(PetSkinManager::Instance()) << "the chapter scene has the accessory service";
  ASSERT_TRUE(kit.Start());
  const Tycoon_Receiver& slot = *kit.Slot(0);
  ASSERT_TRUE(slot.anim);
  const engine::Skeleton& skeleton = slot.anim->MySkel->skeleton();
  EXPECT_EQ(slot.anim->MySkel->data().model(), "Pet_12");
  EXPECT_EQ(skeleton.GetSlotAttachment(skeleton.FindSlotIndex("hat"))->sprite, "pet_hat_02");
  // The pet was given no necklace, so that slot must stay empty and not show a default piece.
  EXPECT_EQ(skeleton.GetSlotAttachment(skeleton.FindSlotIndex("necklace")), nullptr);
}

}  // namespace
