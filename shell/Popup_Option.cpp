/*
 * Builds the settings popup in code and runs its buttons. Build makes the object tree and gives
 * each button a handler name, which the Handlers table maps to a method. Initialize fills the
 * options tab from the values' owners, registers the back key and opens the popup; the handlers
 * then ask those owners for a change and redraw from what they hold. Answers that come by callback
 * reach the popup through an engine::Ref tested before use, because the popup may be gone by then.
 * The nickname and coupon entries share the one keyboard reference, so their confirm steps work on
 * the entry opened last.
 */
#include "shell/Popup_Option.h"

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextMesh.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "house/MainUIManager.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsManager.h"
#include "platform/ExternalCV.h"
#include "platform/ExternalManager.h"
#include "platform/KRVMManager.h"
#include "platform/Popup_Keyboard.h"
#include "profile/UserManager.h"
#include "shell/BGMManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"
#include "shell/StaticSetting.h"
#include "shell/Utilities.h"
#include "story/AchievementManager.h"
#include "story/CartoonManager.h"

namespace {

// Names of 20 or more UTF-16 units are refused.
constexpr std::size_t kNameLimit = 20;

// A button with a localized label; `states` (off then on, or normal then selected) when it shows one.
engine::ui::Button* Labelled(engine::Transform* parent, std::string name, engine::Vec3 local, Popup_Option* popup,
                             std::string handler, std::string_view key, std::vector<std::string> states = {}) {
  // The handler string has to match a key in Popup_Option::Handlers. With no states the button
  // shows btn_common; otherwise it starts on the first state.
  auto* button = PopupTemplates::Button(parent, std::move(name), local, popup, std::move(handler),
                                        states.empty() ? "btn_common" : states[0], {200, 64});
  // Animations are numbered in the order they are added, so {"toggle_off", "toggle_on"} makes
  // PlayAnim(0) show off and PlayAnim(1) show on. Swapping a pair would invert the icon everywhere
  // it is set.
  for (const std::string& sprite : states) button->AddAnimation({sprite, {sprite}});
  PopupTemplates::Text(button->transform(), "Text_Label", {0, 0, -1}, 24, key);
  return button;
}

}  // namespace

