#pragma once
// The one place where popups and popup-like screens are made: each operation loads the popup's
// template by path, places it (z orders it among the UI layers: smaller is in front) and hands the
// caller's arguments to its Initialize. A few decide more: reuse an open popup, refuse, move the
// currency bar, or pick which tycoon stage to offer. Also holds the count of open popups.
#include <functional>
#include <string>

#include "backend/BackendManager.h"
#include "backend/DataConfirmType.h"
#include "engine/Math.h"
#include "profile/RewardType.h"
#include "shell/Language.h"
#include "engine/DateTime.h"
#include "shop/QuillbitPurchaseEventType.h"
#include "shop/StoreType.h"
#include "story/DictionaryType.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/TycoonObjectType.h"
#include "tycoon/TycoonRetryType.h"

namespace engine {
class GameObject;
}
class MasterNote;
class PetAI;
class Popup_CharacterMessage;
class Popup_Keyboard;
class Popup_Language;
class Popup_Message;
class Popup_Store;
class TycoonGamePause;
class TycoonGameLiveOpsStart;
class TycoonGameStartInformationUI;

struct PopupAdministrator {
  // Popups that opened and have not closed.
  static inline int PopupOpenCount = 0;

  // The z the store's parent passes when no popup lies under the store.
  static constexpr float NoPopupLayer = 30000;

  static Popup_Message* CreateYesNoPopup(const std::string& title, const std::string& description,
                                         const std::string& yesBtn, const std::string& noBtn, engine::Vec3 createPos,
                                         std::function<void(bool)> callback, bool yesMode, bool setoffBackBlack);
  // The live-ops entry's login reminder: a message from its own template, always with the backdrop.
  static Popup_Message* CreateRecommandSocialLoginForLiveOps(const std::string& title, const std::string& description,
                                                             const std::string& yesBtn, const std::string& noBtn,
                                                             engine::Vec3 createPos, std::function<void(bool)> callback,
                                                             bool yesMode);
  static engine::GameObject* CreatePopupStarRate(engine::Vec3 createPos);
  // The rank board's guide, opened on its score page.
  static void CreateRankboardGuide(engine::Vec3 createPos);
  // The thanks reward of pet kind rewardPetIndex; end_callback runs once when it closes.
  static void CreatePreorderReward(engine::Vec3 createPos, int rewardPetIndex, std::function<void()> end_callback);
  static void CreatePopupLanguage(std::function<void(Language)> callback, engine::Vec3 createPos);

  // Reuses an open store; the store's z is -1300 over no popup (30000), else its parent's z - 50.
  static void CreateStoreUI(StoreType type, const std::string& screenType, float currentPopupLayerZ);
  static void CreateMasterNote(engine::Vec3 createPos, bool isOpenAnimation, bool isAutoAppearToStoryCard,
                               bool isEnterDecoMode);

