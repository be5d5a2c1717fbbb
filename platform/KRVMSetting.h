#pragma once
// The cross-promotion kit's settings, read from the shipped "krvmSettings" (resources/krvmSettings.json)
// or, without it, the defaults of a new settings object.
#include <string>
#include <vector>

#include "platform/InterstitialData.h"
#include "platform/KRVMDefine.h"

class KRVMSetting {
 public:
  static constexpr const char* settingAssetsName = "krvmSettings";
  static constexpr const char* settingPath = "VantrellePlugin/KRVM/Resources";
  static constexpr const char* settingExtension = ".asset";
  static constexpr const char* VERSION = "1.3.1";

  static KRVMSetting& Instance();

  static bool isLogging();
  static std::string GameId();
  static std::string UrlScheme();
  static KRVMDefine::AnimationType MoreGameAnimationType();
  static KRVMDefine::AnimationType InterstitialAnimationType();
  static bool isAutoCachedMoreGame();
  static bool isAutoCachedInterstitial();
  static bool isAutoCachedMoreGameOnStart();
  static std::vector<std::string> InterstitialsLocationList();
  // The key of the first location named exactly so; empty text and a warning when none is.
  static std::string getLocationKeyFromName(const std::string& name);

  static void setDebugMode(bool value);
  static void setAutoCacheMoreGame(bool value);
  static void setAutoCacheInterstitial(bool value);

  // Settings read again on next use.
  static void ResetForTests();

  bool isLoggingEnabled = false;
  std::string gameId;
  std::string urlScheme;
  bool isAutoCacheMoreGame = true;
  bool isCacheMoreGameOnStartOnly = true;
  bool isAutoCacheInterstitial = true;
  KRVMDefine::AnimationType moreGameAnimationType = KRVMDefine::AnimationType::FromBottom;
  KRVMDefine::AnimationType interstitialAnimationType = KRVMDefine::AnimationType::FromBottom;
  std::vector<InterstitialData> Interstitials;
};
