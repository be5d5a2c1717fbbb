/*
 * Builds the game's popups: a creation method usually instantiates a prefab at the requested
 * position, then passes data and callbacks to its Initialize, with a null test in between so that
 * a failed creation does no harm. Some methods do more: they reuse a screen already in the scene,
 * choose between popups from the player's progress or the connection state, or move the shared
 * TopInfoBar to a layer that fits the new popup. AllKill is the counterpart, tearing down the
 * popups it finds and resetting the state they share.
 */
#include "shell/PopupAdministrator.h"

#include <vector>

#include "backend/BackendManager.h"
#include "backend/Popup_ConfirmData.h"
#include "backend/Popup_ConfirmService.h"
#include "backend/Popup_LeaderboardGuide.h"
#include "backend/Popup_LoginSuccess.h"
#include "backend/Popup_MailBox.h"
#include "backend/Popup_RecommandSocialLogin.h"
#include "backend/Popup_SelectLoginPlatform.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "pets/Popup_CompletePetAction.h"
#include "pets/Popup_ConfirmPetInUI.h"
#include "pets/Popup_NotenoughPetActionCurrency.h"
#include "pets/Popup_PetSummonConfirm.h"
#include "pets/Popup_PetSummonReady.h"
#include "platform/ExternalCV.h"
#include "platform/Popup_Keyboard.h"
#include "profile/CurrencyType.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupManager.h"
#include "shell/Popup_Language.h"
#include "shell/Popup_Message.h"
#include "shell/Popup_Option.h"
#include "shell/Popup_StarRate.h"
#include "shop/TycoonGameLiveOpsStart.h"
#include "shop/Popup_BuyEnergy.h"
#include "shop/Popup_DailyReward.h"
#include "shop/Popup_IntendAdvertise.h"
#include "shop/Popup_NotenoughDecorationCurrency.h"
#include "shop/Popup_UpgradeCash.h"
#include "shop/QuillbitRoulette.h"
#include "shop/Popup_ShowAdvertise.h"
#include "shop/Popup_SpecialSale.h"
#include "shop/Popup_SpecialSalePackage.h"
#include "shop/Popup_PreorderReward.h"
#include "shop/Popup_ReceiveReward.h"
#include "shop/Popup_InAppPackage.h"
#include "shop/Popup_Store.h"
#include "shop/Popup_TreatDispenser.h"
#include "story/MasterNote.h"
#include "story/Popup_DictionaryInformation.h"
#include "story/Popup_Mission.h"
#include "story/Popup_CharacterMessage.h"
#include "story/Popup_NotenoughStar.h"
#include "story/Popup_WaitQuest.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGamePause.h"
#include "tycoon_screens/Popup_FindValidStage.h"
#include "tycoon_screens/Popup_SelectSection.h"
#include "tycoon_screens/Popup_GameGuide.h"
#include "tycoon_screens/Popup_TycoonGameInformation.h"
#include "tycoon_screens/Popup_TycoonItemPurchase.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonGameStartInformationUI.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

// T is the component wanted from the prefab, not the GameObject. Callers test the result for null
// before they touch it, and new callers should do the same.
template <typename T>
T* Make(std::string_view path, engine::Vec3 position) {
  return engine::Resources::Instantiate<T>(path, position);
}

// Sets the bar's layer and then opens it with the currencies to show. Scenes without a TopInfoBar
// are accepted and nothing happens there.
void MoveBar(float z, const std::vector<CurrencyType>& types) {
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->SetLayer(z);
    bar->Open(types, false);
  }
}

}  // namespace

// Returns null when the popup could not be made, and the callback is then never called. A caller
// that waits for an answer has to check the result.
Popup_Message* PopupAdministrator::CreateYesNoPopup(const std::string& title, const std::string& description,
                                                    const std::string& yesBtn, const std::string& noBtn,
                                                    engine::Vec3 createPos, std::function<void(bool)> callback,
                                                    bool yesMode, bool setoffBackBlack) {
  auto* popup = Make<Popup_Message>("Prefabs/Popup/Popup_Message", createPos);
  if (popup) popup->Initialize(title, description, yesBtn, noBtn, std::move(callback), yesMode, setoffBackBlack);
  return popup;
}

