#pragma once
// The game's facade over the publisher's cross-promotion kit: starts it, shows a notice for a named
// location or the more-games wall, and passes the player's consent on. Every show runs its end
// callback exactly once: at once when nothing could be shown, on the main thread when the player
// closes what was shown.
#include <functional>
#include <string>

#include "engine/Component.h"

class KRVMManager : public engine::Component {
 public:
  static KRVMManager* Instance();

  void Start() override;

  // `location` is a location name of the kit's settings ("Announcement - default", "Default Shared").
  void ShowInterstitial(const std::string& location, const std::function<void()>& endCallback);
  void ShowMoreGames(const std::function<void()>& endCallback);
  void SetConsent(bool state);
  void OnInitCallback(bool success);

 private:
  static engine::Ref<KRVMManager> _instance;
};
