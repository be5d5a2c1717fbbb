// Furniture interaction points: which points open, start-up placement, visits and their
// reservations, the nine sequences with their lengths, and a quest that cuts a sequence short.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/ProgressBar.h"
#include "house/HouseLayout.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetInteractionItem.h"
#include "pets/PetInteractionManager.h"
#include "pets/QuillbitGenerator.h"
#include "story/QuestLoadUIManager.h"
#include "tests/pets/PetFixture.h"
#include "tests/support/MotionReaders.h"

namespace pets_test {
namespace {

constexpr int kDog = 0, kCat = 6, kOtherSmall = 31;

// An open 46 by 46 floor centred on the origin with one point of each kind: furniture (quest 1) on
// node (10, 10) entered from (10, 8), a dog's toy (quest 2) on (20, 20) entered from (20, 19), a
// cat tower (quest 3) on (30, 30) entered from (30, 28).
Json FixtureHouse() {
  return Json::parse(R"({"floor": {
    "gridWorldSize": [46, 46], "nodeRadius": 0.5, "obstacleProximityPenalty": 10,
    "ground": {"layer": "Ground", "penalty": 0}},
   "interactionPoints": [
    {"type": 0, "quest": 1, "position": [10, 10], "start": [-13, -15], "layer": 1, "flipLeft": false, "flipRight": false,
     "categories": [0, 1, 2, 3, 4, 5], "toy": false},
    {"type": 1, "quest": 2, "position": [20, 20], "start": [-3, -4], "layer": 0, "flipLeft": false, "flipRight": true,
     "categories": [0, 1], "toy": true},
    {"type": 2, "quest": 3, "position": [30, 30], "start": [7, 5], "layer": 0, "flipLeft": true, "flipRight": true,
     "categories": [2, 3, 4, 5], "toy": false}]})");
}

class PetInteractionTest : public PetTest {
 protected:
  PetInteractionTest() {
    NewPlayer();
    HouseLayout::BuildFloor(FixtureHouse());
    points = PetInteractionManager::Build(FixtureHouse(), {})->GetComponent<PetInteractionManager>();
    generator = engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
    runner = engine::GameObject::Create("QuestLoadUIManager")->AddComponent<QuestLoadUIManager>();
  }
  PetAI* Spawn(int kind, int x = 2, int y = 2) {
    return generator->CreatePetAI(*PetManager::Create(kind, true), Centre(x, y, 46));
  }
  PetInteractionItem* Point(int i) const { return points->Items[static_cast<std::size_t>(i)]; }
  static engine::Vec3 StartOf(const PetInteractionItem* point) {
    // Node (s + 23) of a 46-node floor centred on the origin.
    return {point->interactionStartPoint.x + 0.5f, 0, point->interactionStartPoint.y + 0.5f};
  }
  void OpenAll() {
    for (PetInteractionItem* point : points->Items) point->SetOpen(true);
  }

  PetInteractionManager* points = nullptr;
  QuillbitGenerator* generator = nullptr;
  QuestLoadUIManager* runner = nullptr;
};

TEST_F(PetInteractionTest, PointsOpenByClearedQuestsAndHalfThePetsStartOnOne) {
  // Nothing open: nobody is placed and a visit finds nothing at once.
  PetAI* dog = Spawn(kDog);
  points->Initialize(false);
  EXPECT_EQ(dog->transform()->parent(), nullptr);
  EXPECT_FALSE(dog->IsInteraction);
  EXPECT_EQ(points->GetRandomInteractionPoint(PETCATEGORY::BigDog), nullptr);
  EXPECT_TRUE(points->IsAllFurnitureUse());

  // Quest 1 cleared: only the furniture opens; of two dogs the one drawing under one half sits on it.
  UserManager::ClearQuest(0);
  PetAI* second = Spawn(kDog, 3, 3);
  engine::Random::ScriptFloats({0.7f, 0.2f});
  points->Initialize(false);
  EXPECT_TRUE(Point(0)->IsOpen);
  EXPECT_FALSE(Point(1)->IsOpen);
  EXPECT_FALSE(Point(2)->IsOpen);
  EXPECT_FALSE(dog->IsInteraction);
  EXPECT_TRUE(second->IsInteraction);
  EXPECT_EQ(Point(0)->usingPet.get(), second);
  EXPECT_EQ(second->transform()->parent(), Point(0)->transform());
  EXPECT_FLOAT_EQ(second->transform()->localPosition().z, -0.2f) << "layer 1 sits at (1 + 1) x -0.1";
  EXPECT_TRUE(points->IsFurnitureUse(1));

  // The other animals are never put on a point at start, even with a free one.
  points->FurnitureOpen(3);
  EXPECT_TRUE(Point(2)->IsOpen) << "opened during play";
  PetAI* other = Spawn(kOtherSmall, 4, 4);
  points->SetInteraction(other);
  EXPECT_FALSE(other->IsInteraction);

  // A visited house opens by its owner's quests (none here).
  points->SetValidFriendSceneInteraction();
  EXPECT_FALSE(Point(0)->IsOpen);
}