// The tree has two sibling groups, one per tab, so changing tabs takes one SetActive on each group
// and leaves the title, the close button and the tab buttons alone.
engine::GameObject* Popup_Option::Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_Option");
  auto* popup = root->AddComponent<Popup_Option>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_OptionTitle", {0, 205, -1}, 36, "UI_OptionTitle", true);
  PopupTemplates::Button(tf, "Btn_Exit", {330, 205, -1}, popup, "Exit", "btn_close", {70, 70});
  // The Button is kept as its PackedSprite, since later code only switches its picture: 0 normal,
  // 1 selected.
  popup->Ps_OptionBtn_Back =
      Labelled(tf, "Btn_OptionTab", {-110, 150, -1}, popup, "OpenOption", "UI_OptionTab", {"tab_normal", "tab_selected"});
  popup->Ps_CommunityBtn_Back = Labelled(tf, "Btn_CommunityTab", {110, 150, -1}, popup, "OpenCommunity",
                                         "UI_CommunityTab", {"tab_normal", "tab_selected"});

  auto* options = engine::GameObject::Create("Go_OptionItems", tf);
  popup->Go_OptionItems = options;
  engine::Transform* o = options->transform();
  popup->Ps_Music = Labelled(o, "Btn_Music", {-220, 80, -1}, popup, "Music", "UI_OptionMusic", {"toggle_off", "toggle_on"});
  popup->Ps_Sound = Labelled(o, "Btn_Sound", {0, 80, -1}, popup, "Sound", "UI_OptionSound", {"toggle_off", "toggle_on"});
  // Made without Labelled because its caption changes with the state: the text gets no key here
  // and SetLocalAlarmUI fills it. The two animations are added by hand in the same off, on order
  // as the other toggles.
  popup->Ps_LocalAlarmIcon = PopupTemplates::Button(o, "Btn_LocalAlarm", {220, 80, -1}, popup, "SetLocalAlarm",
                                                    "toggle_off", {200, 64});
  popup->Ps_LocalAlarmIcon->AddAnimation({"toggle_off", {"toggle_off"}});
  popup->Ps_LocalAlarmIcon->AddAnimation({"toggle_on", {"toggle_on"}});
  popup->Text_LocalAlarm = PopupTemplates::Text(popup->Ps_LocalAlarmIcon->transform(), "Text_LocalAlarm", {0, 0, -1}, 24);
  Labelled(o, "Btn_Language", {-220, 5, -1}, popup, "SetLanguage", "UI_OptionLanguage");
  // Sign-in and sign-out sit at the same place, {0, 5, -1}. SetLoginButton keeps exactly one of
  // them active, so they never overlap on screen.
  auto* login = Labelled(o, "Go_BtnFacebookLogin", {0, 5, -1}, popup, "ConnectFacebook", "UI_OptionLogin");
  popup->Go_BtnFacebookLogin = login->gameObject();
  // The badge is a child of the sign-in button and so disappears with it; that is why the
  // signed-in branch of SetLoginButton need not hide it.
  auto* badge = engine::GameObject::Create("Go_FacebookReward", login->transform());
  badge->transform()->SetLocalPosition({90, 30, -2});
  badge->AddComponent<engine::ui::PackedSprite>("icon_reward_badge", engine::Vec2{36, 36});
  popup->Go_FacebookReward = badge;
  popup->Go_BtnFacebookLogout =
      Labelled(o, "Go_BtnFacebookLogout", {0, 5, -1}, popup, "DisconnectFacebook", "UI_OptionLogout")->gameObject();
  // Background and caption are both kept, because SetLoginButton dims the two separately while the
  // player is signed out.
  auto* name = PopupTemplates::Button(o, "Btn_NameChange", {220, 5, -1}, popup, "ChangeName", "btn_common", {200, 64});
  popup->Ps_NameChangeBack = name;
  popup->Text_NameChange = PopupTemplates::Text(name->transform(), "Text_NameChange", {0, 0, -1}, 24, "UI_OptionChangeName");
  // Has no text key: SetLoginButton writes the request to connect an account here, or empties it.
  popup->Text_Ment = PopupTemplates::Text(o, "Text_Ment", {0, -50, -1}, 22);
  popup->Go_CouponBtn = Labelled(o, "Go_CouponBtn", {-220, -110, -1}, popup, "OpenCoupon", "UI_OptionCoupon")->gameObject();
  Labelled(o, "Btn_ReplayCartoon", {0, -110, -1}, popup, "ReplayCartoon", "UI_OptionReplayCartoon");
#ifdef QUILLBIT_DEV_TOOLS
  // Made in developer builds only. Elsewhere Go_CheatBtn stays null, which is one reason the code
  // tests these pointers before using them.
  popup->Go_CheatBtn = Labelled(o, "Go_CheatBtn", {220, -110, -1}, popup, "OpenCheat", "UI_OptionCheat")->gameObject();
#endif
  popup->Text_Version = PopupTemplates::Text(o, "Text_Version", {270, -190, -1}, 20);

  auto* community = engine::GameObject::Create("Go_CommunityItems", tf);
  popup->Go_CommunityItems = community;
  engine::Transform* c = community->transform();
  Labelled(c, "Btn_Facebook", {-220, 80, -1}, popup, "OpenFacebook", "UI_OptionFacebook");
  Labelled(c, "Btn_Instagram", {0, 80, -1}, popup, "OpenInstagram", "UI_OptionInstagram");
  Labelled(c, "Btn_Twitter", {220, 80, -1}, popup, "OpenTwitter", "UI_OptionTwitter");
  Labelled(c, "Btn_Youtube", {-220, 5, -1}, popup, "OpenYoutube", "UI_OptionYoutube");
  Labelled(c, "Btn_StarRate", {0, 5, -1}, popup, "StarRate", "UI_OptionStarRate");
  Labelled(c, "Btn_Provision", {220, 5, -1}, popup, "Provision", "UI_OptionProvision");
  Labelled(c, "Btn_MoreGames", {-110, -80, -1}, popup, "OpenMoreGames", "UI_OptionMoreGames");
  Labelled(c, "Btn_Achievement", {110, -80, -1}, popup, "OpenAchievement", "UI_OptionAchievement");
  return root;
}
ENGINE_TEMPLATE(Popup_Option::TemplatePath, Popup_Option::Build);

