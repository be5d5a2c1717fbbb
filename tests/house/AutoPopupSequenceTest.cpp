// The popups that greet a lobby opening: each in turn until the test closes it, the stamps each
// daily rule leaves, the package offers waiting on their answers, the interstitial not waited for,
// and a second opening the same day that shows none of the daily ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "house/TycoonGameInduceEffect.h"
#include "platform/KRVMManager.h"
#include "platform/KRVMSetting.h"
#include "sdk/native/JavaWorld.h"
#include "shell/Localization.h"
#include "shell/Popup_Message.h"
#include "shell/StaticSetting.h"
#include "shop/Popup_SpecialSalePackage.h"
#include "shop/QuillbitEventManager.h"
#include "tests/house/LobbyTest.h"

namespace {

using PT = QuillbitPurchaseEventType;

QuillbitEvent Event(double startHours, double endHours) {
  QuillbitEvent event;
  event.StartDate = BackendManager::DateTimeNow().AddHours(startHours);
  event.EndDate = BackendManager::DateTimeNow().AddHours(endHours);
  return event;
}

std::size_t InterstitialAsks() {
  const std::string key = KRVMSetting::getLocationKeyFromName("Default Shared");
  std::size_t asks = 0;
  for (const auto& call : sdk::native::JavaWorld::Get().CallsTo("isInterstitialReady"))
    if (sdk::native::TextArg(call, 0) == key) ++asks;
  return asks;
}

class AutoPopups : public LobbyTest {
 protected:
  AutoPopups() {
    // The long-lived services the sequence asks: the price events, cross-promotion, the indicator.
    events_ = engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
    engine::DontDestroyOnLoad(events_->gameObject());
    auto* promotion = engine::GameObject::Create("KRVMManager")->AddComponent<KRVMManager>();
    engine::DontDestroyOnLoad(promotion->gameObject());
    indicator_ = TycoonGameInduceEffect::Create();
  }
  ~AutoPopups() override {
    StaticSetting::IsEnterBonusMode = false;
    StaticSetting::GamePlayCount = 0;
  }

  // The popup of that name once it shows, at most a second later.
  engine::GameObject* Next(const char* name) {
    game_.RunUntil([name] { return engine::GameObject::Find(name) != nullptr; }, 1);
    return engine::GameObject::Find(name);
  }
  void Close(engine::GameObject* popup) {
    engine::Destroy(popup);
    game_.Step();
  }

  QuillbitEventManager* events_ = nullptr;
  TycoonGameInduceEffect* indicator_ = nullptr;
};

TEST_F(AutoPopups, EachInTurnUntilClosedThenTheIndicatorAndNoneOfTheDailyOnesAgainThatDay) {
  SetPlayer(5);
  PetManager::Create(38, false);  // the Ostrich package's pet is owned
  StaticSetting::IsEnterBonusMode = true;
  StaticSetting::GamePlayCount = 4;
  const std::string today = BackendManager::DateTimeNow().ToString("yyyyMMdd");
  ASSERT_TRUE(Enter());

  engine::GameObject* daily = Next("Popup_DailyReward");
  ASSERT_NE(daily, nullptr);
  EXPECT_FLOAT_EQ(daily->transform()->position().z, -1000);
  // The chart arrives while the board is open.
  events_->SetPurchaseEvents({{PT::Reindeer, Event(-1, 5)}, {PT::Fox, Event(-1, 5)}, {PT::Ostrich, Event(-1, 5)}});
  game_.RunFor(0.5);
  EXPECT_EQ(engine::FindObjectOfType<Popup_Message>(), nullptr) << "the board is waited for";
  Close(daily);
  UserManager::ReceiveDailyReward();

  Popup_Message* offer = nullptr;
  game_.RunUntil([&offer] { return (offer = engine::FindObjectOfType<Popup_Message>()) != nullptr; }, 1);
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->Text_Title->text(), Localization::Get("UI_AlertAgreeTitle"));
  EXPECT_FLOAT_EQ(offer->transform()->position().z, -950);
  EXPECT_EQ(engine::Prefs::GetString("OfferAlarm"), today);
  game_.Press(offer, "Yes");
  game_.Step();
  EXPECT_TRUE(UserManager::IsReceiveAlarm());

  engine::GameObject* sale = Next("Popup_SpecialSale");
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(engine::Prefs::GetString("DailyShowSpecial1"), today);
  EXPECT_EQ(engine::Prefs::GetString("special1_endDate"),
            BackendManager::DateTimeNow().AddSeconds(28800).ToString("yyyyMMddHHmmss"));
  Close(sale);

  // Fox first, then Reindeer; the Ostrich's pet is owned, so its step moves on at once.
  std::vector<PT> packages;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* package = Next("Popup_SpecialSalePackage");
    ASSERT_NE(package, nullptr);
    packages.push_back(package->GetComponent<Popup_SpecialSalePackage>()->MyEvtType);
    game_.RunFor(0.3);
    EXPECT_EQ(engine::CountObjectsOfType<Popup_SpecialSalePackage>(), 1u) << "one offer at a time";
    game_.Press(package->GetComponent<Popup_SpecialSalePackage>(), "Exit");
    game_.Steps(2);
  }
  EXPECT_EQ(packages, (std::vector<PT>{PT::Fox, PT::Reindeer}));

  engine::GameObject* rate = Next("Popup_StarRate");
  ASSERT_NE(rate, nullptr) << "a bonus stage was entered last";
  const std::size_t asksBefore = InterstitialAsks();
  EXPECT_FALSE(indicator_->Go_Items && indicator_->Go_Items->activeInHierarchy());
  Close(rate);
  // The interstitial is asked for and the indicator follows without waiting for it.
  ASSERT_TRUE(game_.RunUntil([asksBefore] { return InterstitialAsks() > asksBefore; }, 1));
  EXPECT_TRUE(indicator_->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(indicator_->transform()->localPosition().z, -1200);

  // A second opening the same day: none of the daily popups.
  StaticSetting::IsEnterBonusMode = false;
  StaticSetting::GamePlayCount = 5;
  ASSERT_TRUE(Enter());
  game_.RunFor(1);
  for (const char* name : {"Popup_DailyReward", "Popup_SpecialSale", "Popup_SpecialSalePackage", "Popup_StarRate"})
    EXPECT_EQ(engine::GameObject::Find(name), nullptr) << name;
  EXPECT_EQ(engine::FindObjectOfType<Popup_Message>(), nullptr);
}

}  // namespace