TEST_F(PetInteractionTest, AVisitReservesItsPointSoASecondRestingPetNeverTakesIt) {
  Point(0)->SetOpen(true);
  PetAI* first = Spawn(kDog);
  PetAI* second = Spawn(kDog, 5, 5);
  // A visit (1 in 3), then the draw of point 0.
  engine::Random::ScriptInts({0, 0});
  first->MoveProcess();
  EXPECT_TRUE(Point(0)->IsReservation);
  EXPECT_EQ(points->GetRandomInteractionPoint(PETCATEGORY::BigDog), nullptr) << "reserved points are skipped";
  // The second pet's five draws all land on the reserved point; it walks somewhere else.
  engine::Random::ScriptInts({0, 0, 0, 0, 0, 0});
  second->MoveProcess();
  EXPECT_EQ(second->GetMyAnimState(), PetAnimState::Move);
  ASSERT_TRUE(harness_.RunUntil([&] { return Point(0)->usingPet.get() != nullptr; }, 30));
  EXPECT_EQ(Point(0)->usingPet.get(), first);
  EXPECT_FALSE(Point(0)->IsReservation);
  EXPECT_FALSE(second->IsInteraction);

  // A cat never picks the dog's toy; a quest's point takes its pet even while closed, with sequence 0.
  Point(1)->SetOpen(true);
  EXPECT_EQ(points->GetRandomInteractionPoint(PETCATEGORY::ShortFurCat), nullptr);
  PetAI* cat = Spawn(kCat, 6, 6);
  points->SetForcedInteraction(3, cat);
  EXPECT_FALSE(Point(2)->IsOpen);
  EXPECT_EQ(Point(2)->usingPet.get(), cat);
  EXPECT_EQ(test::SkeletonAnimationName(cat->GetMyAnim()->gameObject()), "scratch") << "tower sequence 0 scratches first";
}