// Shares the Popup_Message component and its Initialize with CreateYesNoPopup; the prefab differs,
// and setoffBackBlack is fixed to false here.
Popup_Message* PopupAdministrator::CreateRecommandSocialLoginForLiveOps(const std::string& title,
                                                                       const std::string& description,
                                                                       const std::string& yesBtn,
                                                                       const std::string& noBtn, engine::Vec3 createPos,
                                                                       std::function<void(bool)> callback, bool yesMode) {
  auto* popup = Make<Popup_Message>("Prefabs/Popup/Popup_RecommandSocialLoginForLiveOps", createPos);
  if (popup) popup->Initialize(title, description, yesBtn, noBtn, std::move(callback), yesMode, false);
  return popup;
}

// Returns the GameObject rather than the component, so a caller can follow the popup's lifetime
// without knowing its type. Null means that no popup was made.
engine::GameObject* PopupAdministrator::CreatePopupStarRate(engine::Vec3 createPos) {
  auto* popup = Make<Popup_StarRate>("Prefabs/Popup/Popup_StarRate", createPos);
  if (!popup) return nullptr;
  popup->Initialize();
  return popup->gameObject();
}

void PopupAdministrator::CreateRankboardGuide(engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_LeaderboardGuide>(Popup_LeaderboardGuide::TemplatePath, createPos)) popup->Initialize();
}

void PopupAdministrator::CreatePreorderReward(engine::Vec3 createPos, int rewardPetIndex,
                                              std::function<void()> end_callback) {
  auto* popup = Make<Popup_PreorderReward>(Popup_PreorderReward::TemplatePath, createPos);
  if (!popup) {
    // Without its popup the reward is still granted.
    if (end_callback) end_callback();
    return;
  }
  popup->Initialize(rewardPetIndex, std::move(end_callback));
}

void PopupAdministrator::CreatePopupLanguage(std::function<void(Language)> callback, engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_Language>("Prefabs/Popup/Popup_Language", createPos)) popup->Initialize(std::move(callback));
}

// The price arrives as ready-made text and is passed on unchanged. As with the other methods that
// return a GameObject, a null result means purchaseCallback will not be called.
engine::GameObject* PopupAdministrator::CreatePopupInAppPackage(int package_index, const std::string& market_price,
                                                                std::function<void(bool)> purchaseCallback,
                                                                engine::Vec3 createPos) {
  auto* popup = Make<Popup_InAppPackage>(Popup_InAppPackage::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize(package_index, market_price, std::move(purchaseCallback));
  return popup->gameObject();
}

void PopupAdministrator::CreateStoreUI(StoreType type, const std::string& screenType, float currentPopupLayerZ) {
  // The store sits 50 below the popup it was opened from, and a new store puts the bar another 100
  // below that. From a popup at -700 the store goes to -750 and the bar to -850; with NoPopupLayer
  // they go to -1300 and -1400.
  const float z = currentPopupLayerZ == NoPopupLayer ? -1300.0f : currentPopupLayerZ - 50.0f;
  Popup_Store* store = engine::FindObjectOfType<Popup_Store>();
  // The bar is prepared only when a store is newly made. A second call while one is open goes
  // straight to the repositioning below, so the types saved by the first call are not overwritten.
  if (!store) {
    store = engine::Resources::Instantiate<Popup_Store>("Prefabs/Popup/Popup_Store");
    if (!store) return;
    if (TopInfoBar* bar = TopInfoBar::Instance()) {
      bar->SetLayer(z - 100);
      // Records the currencies the bar should count as its past ones, which depend on the store
      // type: the candy store saves a single decoration type, the others save Upgrade and Cash.
      if (type == StoreType::Candy)
        bar->SavePastType({CurrencyType::Decoration_Left});
      else
        bar->SavePastType({CurrencyType::Upgrade, CurrencyType::Cash});
      bar->SetActivationStoreBtn(false);
    }
  }
  // Runs for a new and a reused store alike, so an open store moves to the new layer and switches
  // to the requested type instead of a second one appearing on top.
  store->transform()->SetPosition({0, 0, z});
  store->Initialize(type, screenType);
}

void PopupAdministrator::CreateEnergyPopup(engine::Vec3 createPos) {
  // Needs a loaded user, and allows one energy popup at a time: a repeated request leaves the open
  // one as it is.
  if (!UserManager::user || engine::FindObjectOfType<Popup_BuyEnergy>()) return;
  if (!Make<Popup_BuyEnergy>("Prefabs/Popup/Popup_BuyEnergy", createPos)) return;
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    // The bar goes 20 below the popup, so a popup at -700 puts it at -720. The bar is null-tested
    // outside as well because the store button is switched off on it directly, after MoveBar has
    // opened it.
    MoveBar(createPos.z - 20, {CurrencyType::GamePlay, CurrencyType::Cash});
    bar->SetActivationStoreBtn(false);
  }
}