// The table is built on the first call and shared by every instance. Its keys are the strings
// given to the buttons in Build and to AddBackKey in Initialize, so a renamed handler must change
// in both places.
const engine::HandlerTable& Popup_Option::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_Option>({
      {"OpenOption", &Popup_Option::OpenOption},
      {"OpenCommunity", &Popup_Option::OpenCommunity},
      {"Music", &Popup_Option::Music},
      {"Sound", &Popup_Option::Sound},
      {"SetLocalAlarm", &Popup_Option::SetLocalAlarm},
      {"SetLanguage", &Popup_Option::SetLanguage},
      {"ConnectFacebook", &Popup_Option::ConnectFacebook},
      {"DisconnectFacebook", &Popup_Option::DisconnectFacebook},
      {"ChangeName", &Popup_Option::ChangeName},
      {"OpenCoupon", &Popup_Option::OpenCoupon},
      {"ReplayCartoon", &Popup_Option::ReplayCartoon},
      {"Provision", &Popup_Option::Provision},
      {"StarRate", &Popup_Option::StarRate},
      {"OpenFacebook", &Popup_Option::OpenFacebook},
      {"OpenInstagram", &Popup_Option::OpenInstagram},
      {"OpenTwitter", &Popup_Option::OpenTwitter},
      {"OpenYoutube", &Popup_Option::OpenYoutube},
      {"OpenMoreGames", &Popup_Option::OpenMoreGames},
      {"OpenAchievement", &Popup_Option::OpenAchievement},
#ifdef QUILLBIT_DEV_TOOLS
      {"OpenCheat", &Popup_Option::OpenCheat},
#endif
      {"Exit", &Popup_Option::Exit},
  });
  return table;
}

// Entries and notices opened from here are placed at this depth minus 50, which puts them in front
// of the popup: with z at -200 they go to -250.
float Popup_Option::Z() const { return transform()->position().z; }

// The contents are set before OpenPopup, so the popup does not appear with the template's default
// states. The back key gets the same handler as the close button, and its entry has to be removed
// again before the popup dies.
void Popup_Option::Initialize() {
  OpenOptionUI();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_option");
  AddBackKey("Exit");
  OpenPopup(true, true, nullptr);
}

// Shows the options tab and reads every value again from its owner. It runs at opening and on each
// tap of the options tab, so it must stay safe to repeat and must not change a setting.
void Popup_Option::OpenOptionUI() {
  if (Go_CheatBtn) Go_CheatBtn->SetActive(false);
  if (Go_CommunityItems) Go_CommunityItems->SetActive(false);
  if (Go_OptionItems) Go_OptionItems->SetActive(true);
  if (Go_CouponBtn) Go_CouponBtn->SetActive(true);
  if (Ps_Music) Ps_Music->PlayAnim(StaticSetting::IsBGM ? 1 : 0);
  if (Ps_Sound) Ps_Sound->PlayAnim(StaticSetting::IsSOUND ? 1 : 0);
  SetLoginButton();
  SetLocalAlarmUI(UserManager::IsReceiveAlarm());
  if (Text_Version) Text_Version->SetText(engine::Format("v {0}", engine::Application::version));
  if (Ps_OptionBtn_Back) Ps_OptionBtn_Back->PlayAnim(1);
  if (Ps_CommunityBtn_Back) Ps_CommunityBtn_Back->PlayAnim(0);
}

