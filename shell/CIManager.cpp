/*
 * Builds the starting objects and runs the logo scene through to the next scene. BuildScene
 * creates the root, hangs the managers on it and fills the two logo sets; Start then launches
 * LogoRoutine, which fades the background, shows each set, waits for the popups and picks the
 * scene to load. Update and the routine talk through two flags: the routine raises IsValidTouch
 * while a set is fully shown, and a touch in that time sets IsNext, which ends the hold.
 */
#include "shell/CIManager.h"

#include "backend/GPGSManager.h"
#include "backend/Popup_ConfirmService.h"
#include "backend/SIWAManager.h"
#include "engine/Camera.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"
#include "house/QuillbitGameManager.h"
#include "platform/CreateNotificationChannels.h"
#include "profile/Mng_Encryption.h"
#include "profile/UserManager.h"
#include "shell/BGMManager.h"
#include "shell/FlatSceneCamera.h"
#include "shell/BackButtonManager.h"
#include "shell/GameLoadingManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/Popup_Message.h"
#include "shell/ResolutionController.h"
#include "shell/TimeWaitManager.h"
#include "shop/InAppItemCV.h"
#include "story/CartoonManager.h"

namespace {
// An untouched set takes 0.3 + 1 + 0.3 = 1.6 s, so the background and both sets take about 3.4 s
// before the first popup.
constexpr float kBackgroundSeconds = 0.2f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kHoldSeconds = 1.0f;
constexpr engine::Vec3 kPopupPosition{0, 0, -950};

void Tint(std::vector<engine::ui::PackedSprite*>& sprites, engine::Color color) {
  for (auto* sprite : sprites)
    if (sprite) sprite->SetColor(color);
}
engine::Color White(float alpha) { return {1, 1, 1, alpha}; }
}  // namespace

void CIManager::SetLogoColor(engine::Color color) { Tint(Ps_Logos, color); }
void CIManager::SetLogoColor2(engine::Color color) { Tint(Ps_Logos2, color); }

void CIManager::Awake() {
  cam = engine::Camera::main();
  // The camera lookup can give null, so each use of cam is guarded and the logos still run without
  // one.
  if (cam) cam->SetBackgroundColor(engine::Color::Black());
  SetLogoColor(White(0));
  SetLogoColor2(White(0));
}

void CIManager::Start() {
  // Everything read below is read after the one-time wipe.
  UserManager::ResetToTheEarlyAccessDatas();
  QuillbitGameManager::IsApplicationStart = true;
  StartCoroutine(LogoRoutine());
}

void CIManager::Update() {
  // Touches during the fades are dropped, since IsValidTouch is false then; one kept from a fade
  // would cut the following hold short.
  if (engine::Input::touchCount() > 0 && IsValidTouch) IsNext = true;
}

engine::Routine CIManager::ShowLogoSet(std::vector<engine::ui::PackedSprite*>& logos, bool clearNext) {
  double start = engine::Time::time();
  // Alpha follows the elapsed time, for example 0.5 after 0.15 s, whatever the frame rate.
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < kFadeSeconds; co_await engine::NextFrame())
    Tint(logos, White(static_cast<float>(elapsed / kFadeSeconds)));
  // The loop's last frame falls short of full alpha, so the end value is set explicitly.
  Tint(logos, White(1));
  IsValidTouch = true;
  // The hold has its own clock, so time spent fading in does not count against it.
  start = engine::Time::time();
  while (!IsNext && engine::Time::time() - start < kHoldSeconds) co_await engine::NextFrame();
  IsValidTouch = false;
  start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < kFadeSeconds; co_await engine::NextFrame())
    Tint(logos, White(static_cast<float>(1 - elapsed / kFadeSeconds)));
  Tint(logos, White(0));
  // Without this, a touch that skipped the first set would also end the second set's hold at once.
  if (clearNext) IsNext = false;
}