void PopupAdministrator::CreateTycoonUpgradeUI(engine::Vec3 createPos, TycoonGameType gameType,
                                               std::function<void()> DieCallback, bool startPopup, bool _OpenTutorial) {
  // A screen already in the scene is reused, then moved and initialized again with the new
  // arguments, so DieCallback from the latest call is the one handed over last.
  TycoonUpgradeUI* screen = engine::FindObjectOfType<TycoonUpgradeUI>();
  if (!screen) screen = engine::Resources::Instantiate<TycoonUpgradeUI>("Prefabs/Tycoon/TycoonUpgradeUI");
  if (!screen) return;
  screen->transform()->SetPosition(createPos);
  screen->Initialize(gameType, std::move(DieCallback), startPopup, _OpenTutorial);
  // Keeps the bar 40 below the screen: at z -500 the bar goes to -540. It is reached only when a
  // screen exists, because of the early return above.
  MoveBar(createPos.z - 40, {CurrencyType::Upgrade, CurrencyType::Cash});
}

// The plain form, which takes the stage index as given. CreateTycoonGameStart does the choosing
// and calls this once it has settled on a stage.
void PopupAdministrator::CreateTycoonGameStartPopup(engine::Vec3 createPos, int stageIndex, bool isResultScene) {
  if (auto* start = Make<TycoonGameStart>("Prefabs/Tycoon/TycoonGameStartUI", createPos))
    start->Initialize(stageIndex, isResultScene);
}

void PopupAdministrator::CreatePopupTycoonGameInformation(TycoonGameType type, engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_TycoonGameInformation>("Prefabs/Popup/Popup_TycoonGameInformation", createPos))
    popup->Initialize(type);
}

// The callback gets an answer even if the popup cannot be made: false, meaning not bought. The
// move happens only in the branch that has a popup, so buyCallback is still intact in the other
// one.
void PopupAdministrator::CreatePopupTycoonItemPurchase(TycoonItemType type, std::function<void(bool)> buyCallback,
                                                       engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_TycoonItemPurchase>(Popup_TycoonItemPurchase::TemplatePath, createPos))
    popup->Initialize(type, std::move(buyCallback));
  else if (buyCallback)
    buyCallback(false);
}

void PopupAdministrator::CreateTycoonItemInformation(TycoonItemType type, engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_TycoonItemInformation>(Popup_TycoonItemInformation::TemplatePath, createPos))
    popup->Initialize(type);
}

void PopupAdministrator::CreateGameGuide(bool isRankMode, engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_GameGuide>(Popup_GameGuide::TemplatePath, createPos)) popup->Initialize(isRankMode);
}

void PopupAdministrator::CreatePopupSelectSection(engine::Vec3 spawnPos) {
  if (auto* popup = Make<Popup_SelectSection>("Prefabs/Popup/Popup_SelectSection", spawnPos)) popup->Initialize();
}