  // Nothing before the profile is loaded or while an energy popup is open.
  static void CreateEnergyPopup(engine::Vec3 createPos);
  static void CreateTycoonUpgradeUI(engine::Vec3 createPos, TycoonGameType gameType, std::function<void()> DieCallback,
                                    bool startPopup, bool _OpenTutorial);
  // The start screen for a stage.
  static void CreateTycoonGameStartPopup(engine::Vec3 createPos, int stageIndex, bool isResultScene);
  // The chooser: a stage of 0 or more opens its start screen; below 0 it picks the stage, the section
  // chooser, the treasure box or the all-cleared notice.
  static void CreateTycoonGameStart(engine::Vec3 createPos, int stageIndex, bool isResultScene);
  // The start popup of a live-ops level; nothing (logged) for a level without a stage record.
  static TycoonGameLiveOpsStart* CreatePopupTycoonGameLiveOpsStart(int stageIndex, int stageSubIndex,
                                                                   engine::Vec3 position);
  // The start banner of a tycoon run at (0, 0, -800), set up and not yet played.
  static TycoonGameStartInformationUI* CreateTycoonGameStartInformation();
  static void CreatePopupTycoonGameInformation(TycoonGameType type, engine::Vec3 createPos);
  // The booster purchase; buyCallback hears once whether a pack was bought.
  static void CreatePopupTycoonItemPurchase(TycoonItemType type, std::function<void(bool)> buyCallback,
                                            engine::Vec3 createPos);
  static void CreateTycoonItemInformation(TycoonItemType type, engine::Vec3 createPos);
  static void CreateGameGuide(bool isRankMode, engine::Vec3 createPos);
  static void CreatePopupSelectSection(engine::Vec3 spawnPos);
  // Targets the highest stage of the section below 3 medals, else the section's last stage.
  static void CreatePopupFindValidStage(int selectedSectionLevel, engine::Vec3 spawnPos);
  static void CreateTycoonGameRetry(bool hardLevel, TycoonRetryType type, TycoonGameMode mode,
                                    TycoonGameFailType failType, int remainCount, std::function<void(bool)> callback);
  // The result of a stage, at (0, 0, -1100), with the ten values the stage ended with.
  static void CreateTycoonGameResult(bool hardMode, int rewardIndex, bool bonusMode, bool successGame,
                                     TycoonGameMode mode, bool penaltyFail, int score, int gold_base, int gold_combo,
                                     int playTime);
  // The pause panel of a stage, or nothing when the template lacks it; the caller places and fills it.
  static TycoonGamePause* OpenTycoonGamePauseUI();
  static void CreateWaitQuest(engine::Vec3 createPos, int doingTime);
  static Popup_CharacterMessage* CreateCharacterMessagePopup(const std::string& title, const std::string& description,
                                                             engine::Vec3 position);
  static void CreateNotenoughStarPopup(std::function<void()> playGameCallback);
  // Nothing once consent is stored.
  static engine::GameObject* CreatePopupConfirmService(engine::Vec3 createPos);
  // Only online, without a social login and once a day; otherwise the callback hears false at once.
  static void CreatePopupRecommandSocialLogin(std::function<void(bool)> callback, engine::Vec3 spawnPos,
                                              const std::string& description);
  // The first-login popup of a manual social login, with the server's "User" and "Stage" texts.
  static void CreatePopupLoginSuccess(const std::string& userData, const std::string& stageData, engine::Vec3 createPos);
  // The data choice between the server's save and the device's.
  static void CreatePopupConfirmData(const std::string& userGameData, const std::string& stageGameData,
                                     std::function<void(DataConfirmType)> callback, engine::Vec3 createPos);
  // The choice of social account: whether a sign-in started, then its result.
  static void CreateSelectLoginPlatform(engine::Vec3 createPos, std::function<void(bool)> DoConnectTryCallback,
                                        std::function<void(BackendManager::LoginResult)> endCallback);
  // One currency reward taken with a button; dieCallback runs when it is taken.
  // The pet bundle offer; its buy outcome goes to purchaseCallback. Returns its object.
  static engine::GameObject* CreatePopupInAppPackage(int package_index, const std::string& market_price,
                                                     std::function<void(bool)> purchaseCallback, engine::Vec3 createPos);
  static void CreatePopupReceiveReward(RewardType type, int count, engine::Vec3 createPos,
                                       std::function<void()> dieCallback);
  // The text entry, opened with its keyboard up and startKeyboardString typed.
  static Popup_Keyboard* CreateKeyboardPopup(const std::string& title, const std::string& description,
                                             bool ReTouchResetMode, std::function<void(const std::string&)> callback,
                                             engine::Vec3 createPos, const std::string& startKeyboardString,
                                             bool couponMode);
  static void CreateMailPopup(engine::Vec3 createPos);
  static void CreateOptionPopup(engine::Vec3 createPos);
  // Care mode's popups: the first-visit gift (endCallback runs however it closes), all cares done, and
  // out of pet-action energy.
  static void CreateConfirmPetInUIPopup(std::function<void()> endCallback, engine::Vec3 spawnPos);
  static void CreatePopupCompletePetAction(PetAI* petAI, engine::Vec3 spawnPos);
  static void CreateNotenoughPetActionCurrencyPopup(engine::Vec3 spawnPos);
  // The summon tier chooser (buy_callback hears the bought tier) and its confirmation.
  static void CreatePetSummonReadyPopup(std::function<void(int)> buy_callback, engine::Vec3 createPos);
  static void CreatePetSummonConfirmPopup(int summonLevel, std::function<void(bool)> callback, engine::Vec3 createPos);
  // Offline, a one-button "check your internet" message instead.
  static void CreateTreatDispenser(engine::Vec3 createPos);

  // The lobby's offers and boards; each answers its object, gone once the popup has closed.
  static engine::GameObject* CreatePopupDailyReward(engine::Vec3 createPos);
  static engine::GameObject* CreatePopupSpecialSale(engine::Vec3 createPos);
  // DieCallback runs when it closes.
  static engine::GameObject* CreatePopupSpecialSalePackage(QuillbitPurchaseEventType type, engine::Vec3 createPos,
                                                           engine::DateTime start, engine::DateTime end,
                                                           std::function<void()> DieCallback);
  static engine::GameObject* CreatePopupShowAdvertise(engine::Vec3 createPos);
  static engine::GameObject* CreateQuillbitRoulette(engine::Vec3 createPos);
  static engine::GameObject* CreatePopupMission(engine::Vec3 createPos);
  // The detail popup of a dictionary entry (index is its dictionary index).
  static engine::GameObject* CreatePopupDictionaryInformation(DictionaryType type, int index, engine::Vec3 createPos);
  // Whether the player wants to watch a video; the answer goes to callback.
  static engine::GameObject* CreatePopupIntendAdvertise(engine::Vec3 createPos, std::function<void(bool)> callback);
  // The gold shortfall of a station's upgrade; buyCallback performs the upgrade once it is paid.
  static engine::GameObject* CreateUpgradeCash(engine::Vec3 createPos, TycoonObjectType type,
                                               std::function<void()> buyCallback);
  static engine::GameObject* CreateNotenoughDecorationCurrencyPopup(const std::string& title, engine::Vec3 createPos);

  // Destroys every active popup at once, without sounds or close hooks, and empties the back-key
  // stack. The count goes to 0 and camera input comes back (unless a store or an open note book
  // remains), since the destroyed popups never close.
  static void AllKill();
};
