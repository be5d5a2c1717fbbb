// Seasonal decorations by the server month, their summer variants and quest furniture sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendManager.h"
#include "engine/DateTime.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "house/ForcedOpenFurniture.h"
#include "house/QuestFurnitureAnimator.h"
#include "house/QuestFurnitureCallback.h"
#include "house/QuillbitSeasonManager.h"
#include "house/QuillbitSeasonObjectActiver.h"
#include "story/QuestLoadUIManager.h"
#include "tests/house/HouseFixture.h"

namespace {

using Season = QuillbitSeasonManager::SeasonType;

// Helpers for the season and furniture cases. NewAnimator puts an animator on an object of its
// own, and the cases follow it through its trigger history.
class SeasonTest : public HouseFixture {
 protected:
  engine::GameObject* Decoration(const char* name) { return engine::GameObject::Create(name); }
  engine::Animator* NewAnimator(const char* name) {
    auto* animator = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
    animator->Initialize("QuestFurniture");
    return animator;
  }
};

TEST_F(SeasonTest, TheServerMonthPicksTheSeasonOnlineAndNothingShowsOffline) {
  struct Case {
    int month;
    bool online;
    Season season;
    bool spring, summer, winter;
  };
  // Months 2 and 3 give Spring, 7 Summer, 9 Fall and 12 Winter, while 1 and 11 give None. Fall is
  // a season of its own, yet it shows none of the three decoration sets, just as None does.
  const Case cases[] = {
      {3, true, Season::Spring, true, false, false},   {2, true, Season::Spring, true, false, false},
      {7, true, Season::Summer, false, true, false},   {12, true, Season::Winter, false, false, true},
      {9, true, Season::Fall, false, false, false},    {11, true, Season::None, false, false, false},
      {1, true, Season::None, false, false, false},    {3, false, Season::None, false, false, false},
      {12, false, Season::None, false, false, false},
  };
  engine::GameObject::Create("BackendManager")->AddComponent<BackendManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + (c.online ? " online" : " offline"));
    // The month is set through the device clock, and the online state decides whether it counts:
    // March gives Spring online and None offline.
    engine::DeviceClock::Set(engine::DateTime(2026, c.month, 15, 12));
    Online(c.online);
    auto* manager = engine::GameObject::Create("Seasons")->AddComponent<QuillbitSeasonManager>();
    // The lists are filled before the step, because the manager picks the season and switches the
    // objects during it.
    manager->Go_Spring_QuestTargets = {Decoration("SpringTarget")};
    manager->Go_Summer_QuestTargets = {Decoration("SummerTarget")};
    manager->Go_Winter_QuestTargets = {Decoration("WinterTarget")};
    manager->Go_Springs = {Decoration("Spring")};
    manager->Go_Summers = {Decoration("Summer")};
    manager->Go_Winters = {Decoration("Winter")};
    game_.Step();
    EXPECT_EQ(manager->CurType, c.season);
    EXPECT_EQ(manager->Go_Spring_QuestTargets[0]->activeSelf(), c.spring);
    EXPECT_EQ(manager->Go_Springs[0]->activeSelf(), c.spring);
    EXPECT_EQ(manager->Go_Summer_QuestTargets[0]->activeSelf(), c.summer);
    EXPECT_EQ(manager->Go_Summers[0]->activeSelf(), c.summer);
    EXPECT_EQ(manager->Go_Winter_QuestTargets[0]->activeSelf(), c.winter);
    EXPECT_EQ(manager->Go_Winters[0]->activeSelf(), c.winter);

    // A quest scene hides the quest targets only, and its end shows them again.
    manager->SetActive(false);
    EXPECT_FALSE(manager->Go_Spring_QuestTargets[0]->activeSelf());
    EXPECT_EQ(manager->Go_Springs[0]->activeSelf(), c.spring);
    manager->SetActive(true);
    // Showing again follows the season and does not simply switch everything on: in July the
    // spring target stays hidden after SetActive(true).
    EXPECT_EQ(manager->Go_Spring_QuestTargets[0]->activeSelf(), c.spring);
    // Removes this case's manager, and the step lets the removal take effect before the next case
    // creates its own.
    engine::Destroy(manager->gameObject());
    game_.Step();
  }
}