TycoonGameLiveOpsStart* PopupAdministrator::CreatePopupTycoonGameLiveOpsStart(int stageIndex, int stageSubIndex,
                                                                              engine::Vec3 position) {
  auto* popup = Make<TycoonGameLiveOpsStart>(TycoonGameLiveOpsStart::TemplatePath, position);
  if (!popup) return nullptr;
  // Initialize can refuse the stage. The object already exists by then, so it has to be destroyed
  // here, and null tells the caller that nothing was opened.
  if (!popup->Initialize(stageIndex, stageSubIndex)) {
    engine::Destroy(popup->gameObject());
    return nullptr;
  }
  return popup;
}

// A stageIndex of 0 or more opens that stage directly. A negative one asks for a choice by
// progress, tested from most to least complete: all stages cleared, then all standard stages
// cleared, then normal play within the user's section. The order matters, since the first matching
// case wins.
void PopupAdministrator::CreateTycoonGameStart(engine::Vec3 createPos, int stageIndex, bool isResultScene) {
  if (stageIndex >= 0) {
    CreateTycoonGameStartPopup(createPos, stageIndex, isResultScene);
  } else if (UserManager::IsAllClearStage()) {
    CreatePopupTycoonGameInformation(TycoonGameType::None, createPos);
    return;  // the bar stays where it was
  } else if (UserManager::IsAllClearStandardStage()) {
    // The section last picked by the player takes priority; the user's own section level is only
    // the default when no choice was saved, and 0 stands in when no user is loaded.
    const int fallback = UserManager::user ? UserManager::user->sectionLevel : 0;
    const int section = engine::CheckedPrefs::GetInt("SavedSelectSectionLevel", fallback);
    const int first = TycoonCV::GetMySectionOfFirstLevelIndex(section);
    const int last = TycoonCV::GetMySectionOfLastLevelIndex(first, section);
    // SubStageIndex serves as the medal count of a played stage. Only stages from first to last,
    // both included, are added: records of 3, 2 and 1 inside the section give 6, and a 3 from
    // another section is ignored.
    int medals = 0;
    if (UserManager::user)
      for (const StageInfo& info : UserManager::user->PlayedStageInfo)
        if (info.StageIndex >= first && info.StageIndex <= last) medals += info.SubStageIndex;
    // A section with its full medal count has nothing left to improve, so the player is asked to
    // pick another section instead of being sent to a stage.
    if (medals >= TycoonCV::GetSectionOfMedalFullCount(section)) {
      CreatePopupSelectSection(createPos);
    } else {
      // No stage below 3 medals: the section's last stage, never the negative index asked with.
      const int target = UserManager::HighestStageBelowThreeMedals(first, last);
      CreateTycoonGameStartPopup(createPos, target >= 0 ? target : last, isResultScene);
    }
  } else {
    const int section = UserManager::user ? UserManager::user->sectionLevel : 0;
    const int first = TycoonCV::GetMySectionOfFirstLevelIndex(section);
    const int last = TycoonCV::GetMySectionOfLastLevelIndex(first, section);
    // Normal play continues at the current stage. The found flag starts as true, so the search
    // below is needed only once that stage lies beyond the section's last one.
    int candidate = UserManager::CurStageIndex();
    const int keyTarget = UserManager::GetSectionKeyFullCount(section);
    bool found = true;
    if (candidate > last && UserManager::user) {
      found = false;
      // Looks for the played stage with the fewest medals, one tier at a time: first those with 0,
      // then below 2, then below 3. With medals 2, 1, 3 in list order, tier 1 finds nothing and
      // tier 2 picks the second stage. Within a tier the earliest record wins. The break leaves
      // only the inner loop; the test on found ends the outer one.
      for (int tier = 1; tier <= 3 && !found; ++tier)
        for (const StageInfo& info : UserManager::user->PlayedStageInfo) {
          // Assigned before the test, so candidate changes even for records that don't match.
          // Moving it inside the condition would change the value InitToTresurebox receives when
          // no tier matches.
          candidate = info.StageIndex;
          if (info.StageIndex >= first && info.StageIndex <= last && info.SubStageIndex < tier) {
            found = true;
            break;
          }
        }
    }
    const int keys = UserManager::user ? UserManager::user->keyCurrency : 0;
    // Two ways lead to InitToTresurebox: no stage in the section is left to improve, or the keys
    // have reached the section's target. With a target of 10, 10 keys are enough, while 9 keys and
    // a found stage open the ordinary start popup.
    if (!found || keys >= keyTarget) {
      if (auto* start = Make<TycoonGameStart>("Prefabs/Tycoon/TycoonGameStartUI", createPos))
        start->InitToTresurebox(candidate);
    } else {
      CreateTycoonGameStartPopup(createPos, candidate, isResultScene);
    }
  }
  // Shared by the branches that don't return early, whichever popup they opened. The layer is
  // fixed at -400 and does not follow createPos, so a caller using an unusual z must take that
  // into account.
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->SetLayer(-400);
}