// Draws the account part from BackendManager::IsLoggedIn alone, so it can be called after any
// event that may have changed the sign-in or the language.
void Popup_Option::SetLoginButton() {
  const bool signedIn = BackendManager::IsLoggedIn;
  if (Go_BtnFacebookLogin) Go_BtnFacebookLogin->SetActive(!signedIn);
  if (Go_BtnFacebookLogout) Go_BtnFacebookLogout->SetActive(signedIn);
  // Signed in: no request text, and the rename button at full strength, since ChangeName works
  // only in this state.
  if (signedIn) {
    if (Text_Ment) Text_Ment->SetText("");
    if (Ps_NameChangeBack) Ps_NameChangeBack->material().SetFloat("_EffectAmount", 0);
    if (Text_NameChange) Text_NameChange->SetColor({1, 1, 1, 1});
    return;
  }
  // The badge advertises the sign-in reward, so it shows only until that reward has been received.
  if (Go_FacebookReward) Go_FacebookReward->SetActive(!UserManager::IsReceivedLoginReward());
  if (Text_Ment) Text_Ment->SetText(Localization::Get("PleaseConnectAccount"));
  // Effect amount 1 and text alpha 0.7 mark the rename button as unavailable; it can still be
  // tapped, and ChangeName itself turns the tap away.
  if (Ps_NameChangeBack) Ps_NameChangeBack->material().SetFloat("_EffectAmount", 1);
  if (Text_NameChange) Text_NameChange->SetColor({1, 1, 1, 0.7f});
}

// Takes the state as an argument instead of reading it, so icon and caption always agree with each
// other; the caller must pass the value that is stored.
void Popup_Option::SetLocalAlarmUI(bool isAlarm) {
  if (Ps_LocalAlarmIcon) Ps_LocalAlarmIcon->PlayAnim(isAlarm ? 1 : 0);
  if (Text_LocalAlarm) Text_LocalAlarm->SetText(Localization::Get(isAlarm ? "UI_AlarmOn" : "UI_AlarmOff"));
}

void Popup_Option::OpenOption() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  OpenOptionUI();
}

// Only visibility and the tab pictures change, as nothing on the community tab depends on a stored
// value.
void Popup_Option::OpenCommunity() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (Go_OptionItems) Go_OptionItems->SetActive(false);
  if (Go_CommunityItems) Go_CommunityItems->SetActive(true);
  if (Ps_OptionBtn_Back) Ps_OptionBtn_Back->PlayAnim(0);
  if (Ps_CommunityBtn_Back) Ps_CommunityBtn_Back->PlayAnim(1);
}

void Popup_Option::Music() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  BGMManager* music = BGMManager::Instance();
  if (!music) return;
  // True selects the music, false the sound effects. The callback reads IsBGM again instead of
  // flipping the icon, so the icon shows what the manager settled on.
  music->SoundOnOff(true, [self = engine::Ref<Popup_Option>(this)] {
    if (self && self->Ps_Music) self->Ps_Music->PlayAnim(StaticSetting::IsBGM ? 1 : 0);
  });
}

void Popup_Option::Sound() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  BGMManager* music = BGMManager::Instance();
  if (!music) return;
  // Same call as in Music with false, so this icon follows IsSOUND.
  music->SoundOnOff(false, [self = engine::Ref<Popup_Option>(this)] {
    if (self && self->Ps_Sound) self->Ps_Sound->PlayAnim(StaticSetting::IsSOUND ? 1 : 0);
  });
}

// Flips the stored choice, redraws, then passes the new value to the backend. With alarms on, a
// tap stores false, shows state 0 with UI_AlarmOff and calls SetPushToken(false). Without a
// backend the stored choice and the icon still change.
void Popup_Option::SetLocalAlarm() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  const bool on = !UserManager::IsReceiveAlarm();
  UserManager::SetReceiveAlarm(on);
  SetLocalAlarmUI(on);
  if (BackendManager* backend = BackendManager::Instance()) backend->SetPushToken(on);
}

void Popup_Option::SetLanguage() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  PopupAdministrator::CreatePopupLanguage(
      [self = engine::Ref<Popup_Option>(this)](Language language) {
        // The language changes before the popup is tested, so the choice counts even if the popup
        // has closed. It must also come before the two redraws below, which fetch their texts
        // through Localization::Get.
        if (Localization* localization = Localization::Instance()) localization->ChangeLanguage(language);
        if (!self) return;
        // Both texts are in the chosen language now.
        self->SetLocalAlarmUI(UserManager::IsReceiveAlarm());
        self->SetLoginButton();
      },
      {0, 0, Z() - 50});
}

