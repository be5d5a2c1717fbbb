// Path following: arrival, stops before and after the path came, a failed path, a replaced walk,
// and the facing rule.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "pets/PetAnimation.h"
#include "pets/PetMove.h"
#include "pets/QuillbitGenerator.h"
#include "tests/pets/PetFixture.h"

namespace pets_test {
namespace {

// Sets a pet on node (0, 0) of the small floor. PetMove sits on the root object and the model is
// its child, so moving the root carries the model along.
class PetPathMove : public PetTest {
 protected:
  PetPathMove() {
    BuildSmallFloor();
    auto* pet = engine::GameObject::Create("Pet");
    pet->transform()->SetPosition(Centre(0, 0));
    anim = QuillbitGenerator::GetInstantiatedPetAnimation(0, false);
    anim->transform()->SetParent(pet->transform(), false);
    move = pet->AddComponent<PetMove>();
    move->Initialize(anim);
  }
  engine::Vec3 Position() const { return move->transform()->position(); }
  // Facing right mirrors the model, so the model's own answer reads false then.
  bool FacesRight() const { return !anim->IsFlipRight(); }
  // Appends each report instead of keeping the latest, so a second call or an unwanted one shows
  // up. The callback points into the fixture and must not outlive it.
  PetMove::FinishCallbackType Record() {
    return [this](bool arrived) { results.push_back(arrived); };
  }

  PetAnimation* anim = nullptr;
  PetMove* move = nullptr;
  std::vector<bool> results;
};

TEST_F(PetPathMove, AWalkArrivesExactlyAndReportsTrueOnceAFrameLater) {
  move->WalkToPosition(Centre(3, 0), 3, Record(), false);
  EXPECT_TRUE(move->DoMoveProcess);
  int frames = 0;
  // The frame limit ends the wait if the pet never gets there. The comparison is exact, so the
  // last step has to land on the target itself, not near it.
  while (Position() != Centre(3, 0) && frames < 200) {
    harness_.Step();
    ++frames;
  }
  ASSERT_EQ(Position(), Centre(3, 0));
  EXPECT_TRUE(results.empty());
  harness_.Step();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(FacesRight()) << "walking +x faces right";
  // Ten further frames would expose a callback that is repeated while the pet stands at its goal.
  harness_.Steps(10);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(PetPathMove, StepsNeverPassSpeedTimesTheFrame) {
  move->WalkToPosition(Centre(9, 0), 2, Record(), false);
  harness_.Step();  // the path arrives and the first step is taken
  engine::Vec3 before = Position();
  for (int i = 0; i < 30; ++i) {
    harness_.Step();
    // The bound is speed 2 times one frame's length; the small addition absorbs float rounding.
    EXPECT_LE(engine::Vec3::Distance(before, Position()), 2 * test::GameHarness::kFrame + 1e-4f);
    before = Position();
  }
}

TEST_F(PetPathMove, AStopBeforeThePathCameReportsFalseAndThePetOnlyTurns) {
  // Replaces the random facing that Initialize gave, so the test does not depend on that draw.
  anim->Flip(false);
  move->WalkToPosition(Centre(3, 0), 3, Record(), false);
  // No frame has passed, so the path request is still unanswered. The walk is reported as failed
  // inside this call.
  move->ForcedStop();
  EXPECT_EQ(results, std::vector<bool>{false});
  // Gives the late path time to arrive. It may turn the pet, but must neither move it nor report a
  // second time.
  harness_.Steps(30);
  EXPECT_EQ(Position(), Centre(0, 0));
  EXPECT_TRUE(FacesRight()) << "it faced its first way point";
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PetPathMove, AStopAfterThePathCameReportsNothing) {
  move->WalkToPosition(Centre(3, 0), 3, Record(), false);
  harness_.Steps(5);
  const engine::Vec3 stopped = Position();
  EXPECT_NE(stopped, Centre(0, 0));
  // Unlike a stop before the path came, this one drops the callback: neither true nor false is
  // reported, so a caller cannot wait for it.
  move->ForcedStop();
  harness_.Steps(60);
  EXPECT_EQ(Position(), stopped);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(move->DoMoveProcess);
}

TEST_F(PetPathMove, AFailedPathReportsFalseAndThePetStays) {
  // Node (8, 1) of the small floor may not be a destination, and the walk is not forced, so the
  // search fails.
  move->WalkToPosition(Centre(8, 1), 3, Record(), false);
  harness_.Steps(3);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(Position(), Centre(0, 0));
}

TEST_F(PetPathMove, AReplacedWalkLeavesTheFirstCallbackUncalled) {
  std::vector<bool> second;
  move->WalkToPosition(Centre(9, 0), 1, Record(), false);
  harness_.Steps(10);
  // The first walk has nine nodes to go at speed 1 and is still under way. Replacing it discards
  // its callback without even a false.
  move->WalkToPosition(Centre(0, 3), 3, [&second](bool arrived) { second.push_back(arrived); }, false);
  harness_.Steps(200);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_EQ(Position(), Centre(0, 3));
}

TEST_F(PetPathMove, FacingFollowsTheDirection) {
  struct Case {
    float x, z;
    bool right;
  };
  // With a small sideways part, z decides: at x = 0.4, z = 0.9 faces left, and the opposite
  // direction faces right. At x = 0.6 the sign of x decides. The switch lies somewhere between
  // those two values.
  const Case cases[] = {{0, -1, true},     {0, 1, false},     {0.4f, 0.9f, false}, {0.6f, 0.8f, true},
                        {-0.4f, -0.9f, true}, {-0.6f, -0.8f, false}, {1, 0, true},      {-1, 0, false}};
  for (const Case& c : cases) {
    move->CharacterDirection({c.x, 0, c.z});
    EXPECT_EQ(FacesRight(), c.right) << c.x << "," << c.z;
  }
  // Initialize gives a random facing.
  engine::Random::ScriptInts({1, 0});
  move->Initialize(anim);
  EXPECT_TRUE(FacesRight());
  move->Initialize(anim);
  EXPECT_FALSE(FacesRight());
}

}  // namespace
}  // namespace pets_test