void PopupAdministrator::CreatePopupFindValidStage(int selectedSectionLevel, engine::Vec3 spawnPos) {
  const int first = TycoonCV::GetMySectionOfFirstLevelIndex(selectedSectionLevel);
  const int last = TycoonCV::GetMySectionOfLastLevelIndex(first, selectedSectionLevel);
  // A negative result means that no stage in the section is below three medals; the section's last
  // stage is then offered, the same fallback CreateTycoonGameStart uses.
  const int found = UserManager::HighestStageBelowThreeMedals(first, last);
  if (auto* popup = Make<Popup_FindValidStage>("Prefabs/Popup/Popup_FindValidStage", spawnPos))
    popup->Initialize(Localization::Get("UI_FindValidStageMent"), found >= 0 ? found : last);
}

void PopupAdministrator::CreateTycoonGameRetry(bool hardLevel, TycoonRetryType type, TycoonGameMode mode,
                                               TycoonGameFailType failType, int remainCount,
                                               std::function<void(bool)> callback) {
  // The z values here belong together: the popup stands at -1200 and the bar at -1250, 50 below
  // it. Changing one without the other alters which is drawn in front.
  if (auto* retry = Make<TycoonGameRetry>("Prefabs/Tycoon/TycoonGameRetry", {0, 0, -1200}))
    retry->Initialize(hardLevel, type, mode, failType, remainCount, std::move(callback));
  MoveBar(-1250, {CurrencyType::Cash});
}

// Only forwards the outcome of a finished game. Several neighbouring arguments are plain bools or
// ints, so a swapped pair would still compile; keep the order the same as in Initialize.
void PopupAdministrator::CreateTycoonGameResult(bool hardMode, int rewardIndex, bool bonusMode, bool successGame,
                                                TycoonGameMode mode, bool penaltyFail, int score, int gold_base,
                                                int gold_combo, int playTime) {
  if (auto* result = Make<TycoonGameResult>("Prefabs/Tycoon/TycoonGameResult", {0, 0, -1100}))
    result->Initialize(hardMode, rewardIndex, bonusMode, successGame, mode, penaltyFail, score, gold_base, gold_combo,
                       playTime);
}

// No Initialize is called here; the caller receives the component, or null, and carries on from
// there.
TycoonGamePause* PopupAdministrator::OpenTycoonGamePauseUI() {
  return Make<TycoonGamePause>(TycoonGamePause::TemplatePath, {0, 0, 0});
}

void PopupAdministrator::CreateWaitQuest(engine::Vec3 createPos, int doingTime) {
  auto* popup = Make<Popup_WaitQuest>("Prefabs/Popup/Popup_WaitQuest", createPos);
  if (!popup) return;
  popup->Initialize(doingTime);
  // The z is read back from the popup after Initialize instead of being taken from createPos, so
  // the bar follows the popup's actual place. A popup at -700 puts the bar at -750.
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->SetLayer(popup->transform()->position().z - 50);
}

Popup_CharacterMessage* PopupAdministrator::CreateCharacterMessagePopup(const std::string& title,
                                                                       const std::string& description,
                                                                       engine::Vec3 position) {
  auto* popup = Make<Popup_CharacterMessage>(Popup_CharacterMessage::TemplatePath, position);
  if (popup) popup->Initialize(title, description);
  return popup;
}