// Offline, the player gets a notice without a callback and this popup stays open for another try.
// Online, the platform choice opens and reports to DoConnectTryCallback whether a sign-in started.
void Popup_Option::ConnectFacebook() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (!BackendManager::IsConnectedInternet()) {
    PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_CheckInternet"), Localization::Get("UI_Yes"),
                                         Localization::Get("UI_No"), {0, 0, Z() - 50}, nullptr, true, false);
    return;
  }
  const engine::Camera* camera = engine::Camera::main();
  // The platform choice is placed from the camera, not from this popup: a camera at z -100 gives
  // -80. With no main camera the base is 0 and the choice goes to z 20.
  const float cameraZ = camera ? camera->transform()->position().z : 0.0f;
  PopupAdministrator::CreateSelectLoginPlatform(
      {0, 0, cameraZ + 20},
      [self = engine::Ref<Popup_Option>(this)](bool started) {
        if (self) self->DoConnectTryCallback(started);
      },
      nullptr);
}

// False means no sign-in was started, and the popup simply stays as it was.
void Popup_Option::DoConnectTryCallback(bool started) {
  if (!started) return;
  // The sign-in goes on behind the input block; this popup and its back-key entry go now.
  RemoveBackKey();
  Die(true);
}

void Popup_Option::DisconnectFacebook() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  // The buttons change only once the logout calls back, not at the tap.
  backend->FederationLogOut([self = engine::Ref<Popup_Option>(this)] {
    if (self) self->FacebookLogOutCallback();
  });
}

// Reads the sign-in state again instead of assuming the logout went through.
void Popup_Option::FacebookLogOutCallback() { SetLoginButton(); }

void Popup_Option::ChangeName() {
  // Comes before the click sound, so the dimmed button stays silent while signed out.
  if (!BackendManager::IsLoggedIn) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  BackendManager* backend = BackendManager::Instance();
  // The entry is kept so that ConfirmName can show its verdict on it. It starts with the current
  // nickname, or empty without a backend, and sits a quarter of the screen height up: 320 for a
  // height of 1280.
  keyboard = PopupAdministrator::CreateKeyboardPopup(
      Localization::Get("UI_ChangeUserNameTitle"), Localization::Get("UI_ChangeUserNameNote"), false,
      [self = engine::Ref<Popup_Option>(this)](const std::string& name) {
        if (self) self->ConfirmName(name);
      },
      {0, static_cast<float>(Screen::height) / 4, Z() - 50}, backend ? backend->GetNickName() : std::string(), false);
}

// Local checks run first, in the order empty, too long, forbidden characters. The first one that
// fails is reported on the entry and nothing is sent to the backend.
void Popup_Option::ConfirmName(const std::string& _name) {
  if (!keyboard) return;
  if (_name.empty()) {
    keyboard->ConfirmFail(KeyboardConfirmFailType::EmptyName);
    return;
  }
  // Counts UTF-16 units, not bytes or visible characters: 19 passes and 20 is refused. An emoji
  // outside the basic plane counts as two, so ten of them already reach the limit.
  if (engine::TextEncoding::Utf16Length(_name) >= kNameLimit) {
    keyboard->ConfirmFail(KeyboardConfirmFailType::NameTooLong);
    return;
  }
  if (Utilities::CheckingSpecialText(_name)) {
    keyboard->ConfirmFail(KeyboardConfirmFailType::InvalidName);
    return;
  }
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  // Captures the entry itself, not this popup, so the answer goes to the entry that asked even if
  // the popup has closed or keyboard has since been given another entry.
  backend->ChangeNickName(_name, [entry = keyboard](BackendManager::NicknameChangeResult result) {
    if (!entry) return;
    if (result == BackendManager::NicknameChangeResult::Duplicate)
      entry->ConfirmFail(KeyboardConfirmFailType::Duplicate);
    else if (result == BackendManager::NicknameChangeResult::Success)
      entry->Exit();
    // A failure leaves the entry open with the name, to try again.
  });
}

// Uses the same keyboard reference as ChangeName, but starts empty and needs no sign-in.
void Popup_Option::OpenCoupon() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  keyboard = PopupAdministrator::CreateKeyboardPopup(
      Localization::Get("UI_CouponTitle"), Localization::Get("UI_CouponNote"), true,
      [self = engine::Ref<Popup_Option>(this)](const std::string& code) {
        if (self) self->ConfirmCoupon(code);
      },
      {0, static_cast<float>(Screen::height) / 4, Z() - 50}, "", true);
}

