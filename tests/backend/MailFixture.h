#pragma once
// A player signed in with the games service, with a loaded profile, English texts, the back-key
// manager and a service whose clock runs with the device's, so mail dates and the server time
// agree; the operator's side sends posts and adds coupons.
#include <cstdint>
#include <string>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "platform/Popup_Keyboard.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/BackendTime.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "tests/backend/CloudSaveFixture.h"

namespace test {

class MailFixture : public CloudSaveFixture {
 public:
  static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

  explicit MailFixture(const std::string& databasePath = "") : CloudSaveFixture(databasePath) {
    if (Localization* localization = Localization::Instance()) localization->ChangeLanguage(Language::English);
    back = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    service().Clock().Set(DeviceNowMs());
    manager->TimeGap = 0;
    signedIn = SignIn();
    PopupAdministrator::AllKill();  // the first-login popup
    game.Step();
  }

  static std::int64_t DeviceNowMs() {
    return *sdk::BackendTime::Parse(engine::DeviceClock::UtcNow().ToString("yyyy-MM-ddTHH:mm:ss") + "Z");
  }
  // Both clocks move together.
  void Advance(double seconds) {
    engine::DeviceClock::Advance(seconds);
    service().Clock().Advance(static_cast<std::int64_t>(seconds * 1000));
  }
  // A post to every player; its id.
  std::string Post(const std::string& title, const std::string& code, int count, double days = 7) {
    const auto ms = static_cast<std::int64_t>(days * static_cast<double>(kDayMs));
    return service().SendPost("", title, title + " text", code, count, service().Clock().NowMs() + ms).inDate;
  }
  // Runs a download to its end.
  void Download() {
    manager->DownloadMails();
    game.RunUntil([this] { return client().PendingCount() == 0; }, 1);
  }
  // Lets the service's answers arrive and the frame's destroys happen.
  void Settle() { game.RunFor(0.1); }

  static std::shared_ptr<sdk::SoftKeyboard> Keys() { return sdk::SoftKeyboardPlugin::Current(); }
  static Popup_Keyboard* Entry() { return engine::FindObjectOfType<Popup_Keyboard>(); }
  // Types into the open entry and confirms, as the player does.
  void TypeAndConfirm(const std::string& text) {
    if (auto keys = Keys()) {
      keys->Type(text);
      keys->Done();
    }
    game.StepFixed();
  }

  BackButtonManager* back = nullptr;
  bool signedIn = false;
};

}  // namespace test