// The caller cannot choose a position: this popup is placed at z -700. The callback is handed over
// to the popup and not called here.
void PopupAdministrator::CreateNotenoughStarPopup(std::function<void()> playGameCallback) {
  auto* popup = Make<Popup_NotenoughStar>(Popup_NotenoughStar::TemplatePath, {0, 0, -700});
  if (popup) popup->Initialize(std::move(playGameCallback));
}

void PopupAdministrator::CreateMasterNote(engine::Vec3 createPos, bool isOpenAnimation, bool isAutoAppearToStoryCard,
                                          bool isEnterDecoMode) {
  // At most one note is wanted, so an existing one is hidden and initialized afresh. createPos
  // therefore matters only when a new note is made; both paths meet at the same Initialize.
  MasterNote* note = MasterNote::MySingleton();
  if (note)
    note->Hide(false);  // reused where it stands
  else
    note = Make<MasterNote>("Prefabs/Popup/MasterNote", createPos);
  if (note) note->Initialize(isOpenAnimation, isAutoAppearToStoryCard, isEnterDecoMode);
}

engine::GameObject* PopupAdministrator::CreatePopupConfirmService(engine::Vec3 createPos) {
  // A stored value above 0 means that agreement was already given, and nothing is shown. Null thus
  // covers both that case and a failed creation, and a caller cannot tell them apart.
  if (engine::CheckedPrefs::GetInt("AgreeGameUse", 0) > 0) return nullptr;
  auto* popup = Make<Popup_ConfirmService>("Prefabs/Popup/Popup_ConfirmService", createPos);
  if (!popup) return nullptr;
  popup->Initialize();
  return popup->gameObject();
}

void PopupAdministrator::CreatePopupRecommandSocialLogin(std::function<void(bool)> callback, engine::Vec3 spawnPos,
                                                         const std::string& description) {
  // All three must hold: a connection, no login yet, and ExternalCV allowing the recommendation.
  // If one fails, or the popup cannot be made, control falls through to the callback with false,
  // so a caller waiting to continue is not left hanging. The callback is still usable there
  // because it is moved only on the path that returns.
  if (BackendManager::IsConnectedInternet() && !BackendManager::IsLoggedIn && ExternalCV::IsShowRecommandLogin()) {
    if (auto* popup = Make<Popup_RecommandSocialLogin>("Prefabs/Popup/Popup_RecommandSocialLogin", spawnPos)) {
      popup->Initialize(std::move(callback), description);
      return;
    }
  }
  if (callback) callback(false);
}

void PopupAdministrator::CreatePopupLoginSuccess(const std::string& userData, const std::string& stageData,
                                                 engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_LoginSuccess>("Prefabs/Popup/Popup_LoginSuccess", createPos))
    popup->Initialize(userData, stageData);
}

void PopupAdministrator::CreatePopupConfirmData(const std::string& userGameData, const std::string& stageGameData,
                                                std::function<void(DataConfirmType)> callback, engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_ConfirmData>("Prefabs/Popup/Popup_ConfirmData", createPos))
    popup->Initialize(userGameData, stageGameData, std::move(callback));
}

// Both callbacks are handed to the popup. The first takes a bool and the second a LoginResult, so
// they are not interchangeable even though they travel together.
void PopupAdministrator::CreateSelectLoginPlatform(engine::Vec3 createPos, std::function<void(bool)> DoConnectTryCallback,
                                                   std::function<void(BackendManager::LoginResult)> endCallback) {
  if (auto* popup = Make<Popup_SelectLoginPlatform>("Prefabs/Popup/Popup_SelectLoginPlatform", createPos))
    popup->Initialize(std::move(DoConnectTryCallback), std::move(endCallback));
}

void PopupAdministrator::CreatePopupReceiveReward(RewardType type, int count, engine::Vec3 createPos,
                                                  std::function<void()> dieCallback) {
  if (auto* popup = Make<Popup_ReceiveReward>(Popup_ReceiveReward::TemplatePath, createPos))
    popup->Initialize(type, count, std::move(dieCallback));
}

