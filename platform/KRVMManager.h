#pragma once
// The publisher's cross-promotion notices. First version: no notice is ever ready, so a request
// answers at once; the consent is kept. The kit itself arrives with the platform services.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

class KRVMManager : public engine::Component {
 public:
  static KRVMManager* Instance();

  // Shows the notice of that location when one is ready; `callback` runs when it is closed, or at
  // once when none is ready.
  void ShowInterstitial(const std::string& location, const std::function<void()>& callback);
  void SetConsent(bool consent);
  // The publisher's wall of other games; `endCallback` (may be empty) runs when it closes, or at
  // once when none is ready.
  void ShowMoreGames(std::function<void()> endCallback);

  int moreGamesRequests = 0;

  std::vector<std::string> requestedLocations;
  bool consent = false;

 private:
  static engine::Ref<KRVMManager> cache_;
};
