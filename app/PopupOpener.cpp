#include "app/PopupOpener.h"

#include <functional>

#ifdef QUILLBIT_DEV_TOOLS
#include <cstdio>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "app/SceneTable.h"
#include "house/MainUIManager.h"
#include "shell/ResolutionController.h"
#include "house/TopInfoBar.h"
#include "shell/Language.h"
#include "shell/PopupAdministrator.h"
#include "shop/Popup_BuyEnergy.h"
#include "shop/Popup_DailyReward.h"
#include "shop/Popup_TreatDispenser.h"
#include "shop/Popup_ShowAdvertise.h"
#include "shop/Popup_SpecialSale.h"
#include "shop/Popup_Store.h"
#include "shop/InAppItemCV.h"
#include "shop/QuillbitRoulette.h"
#include "story/MasterNote.h"
#include "backend/BackendManager.h"
#include "engine/Prefs.h"

namespace app {

namespace {

// The store as the bar's jewel button opens it.
std::string OpenStore() {
  TopInfoBar* bar = TopInfoBar::Instance();
  if (!bar) return "no currency bar";
  bar->InApp();
  return engine::FindObjectOfType<Popup_Store>() ? "" : "the store did not open";
}

// The energy popup as the bar's energy button opens it (not during the infinite-energy buff).
std::string OpenEnergy() {
  TopInfoBar* bar = TopInfoBar::Instance();
  if (!bar) return "no currency bar";
  bar->BuyGamePlayCurrency();
  return engine::FindObjectOfType<Popup_BuyEnergy>() ? "" : "the energy popup did not open";
}

// The promotion as the lobby's daily sequence shows it: its end written first, then the popup.
std::string OpenSale() {
  MainUIManager* lobby = MainUIManager::Instance();
  if (!lobby) return "no lobby";
  const engine::DateTime end = BackendManager::DateTimeNow().AddSeconds(InAppItemCV::Special1ShowSecond);
  engine::Prefs::SetString(Popup_SpecialSale::EndDateKey, end.ToString("yyyyMMddHHmmss"));
  lobby->SetSpecialButtons();
  PopupAdministrator::CreatePopupSpecialSale(MainUIManager::AutoPopupPosition);
  return engine::FindObjectOfType<Popup_SpecialSale>() ? "" : "the promotion did not open";
}

// The board as the lobby's daily sequence opens it, whether or not today's reward is taken.
std::string OpenDailyReward() {
  if (!MainUIManager::Instance()) return "no lobby";
  PopupAdministrator::CreatePopupDailyReward(MainUIManager::AutoPopupPosition);
  return engine::FindObjectOfType<Popup_DailyReward>() ? "" : "the daily reward board did not open";
}

// The lobby's button handler by name, then the popup it should have opened.
template <typename T>
std::string OpenFromLobby(const char* handler, const char* what) {
  MainUIManager* lobby = MainUIManager::Instance();
  if (!lobby) return "no lobby";
  engine::CallHandler(lobby, handler);
  return engine::FindObjectOfType<T>() ? "" : std::string(what) + " did not open";
}

// The event's scene as the lobby's live-ops button enters it for a signed-in player.
std::string OpenLiveOps() {
  MainUIManager* lobby = MainUIManager::Instance();
  if (!lobby) return "no lobby";
  const BackendManager* backend = BackendManager::Instance();
  if (!backend || !backend->liveOpsData) return "no live-ops event was downloaded";
  if (!backend->liveOpsData->IsThisTimeInEventPeriod(BackendManager::DateTimeNow())) return "the live-ops event is not running";
  lobby->FadeScene(FadeEffectType::In, [] {
    if (ResolutionController* controller = ResolutionController::Instance()) controller->LoadScene(kLiveOpsScene);
  }, 0.3f);
  return "";
}

// A popup the administrator makes, counted open once its manager has started.
std::string OpenPopup(const std::function<void()>& make, const char* what) {
  if (!MainUIManager::Instance()) return "no lobby";
  const int before = PopupAdministrator::PopupOpenCount;
  make();
  return PopupAdministrator::PopupOpenCount > before ? "" : std::string(what) + " did not open";
}

}  // namespace

// One line per screen.
const std::vector<PopupOpener::Entry>& PopupOpener::Entries() {
  static const std::vector<Entry> entries = {
      {"store", OpenStore},
      {"energy", OpenEnergy},
      {"sale", OpenSale},
      {"roulette", [] { return OpenFromLobby<QuillbitRoulette>("ShowRoulette", "the roulette"); }},
      {"ladder", [] { return OpenFromLobby<Popup_ShowAdvertise>("ShowVideo", "the ad ladder"); }},
      {"daily-reward", OpenDailyReward},
      {"dispenser", [] { return OpenFromLobby<Popup_TreatDispenser>("ShowTreatDispenser", "the treat dispenser"); }},
      {"notebook", [] { return OpenFromLobby<MasterNote>("ShowMasternote", "the note book"); }},
      {"liveops", OpenLiveOps},
      // The lobby itself, once its automatic popups (with the note book it opens for a player with a
      // star to spend) are gone.
      {"lobby", [] { return std::string(MainUIManager::Instance() ? "" : "no lobby"); }},
      {"message", [] {
         return OpenPopup([] {
           PopupAdministrator::CreateYesNoPopup("Notice", "A message popup, as the game asks a question.", "Yes", "No",
                                                MainUIManager::AutoPopupPosition, [](bool) {}, true, false);
         }, "the message popup");
       }},
      {"settings", [] {
         return OpenPopup([] { PopupAdministrator::CreateOptionPopup(MainUIManager::AutoPopupPosition); },
                          "the settings popup");
       }},
      {"mail", [] {
         return OpenPopup([] { PopupAdministrator::CreateMailPopup(MainUIManager::AutoPopupPosition); }, "the mail box");
       }},
      {"mission", [] {
         return OpenPopup([] { PopupAdministrator::CreatePopupMission(MainUIManager::AutoPopupPosition); },
                          "the mission popup");
       }},
      {"language", [] {
         return OpenPopup([] { PopupAdministrator::CreatePopupLanguage([](Language) {}, MainUIManager::AutoPopupPosition); },
                          "the language popup");
       }},
  };
  return entries;
}

const PopupOpener::Entry* PopupOpener::Find(std::string_view name) {
  for (const Entry& entry : Entries())
    if (name == entry.name) return &entry;
  return nullptr;
}

std::string PopupOpener::Names() {
  std::string names;
  for (const Entry& entry : Entries()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

PopupOpener* PopupOpener::Install(std::string name) {
  auto* object = engine::GameObject::Create("PopupOpener");
  engine::DontDestroyOnLoad(object);
  auto* opener = object->AddComponent<PopupOpener>();
  opener->target = std::move(name);
  return opener;
}

void PopupOpener::Update() {
  if (keyDown_) {
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    keyDown_ = false;
    return;
  }
  if (done) return;
  const MainUIManager* lobby = MainUIManager::Instance();
  if (!lobby || lobby->MainTitleSceneBlock || (lobby->Go_TitleUI && lobby->Go_TitleUI->activeSelf())) {
    quiet_ = 0;
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  if (PopupAdministrator::PopupOpenCount > 0) {
    // A popup that is still opening takes no back key yet: try again a little later.
    quiet_ = 0;
    sinceBack_ += dt;
    if (sinceBack_ >= BackKeyEverySeconds) {
      engine::Input::InjectKey(engine::KeyCode::Escape, true);
      keyDown_ = true;
      sinceBack_ = 0;
      ++backKeys;
    }
    return;
  }
  quiet_ += dt;
  if (quiet_ < QuietSeconds) return;
  done = true;
  const Entry* entry = Find(target);
  const std::string reason = entry ? entry->open() : "unknown name";
  result = reason.empty() ? "opened " + target : "cannot open " + target + ": " + reason;
  std::printf("%s\n", result.c_str());
  std::fflush(stdout);
}

}  // namespace app

#endif