Popup_Keyboard* PopupAdministrator::CreateKeyboardPopup(const std::string& title, const std::string& description,
                                                        bool ReTouchResetMode,
                                                        std::function<void(const std::string&)> callback,
                                                        engine::Vec3 createPos, const std::string& startKeyboardString,
                                                        bool couponMode) {
  auto* popup = Make<Popup_Keyboard>(Popup_Keyboard::TemplatePath, createPos);
  // startKeyboardString goes first here although it comes near the end of this method's own
  // parameters. All three texts are strings, so a mix-up would compile without complaint.
  if (popup) popup->Initialize(startKeyboardString, title, description, ReTouchResetMode, std::move(callback), couponMode);
  return popup;
}

void PopupAdministrator::CreateMailPopup(engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_MailBox>(Popup_MailBox::TemplatePath, createPos)) popup->Initialize();
}

void PopupAdministrator::CreateOptionPopup(engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_Option>(Popup_Option::TemplatePath, createPos)) popup->Initialize();
}

void PopupAdministrator::CreateConfirmPetInUIPopup(std::function<void()> endCallback, engine::Vec3 spawnPos) {
  if (auto* popup = Make<Popup_ConfirmPetInUI>(Popup_ConfirmPetInUI::TemplatePath, spawnPos))
    popup->Initialize(std::move(endCallback));
}

void PopupAdministrator::CreatePopupCompletePetAction(PetAI* petAI, engine::Vec3 spawnPos) {
  if (auto* popup = Make<Popup_CompletePetAction>(Popup_CompletePetAction::TemplatePath, spawnPos))
    popup->Initialize(petAI);
}

void PopupAdministrator::CreateNotenoughPetActionCurrencyPopup(engine::Vec3 spawnPos) {
  if (auto* popup = Make<Popup_NotenoughPetActionCurrency>(Popup_NotenoughPetActionCurrency::TemplatePath, spawnPos))
    popup->Initialize();
}

void PopupAdministrator::CreatePetSummonReadyPopup(std::function<void(int)> buy_callback, engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_PetSummonReady>(Popup_PetSummonReady::TemplatePath, createPos))
    popup->Initialize(std::move(buy_callback));
}

void PopupAdministrator::CreatePetSummonConfirmPopup(int summonLevel, std::function<void(bool)> callback,
                                                     engine::Vec3 createPos) {
  if (auto* popup = Make<Popup_PetSummonConfirm>(Popup_PetSummonConfirm::TemplatePath, createPos))
    popup->Initialize(summonLevel, std::move(callback));
}

void PopupAdministrator::CreateTreatDispenser(engine::Vec3 createPos) {
  // The return belongs to the online case as a whole: even if the dispenser cannot be made, the
  // connection message is not shown. Offline, the message gets an empty title and no callback,
  // since neither answer leads anywhere.
  if (BackendManager::IsConnectedInternet()) {
    if (auto* popup = Make<Popup_TreatDispenser>(Popup_TreatDispenser::TemplatePath, createPos)) popup->Initialize();
    return;
  }
  CreateYesNoPopup("", Localization::Get("UI_CheckInternet"), Localization::Get("UI_Yes"), Localization::Get("UI_No"),
                   createPos, nullptr, true, false);
}

// Placed at a fixed z of -800 and initialized before it is returned, so the caller gets a banner
// that is ready for use, or null.
TycoonGameStartInformationUI* PopupAdministrator::CreateTycoonGameStartInformation() {
  auto* banner = Make<TycoonGameStartInformationUI>(TycoonGameStartInformationUI::TemplatePath, {0, 0, -800});
  if (banner) banner->Initialize();
  return banner;
}

void PopupAdministrator::AllKill() {
  // Removes the objects directly without going through their close path, so close callbacks such
  // as the one PlainPopup runs in DieListener are not triggered from here.
  for (PopupManager* popup : engine::FindObjectsOfType<PopupManager>()) engine::Destroy(popup->gameObject());
  // Popups register back-key entries when they open, as PlainPopup does with "Exit". Those entries
  // are dropped together with their popups, or the back key would still refer to destroyed
  // objects.
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Clear();
  // The destroyed popups never close, so nothing else would bring the count down.
  PopupOpenCount = 0;
  // Camera input is given back only if PopupManager agrees, and only in scenes that have a
  // CameraManager.
  if (PopupManager::MayReleaseCamera())
    if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
}