TEST_F(PetInteractionTest, EachSequenceFillsTheBarOverItsLengthThenThePetRunsFromTheStartNode) {
  // Lengths from the shipped models' clips: dog (kind 0) stretch 1.1, lovely 1.0, bark 0.7,
  // bite_00 0.6, bite_01 0.7; cat (kind 6) lovely 1.1, wink 0.7, press 0.9, scratch 1.0.
  struct Case {
    const char* name;
    int kind;
    int point;
    int number;
    double length;
  };
  const Case cases[] = {
      {"furniture 1, dog", kDog, 0, 0, 1.1 + 30 + 1.0},
      {"furniture 1, cat", kCat, 0, 0, 1.1 + 25},
      {"furniture 2, dog", kDog, 0, 1, 1.1 + 20 + 2 * 0.7},
      {"furniture 2, cat", kCat, 0, 1, 0.7 + 20},
      {"furniture 3, cat", kCat, 0, 2, 0.7 + 4 * 0.9 + 12},
      {"toy 1, dog", kDog, 1, 0, 4 * 0.6 + 2 + 3 * 0.7 + 2 * 0.7},
      {"toy 2, dog", kDog, 1, 1, 2 * 0.6 + 14 + 5 * 0.7},
      {"tower 1, cat", kCat, 2, 0, 6 * 1.0 + 5 + 1.1},
      {"tower 2, cat", kCat, 2, 1, 6 * 1.0 + 8 + 0.7},
  };
  OpenAll();
  engine::Transform* toy = Point(1)->Tf_BiteTarget;
  const engine::Vec3 toyAt = toy->position();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PetAI* pet = Spawn(c.kind);
    PetInteractionItem* point = Point(c.point);
    const int movesBefore = pet->moveCount;
    point->SetInteraction(pet, c.number);
    ASSERT_EQ(point->usingPet.get(), pet);
    EXPECT_TRUE(pet->IsInteraction);
    EXPECT_TRUE(pet->Go_InteractionProgressBar->activeSelf());
    if (c.point == 1) {
      harness_.Step();
      EXPECT_EQ(toy->parent(), pet->GetMyAnim()->Tf_Mouse) << "the toy in the dog's mouth";
    }
    harness_.RunFor(c.length / 2);
    EXPECT_NEAR(pet->PgBar_Interaction->value(), 0.5, 0.05) << "the bar fills over the length";
    harness_.RunFor(c.length / 2 - 0.1);
    EXPECT_EQ(point->usingPet.get(), pet) << "still on the point just before the end";
    ASSERT_TRUE(harness_.RunUntil([&] { return !point->usingPet; }, 0.6)) << "the sequence ends on time";
    EXPECT_FALSE(pet->IsInteraction);
    EXPECT_EQ(pet->transform()->parent(), nullptr);
    EXPECT_LT(engine::Vec3::Distance(pet->transform()->position(), StartOf(point)), 0.2f) << "leaves from the start node";
    EXPECT_EQ(pet->GetMyAnimState(), PetAnimState::Move) << "at a run";
    EXPECT_EQ(pet->moveCount, movesBefore + 1);
    EXPECT_EQ(toy->position(), toyAt) << "the toy is back";
    EXPECT_EQ(toy->parent(), Point(1)->transform());
    engine::Destroy(pet->gameObject());
    harness_.Step();
  }
}

TEST_F(PetInteractionTest, AQuestStartDuringACuteStepReleasesThePetAndItsNextVisitEndsNormally) {
  OpenAll();
  PetAI* cat = Spawn(kCat);
  PetInteractionItem* point = Point(0);
  point->SetInteraction(cat, 0);
  // Sleep 15 s and sit 5 s, then the cute clip.
  harness_.RunFor(20.3);
  ASSERT_TRUE(cat->GetMyAnim()->IsCuteMotioning);
  runner->DoingQuest = true;
  points->AllCancelInteraction();
  EXPECT_FALSE(point->usingPet);
  EXPECT_FALSE(cat->IsInteraction);
  EXPECT_FALSE(cat->GetMyAnim()->IsCuteMotioning);
  EXPECT_EQ(cat->transform()->parent(), nullptr);
  runner->DoingQuest = false;
  harness_.RunFor(2);

  cat->AIStop();
  point->SetInteraction(cat, 0);
  EXPECT_TRUE(harness_.RunUntil([&] { return !point->usingPet; }, 26.1 + 0.6)) << "the cute step ends this time";
  EXPECT_FALSE(cat->IsInteraction);
}

TEST_F(PetInteractionTest, ACancelledToySequencePutsTheToyBackAndAWrongPetStartsNothing) {
  OpenAll();
  engine::Transform* toy = Point(1)->Tf_BiteTarget;
  const engine::Vec3 toyAt = toy->position();
  PetAI* cat = Spawn(kCat);
  Point(1)->IsReservation = true;
  Point(1)->SetInteraction(cat, 0);
  EXPECT_FALSE(Point(1)->usingPet) << "the toy is for dogs";
  EXPECT_TRUE(Point(1)->IsReservation) << "and stays reserved";

  PetAI* dog = Spawn(kDog);
  Point(1)->SetInteraction(dog, 0);
  harness_.RunFor(1);
  ASSERT_EQ(toy->parent(), dog->GetMyAnim()->Tf_Mouse);
  points->CancelInteraction(dog, false);
  EXPECT_FALSE(Point(1)->usingPet);
  EXPECT_EQ(toy->parent(), Point(1)->transform());
  EXPECT_EQ(toy->position(), toyAt);
  EXPECT_FALSE(dog->IsInteraction);
  EXPECT_NE(dog->GetMyAnimState(), PetAnimState::Move) << "released without a run";
}

}  // namespace
}  // namespace pets_test
