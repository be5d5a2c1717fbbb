#pragma once
// The games service's sign-in for the backend's federated login: an ID token. It authenticates once
// when it starts; a login asked meanwhile waits for that answer (the latest ask is the one kept).
// "GPGSAutoLogin" remembers whether the last login succeeded, for the next start-up's automatic
// login. One lives on the persistent root; a second copy removes itself.
#include <functional>
#include <string>

#include "engine/Component.h"

class GPGSManager : public engine::Component {
 public:
  static GPGSManager* Instance();

  bool IsLoggedIn = false;
  bool DoAuthenticate = false;
  std::function<void(bool)> LoginCallback;

  // The stored "GPGSAutoLogin" (check-value wrapper) is above 0.
  bool IsAutoLogin() const;
  void SetIsAutoLogin(bool value);

  void LoginGPGS(std::function<void(bool)> completeCallback);
  void Login(std::function<void(bool)> callback);
  // Clears the flags; the service's own sign-in stays.
  void Logout();
  // The ID token while the service reports the player authenticated, else the empty text.
  std::string Token() const;

  void Awake() override;
  void Start() override;

 private:
  bool removed_ = false;
  static engine::Ref<GPGSManager> cache_;
};