namespace {

// Fits types that have a TemplatePath and an Initialize taking a single void callback, the shape
// PlainPopup offers. The callback may be left out, in which case an empty one is passed. Popups
// whose Initialize takes other arguments need a method of their own.
template <typename T>
engine::GameObject* MakePlain(engine::Vec3 createPos, std::function<void()> dieCallback = {}) {
  T* popup = Make<T>(T::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize(std::move(dieCallback));
  return popup->gameObject();
}

}  // namespace

engine::GameObject* PopupAdministrator::CreatePopupDailyReward(engine::Vec3 createPos) {
  auto* popup = Make<Popup_DailyReward>(Popup_DailyReward::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize();
  return popup->gameObject();
}

engine::GameObject* PopupAdministrator::CreatePopupSpecialSale(engine::Vec3 createPos) {
  auto* popup = Make<Popup_SpecialSale>(Popup_SpecialSale::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize();
  return popup->gameObject();
}

// The sale's start and end are passed straight to the popup, and the order of the two dates is not
// checked here.
engine::GameObject* PopupAdministrator::CreatePopupSpecialSalePackage(QuillbitPurchaseEventType type,
                                                                      engine::Vec3 createPos, engine::DateTime start,
                                                                      engine::DateTime end,
                                                                      std::function<void()> DieCallback) {
  auto* popup = Make<Popup_SpecialSalePackage>(Popup_SpecialSalePackage::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize(type, start, end, std::move(DieCallback));
  return popup->gameObject();
}

engine::GameObject* PopupAdministrator::CreatePopupShowAdvertise(engine::Vec3 createPos) {
  // No close callback is given, so closing this popup notifies nobody; a caller that cares has to
  // watch the returned object.
  return MakePlain<Popup_ShowAdvertise>(createPos);
}

engine::GameObject* PopupAdministrator::CreateQuillbitRoulette(engine::Vec3 createPos) {
  return MakePlain<QuillbitRoulette>(createPos);
}

engine::GameObject* PopupAdministrator::CreatePopupMission(engine::Vec3 createPos) {
  auto* popup = Make<Popup_Mission>(Popup_Mission::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize();
  return popup->gameObject();
}

engine::GameObject* PopupAdministrator::CreatePopupDictionaryInformation(DictionaryType type, int index,
                                                                         engine::Vec3 createPos) {
  auto* popup = Make<Popup_DictionaryInformation>(Popup_DictionaryInformation::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize(type, index);
  return popup->gameObject();
}

// The bool callback is handed to the popup, which is then its only holder. On a null result it is
// gone without having been called, so the caller must handle that case itself.
engine::GameObject* PopupAdministrator::CreatePopupIntendAdvertise(engine::Vec3 createPos,
                                                                   std::function<void(bool)> callback) {
  auto* popup = Make<Popup_IntendAdvertise>(Popup_IntendAdvertise::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize(std::move(callback));
  return popup->gameObject();
}

engine::GameObject* PopupAdministrator::CreateUpgradeCash(engine::Vec3 createPos, TycoonObjectType type,
                                                          std::function<void()> buyCallback) {
  auto* popup = Make<Popup_UpgradeCash>(Popup_UpgradeCash::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize(type, std::move(buyCallback));
  return popup->gameObject();
}

// Only the title varies between uses, so it is the one text the caller supplies.
engine::GameObject* PopupAdministrator::CreateNotenoughDecorationCurrencyPopup(const std::string& title,
                                                                              engine::Vec3 createPos) {
  auto* popup = Make<Popup_NotenoughDecorationCurrency>(Popup_NotenoughDecorationCurrency::TemplatePath, createPos);
  if (!popup) return nullptr;
  popup->Initialize(title);
  return popup->gameObject();
}
