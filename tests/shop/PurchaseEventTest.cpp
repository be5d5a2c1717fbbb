// The timed pet-package events: requests made before the chart arrives wait for it, and every
// request is answered, a kind the chart lacks as an event that does not run.
#include <gtest/gtest.h>

#include <vector>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "shop/QuillbitEventManager.h"
#include "tests/support/GameHarness.h"

namespace {

using PT = QuillbitPurchaseEventType;

TEST(PurchaseEvents, RequestsWaitForTheChartAndEveryOneIsAnswered) {
  test::GameHarness game;
  auto* events = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
  QuillbitEvent fox;
  fox.StartDate = BackendManager::DateTimeNow().AddHours(-1);
  fox.EndDate = BackendManager::DateTimeNow().AddHours(1);

  // A download is running: nothing is answered yet, and a second download does not start over.
  events->purchaseDownloading = true;
  events->DownLoadPurchaseValues();
  std::vector<std::pair<PT, bool>> answers;
  for (PT type : {PT::Fox, PT::Ostrich})
    events->GetPurchaseProductEvent(type, [&answers, type](QuillbitEvent event) {
      answers.emplace_back(type, event.IsAvailable());
    });
  std::vector<PT> listed;
  events->GetAllPurchaseProductEvent([&listed](PT type, const QuillbitEvent&) { listed.push_back(type); });
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(listed.empty());

  events->SetPurchaseEvents({{PT::Fox, fox}});
  EXPECT_EQ(answers, (std::vector<std::pair<PT, bool>>{{PT::Fox, true}, {PT::Ostrich, false}}));
  EXPECT_EQ(listed, (std::vector<PT>{PT::Fox}));

  // Once held, requests are answered at once.
  bool answered = false;
  events->GetPurchaseProductEvent(PT::Reindeer, [&answered](QuillbitEvent event) { answered = !event.IsAvailable(); });
  EXPECT_TRUE(answered);
}

TEST(PurchaseEvents, WithoutABackendTheDownloadEndsEmptyAndAnswersAtOnce) {
  test::GameHarness game;
  auto* events = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
  events->DownLoadPurchaseValues();
  EXPECT_FALSE(events->purchaseDownloading);
  int answers = 0;
  events->GetPurchaseProductEvent(PT::Fox, [&answers](QuillbitEvent) { ++answers; });
  EXPECT_EQ(answers, 1);
}

}  // namespace