engine::Routine CIManager::LogoRoutine() {
  const double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < kBackgroundSeconds;
       co_await engine::NextFrame()) {
    // Starts at black, the colour Awake gave the camera, so the change to the logo colour has no
    // jump.
    if (cam) cam->SetBackgroundColor(engine::Color::Lerp(engine::Color::Black(), LogoBackColor,
                                                         static_cast<float>(elapsed / kBackgroundSeconds)));
  }
  if (cam) cam->SetBackgroundColor(LogoBackColor);
  co_await ShowLogoSet(Ps_Logos, true);
  co_await ShowLogoSet(Ps_Logos2, false);

  // Terms consent: made only while the terms are not yet accepted.
  // (The popups are held in members: g++ 12 mishandles a Ref declared in a condition and captured
  // by a routine's wait.)
  waitedPopup_ = PopupAdministrator::CreatePopupConfirmService(kPopupPosition);
  // The reference turns false once the popup is destroyed, and is false from the start if none was
  // made, so this wait also passes when there is nothing to accept.
  co_await engine::Until([this] { return !waitedPopup_; });

  // Asked before the flag on purpose: it renews the "OfferAlarm" date the lobby's own offer reads.
  if (InAppItemCV::IsCanOfferAlarm() && engine::CheckedPrefs::GetInt("FirstOfferAlarm", 0) <= 0) {
    Popup_Message* offer = PopupAdministrator::CreateYesNoPopup(
        Localization::Get("UI_AlertAgreeTitle"), Localization::Get("UI_AlertAgreeNote"), Localization::Get("UI_Yes"),
        Localization::Get("UI_No"), kPopupPosition, [](bool answer) { UserManager::SetReceiveAlarm(answer); }, false,
        true);
    // Holds the popup's object rather than the popup, as the wait needs only its destruction; a
    // null offer makes the wait pass.
    waitedPopup_ = offer ? offer->gameObject() : nullptr;
    co_await engine::Until([this] { return !waitedPopup_; });
    // Written only after the popup is gone, so a run that ends while it is open leaves the offer
    // to be made again. The flag records that the question was asked, whatever the answer.
    engine::CheckedPrefs::SetInt("FirstOfferAlarm", 1);
  }

  ResolutionController* controller = ResolutionController::Instance();
  if (!controller) co_return;
  if (engine::Prefs::GetInt("ShowCartoonFlag", 0) <= 0) {
    // Set before the load, so a run that ends during the cartoon goes to scene 2 next time.
    engine::Prefs::SetInt("ShowCartoonFlag", 1);
    controller->LoadScene(1, [] {
      if (CartoonManager* cartoon = CartoonManager::Instance())
        cartoon->Initialize(White(1), White(0), 2);
    });
  } else {
    controller->LoadScene(2);
  }
}

void CIManager::BuildScene() {
  // The root must come first, because the managers below are parented to its transform.
  ResolutionController* controller = ResolutionController::CreateRoot();
  engine::Transform* root = controller->transform();
  engine::GameObject::Create("BGMManager", root)->AddComponent<BGMManager>();
  engine::GameObject::Create("TimeWaitManager", root)->AddComponent<TimeWaitManager>();
  // The phone's back key, for every later scene.
  engine::GameObject::Create("BackButtonManager", root)->AddComponent<BackButtonManager>();
  // The device login of the loading scene seals its password with it.
  engine::GameObject::Create("Mng_Encryption", root)->AddComponent<Mng_Encryption>();
  // The platform sign-ins start here, so their answers are in by the loading scene's login.
  engine::GameObject::Create("GPGSManager", root)->AddComponent<GPGSManager>();
  engine::GameObject::Create("SIWAManager", root)->AddComponent<SIWAManager>();
  GameLoadingManager::Create(root);

  // Created without a parent, as are the CIManager and logo objects below, so these do not hang on
  // the root.
  engine::GameObject::Create("CreateNotificationChannels")->AddComponent<CreateNotificationChannels>();

  FlatSceneCamera::Create();

  auto* manager = engine::GameObject::Create("CIManager")->AddComponent<CIManager>();
  manager->LogoBackColor = {1, 1, 1, 1};
  // Makes one 400 by 200 sprite on its own unparented object and returns the component, which the
  // manager then tints.
  auto logo = [](const char* name, const char* sprite, engine::Vec3 position) {
    auto* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    return object->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{400, 200});
  };
  // Both sets sit at the same position because they are shown in turn, the first faded out before
  // the second fades in. Each is a list, so several logos can share one fade.
  manager->Ps_Logos = {logo("Ps_Logo_Publisher", "logo_publisher", {0, 0, 0})};
  manager->Ps_Logos2 = {logo("Ps_Logo_Developer", "logo_developer", {0, 0, 0})};
}