void Popup_Option::ConfirmCoupon(const std::string& _promotionCode) {
  if (!keyboard) return;
  // The notice is placed from the entry, not from this popup. The entry already lies at Z() - 50,
  // so the notice needs another 50 to be in front of it: popup at -200, entry at -250, notice at
  // -300.
  if (!BackendManager::IsConnectedInternet()) {
    // Nothing can be redeemed: the player is told and keeps the typed code.
    PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_CheckInternet"), Localization::Get("UI_Yes"),
                                         Localization::Get("UI_No"), {0, 0, keyboard->transform()->position().z - 50},
                                         nullptr, true, false);
    return;
  }
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  // None means the coupon was accepted and closes the entry; any other value is already the
  // failure type that the entry shows, so it is passed straight on. As with the nickname, the
  // entry is captured instead of the popup.
  backend->UseCoupon(_promotionCode, [entry = keyboard](KeyboardConfirmFailType result) {
    if (!entry) return;
    if (result == KeyboardConfirmFailType::None)
      entry->Exit();
    else
      entry->ConfirmFail(result);
  });
}

// Three steps chained by callbacks: fade the lobby, load scene 1, start the cartoon. The callbacks
// capture nothing and look up each manager when they run, so they do not depend on this popup or
// the lobby still being there.
void Popup_Option::ReplayCartoon() {
  MainUIManager* lobby = MainUIManager::Instance();
  if (!lobby) return;
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
  lobby->FadeScene(
      FadeEffectType::In,
      [] {
        ResolutionController* controller = ResolutionController::Instance();
        if (!controller) return;
        controller->LoadScene(1, [] {
          // The house is loaded again after the cartoon.
          if (CartoonManager* cartoon = CartoonManager::Instance())
            cartoon->Initialize(engine::Color{0, 0, 0, 1}, engine::Color{0, 0, 0, 0}, 3);
        });
      },
      0.5f);
}

void Popup_Option::Provision() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Passes true for the popup flag, where OpenLink passes false; that is why the terms do not go
  // through OpenLink.
  ExternalManager::OpenURL(true, ExternalCV::ServiceTermsURL());
}

// Opens the same address as Popup_StarRate::Confirm but leaves the ConfirmStarRate setting alone.
void Popup_Option::StarRate() { OpenLink(ExternalCV::QuillbitApplicationURL()); }

void Popup_Option::OpenFacebook() { OpenLink(ExternalCV::FacebookURL()); }

void Popup_Option::OpenInstagram() { OpenLink(ExternalCV::InstagramURL()); }

void Popup_Option::OpenTwitter() { OpenLink(ExternalCV::TwitterURL()); }

void Popup_Option::OpenYoutube() { OpenLink(ExternalCV::YoutubeURL()); }

void Popup_Option::OpenLink(const std::string& url) {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  OpenURLForPlatform(false, url);
}

// For addresses that are the same on both platforms.
void Popup_Option::OpenURLForPlatform(bool popup, const std::string& url) { OpenURLForPlatform(popup, url, url); }

void Popup_Option::OpenURLForPlatform(bool popup, const std::string& android_url, const std::string& /*ios_url*/) {
  ExternalManager::OpenURL(popup, android_url);
}

void Popup_Option::OpenMoreGames() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (KRVMManager* promotion = KRVMManager::Instance()) promotion->ShowMoreGames(nullptr);
}

void Popup_Option::OpenAchievement() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->ShowAchievementUI();
}

#ifdef QUILLBIT_DEV_TOOLS
void Popup_Option::OpenCheat() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Scene 7 is the cheat sheet of QuillbitCheatManager, whose Exit loads scene 3.
  if (ResolutionController* controller = ResolutionController::Instance()) controller->LoadScene(7);
}
#endif

// The back-key entry goes first, because DieListener here does not remove it. Any new way of
// closing this popup has to call RemoveBackKey before Die as well.
void Popup_Option::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  RemoveBackKey();
  Die(true);
}

// Reports the lobby as the current screen, the counterpart of the event sent in Initialize, then
// destroys the object. Callbacks still pending find their Ref empty and do nothing.
void Popup_Option::DieListener() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_lobby");
  engine::Destroy(gameObject());
}
