/*
 * Sets up one reward rung and later plays its payout. Initialize stores the currency, the amount
 * and the end callback, and ReceiveSuccess uses all three, so it must come first. The callback
 * passes to the flying effect, or runs directly when there is no effector, so the caller hears
 * back either way.
 */
#include "shop/AdvertiseRewardListOjbect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyEffect.h"
#include "profile/UserCV.h"
#include "shell/FrequencyFunction.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void AdvertiseRewardListOjbect::Initialize(RewardType type, int count, int currentRewardLevel, int myLevel,
                                           std::function<void()> effectEndCallback) {
  EffectEndCallback = std::move(effectEndCallback);
  CurrencyCount = count;
  switch (type) {
    case RewardType::Currency_Cash: currencyType = CurrencyType::Cash; break;
    case RewardType::Currency_Decoration: currencyType = CurrencyType::Decoration_Right; break;
    case RewardType::Currency_Upgrade: currencyType = CurrencyType::Upgrade; break;
    default: break;
  }
  // Both icons get the same currency, since the effector is the one that flies off from its place
  // in ReceiveSuccess.
  for (CurrencyEffect* icon : {Currency_Back, Currency_Effector}) {
    if (!icon) continue;
    icon->Initialize();
    icon->Set(currencyType, true, true);
  }
  if (Text_Count) Text_Count->SetText(std::to_string(count));
  // With currentRewardLevel at 2, rung 1 is covered and ticked, rung 2 is marked as current, and
  // rung 3 is only covered.
  Show(Go_Block, myLevel != currentRewardLevel);
  Show(Go_Check, myLevel < currentRewardLevel);
  Show(Go_Current, myLevel == currentRewardLevel);
}

void AdvertiseRewardListOjbect::ReceiveSuccess() {
  FrequencyFunction::OneShotAudio("Sounds/star_start");
  if (Currency_Effector) {
    const engine::Vec3 start = Currency_Effector->transform()->position();
    Currency_Effector->Play(currencyType, start, UserCV::RewardEffectTargetPosition(currencyType), 1, 0.75f,
                            CurrencyCount, false, EffectEndCallback);
  } else if (EffectEndCallback) {
    EffectEndCallback();
  }
  // Logged as soon as the effect starts, without waiting for it to end.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->GA_ResourceEvent(false, std::string(AnalyticsCatalog::CurrencyName(currencyType)),
                                static_cast<float>(CurrencyCount), "reward", "watchedAds");
}
