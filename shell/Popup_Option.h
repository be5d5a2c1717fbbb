#pragma once
// The settings popup: an options tab (music, sound, alarms, language, sign-in, nickname, coupons,
// the opening cartoon, the version) and a community tab (outside links, other games,
// achievements). It stores nothing itself: every change goes through the value's owner.
#include <string>

#include "engine/Ref.h"
#include "platform/KeyboardConfirmFailType.h"
#include "shell/PopupManager.h"

class Popup_Keyboard;
namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class Popup_Option : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_Option";

  engine::GameObject* Go_OptionItems = nullptr;
  engine::GameObject* Go_CommunityItems = nullptr;
  // Tab backgrounds, toggle icons: state 1 selected or on, 0 not.
  engine::ui::PackedSprite* Ps_OptionBtn_Back = nullptr;
  engine::ui::PackedSprite* Ps_CommunityBtn_Back = nullptr;
  engine::ui::PackedSprite* Ps_Music = nullptr;
  engine::ui::PackedSprite* Ps_Sound = nullptr;
  engine::ui::PackedSprite* Ps_LocalAlarmIcon = nullptr;
  engine::TextMesh* Text_LocalAlarm = nullptr;
  // The sign-in and sign-out buttons, for every platform account.
  engine::GameObject* Go_BtnFacebookLogin = nullptr;
  engine::GameObject* Go_BtnFacebookLogout = nullptr;
  engine::GameObject* Go_FacebookReward = nullptr;
  engine::TextMesh* Text_Ment = nullptr;
  engine::TextMesh* Text_NameChange = nullptr;
  engine::ui::PackedSprite* Ps_NameChangeBack = nullptr;
  engine::TextMesh* Text_Version = nullptr;
  engine::GameObject* Go_CouponBtn = nullptr;
  engine::GameObject* Go_CheatBtn = nullptr;
  // The nickname or coupon entry open above this popup, whose answer is shown on it.
  engine::Ref<Popup_Keyboard> keyboard;

  void Initialize();
  void OpenOptionUI();
  void SetLoginButton();
  void SetLocalAlarmUI(bool isAlarm);
  void ConfirmName(const std::string& _name);
  void ConfirmCoupon(const std::string& _promotionCode);
  void DieListener() override;

  // Button handlers.
  void OpenOption();
  void OpenCommunity();
  void Music();
  void Sound();
  void SetLocalAlarm();
  void SetLanguage();
  void ConnectFacebook();
  void DisconnectFacebook();
  void ChangeName();
  void OpenCoupon();
  void ReplayCartoon();
  void Provision();
  void StarRate();
  void OpenFacebook();
  void OpenInstagram();
  void OpenTwitter();
  void OpenYoutube();
  void OpenMoreGames();
  void OpenAchievement();
#ifdef QUILLBIT_DEV_TOOLS
  void OpenCheat();
#endif
  void Exit();

  // Outside links: the Android address is opened, the iOS one has no platform here.
  void OpenURLForPlatform(bool popup, const std::string& url);
  void OpenURLForPlatform(bool popup, const std::string& android_url, const std::string& ios_url);

  const engine::HandlerTable& Handlers() const override;
  static engine::GameObject* Build();

 private:
  float Z() const;
  void FacebookLogOutCallback();
  void DoConnectTryCallback(bool started);
  // A link button: the click, then the address.
  void OpenLink(const std::string& url);
};