TEST_F(SeasonTest, ASummerVariantShowsOneOfItsTwoLooksAndTheExtraOnlyWithTheSecond) {
  struct Case {
    // The first draw picks the look, and the second, needed only for the second look, decides on
    // the extra. A first draw of exactly 0.9 still gives the first look; a second draw of 0.8
    // shows the extra and 0.79 does not.
    std::vector<float> draws;
    bool first, second, extra;
  };
  const Case cases[] = {
      {{0.95f}, true, false, false},
      {{0.9f}, true, false, false},
      {{0.5f, 0.8f}, false, true, true},
      {{0.5f, 0.79f}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws.front());
    // The draws are scripted before the step, since the component makes its choice in it.
    engine::Random::ScriptFloats(c.draws);
    auto* decoration = Decoration("Parasol");
    auto* activer = decoration->AddComponent<QuillbitSeasonObjectActiver>();
    for (const char* name : {"A", "B", "Extra"}) {
      auto* look = engine::GameObject::Create(name, decoration->transform());
      // Every look starts hidden, so one that is active after the step was switched on by the
      // component.
      look->SetActive(false);
      // The order counts: entries 0 and 1 are the two looks and entry 2 is the extra.
      activer->Go_Objs.push_back(look);
    }
    game_.Step();
    EXPECT_EQ(activer->Go_Objs[0]->activeSelf(), c.first);
    EXPECT_EQ(activer->Go_Objs[1]->activeSelf(), c.second);
    EXPECT_EQ(activer->Go_Objs[2]->activeSelf(), c.extra);
    // Removes the script so that no leftover draws reach the next case or another test.
    engine::Random::ClearScripts();
  }
}

TEST_F(SeasonTest, TheOpeningSequenceWaitsEachPartsDelayAndSkipsPartsWithoutAnAnimator) {
  auto* furniture = engine::GameObject::Create("Furniture")->AddComponent<QuestFurnitureAnimator>();
  engine::Animator* a = NewAnimator("A");
  engine::Animator* b = NewAnimator("B");
  engine::Animator* c = NewAnimator("C");
  // Each pair is an animator and the wait after it. Counted from Play, A fires at 0 s, the part
  // without an animator is skipped, B fires at 0.5 s, and C follows at once because B's wait is 0.
  furniture->animators = {{a, 0.5f}, {nullptr, 0}, {b, 0}, {c, 1.0f}};
  game_.Step();
  furniture->Set(true);
  EXPECT_EQ(a->triggerHistory().back(), "before");
  // Leaves the parts at "done", which is why a part that Play has not reached yet still reads
  // "done" below.
  furniture->Set(false);
  EXPECT_EQ(c->triggerHistory().back(), "done");

  furniture->Play();
  EXPECT_EQ(a->triggerHistory().back(), "after");
  EXPECT_EQ(b->triggerHistory().back(), "done") << "the second part waits the first one's 0.5 s";
  game_.RunFor(0.45);
  EXPECT_EQ(b->triggerHistory().back(), "done");
  game_.RunFor(0.1);
  EXPECT_EQ(b->triggerHistory().back(), "after");
  EXPECT_EQ(c->triggerHistory().back(), "after") << "no delay: the next part follows at once";
  // C has fired, but its own 1.0 s is still waited out, so the routine ends at about 1.5 s.
  EXPECT_EQ(furniture->RunningRoutineCount(), 1u);
  game_.RunFor(1.0);
  EXPECT_EQ(furniture->RunningRoutineCount(), 0u);
}

TEST_F(SeasonTest, ForcedOpenFurnitureIsDoneAndTheFurnitureCallbackReachesTheQuestRunner) {
  engine::Animator* door = NewAnimator("Door");
  // The component sits on the animator's own object and is handed no reference to it; one step is
  // enough for the "done" trigger.
  door->gameObject()->AddComponent<ForcedOpenFurniture>();
  auto* lonely = engine::GameObject::Create("Lonely")->AddComponent<QuestFurnitureCallback>();
  game_.Step();
  EXPECT_EQ(door->triggerHistory().back(), "done");
  // There is no expectation on this call: it passes by returning normally while no runner exists.
  lonely->FurnitureOpen();  // no quest runner: nothing to tell

  auto* runner = engine::GameObject::Create("QuestLoadUIManager")->AddComponent<QuestLoadUIManager>();
  auto* callback = engine::GameObject::Create("Piece")->AddComponent<QuestFurnitureCallback>();
  game_.Step();
  // The runner hears the report while a reveal waits for it, and only then.
  EXPECT_TRUE(engine::CallHandler(callback, "FurnitureOpen"));
  EXPECT_FALSE(runner->IsNext);
}


}  // namespace
