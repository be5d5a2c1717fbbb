/*
 * Runs the care panel of one pet: it connects the panel to a pet, starts a care activity, books
 * the result and shows progress, reward and rest time. UIStart connects and ConnectEndPet
 * disconnects; between them currentPetAI and IsConnectPet say whom the panel serves. A care goes
 * from PetGame through a Start method to EndToCareMode, then MarkCare and FinishCare, which draws
 * the panel again through UIStart. Quest care enters through OpenPetActionForQuest and leaves
 * through EndQuestAction. IsManaging, IsShowingAnim and IsUIStartAction keep a tap beside the
 * panel from closing it at the wrong moment.
 */
#include "pets/PetUIManager.h"

#include <climits>
#include <cmath>

#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "house/TopInfoBar.h"
#include "pets/Grid.h"
#include "pets/Pet.h"
#include "pets/PetAI.h"
#include "pets/PetAnimation.h"
#include "pets/PetInteractionManager.h"
#include "pets/PetManager.h"
#include "pets/FoodGame.h"
#include "pets/PlayGame.h"
#include "pets/StrokeGame.h"
#include "pets/WashGame.h"
#include "platform/AnalyticsManager.h"
#include "platform/Popup_Keyboard.h"
#include "profile/CurrencyEffect.h"
#include "profile/User.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/UITMPChanger.h"
#include "shell/Utilities.h"
#include "shop/QuillbitEventManager.h"
#include "story/DictionaryManager.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuillbitTutorialManager.h"

namespace {

// How long UIStart makes Update ignore taps, so that the release of the tap that chose the pet
// does not close the panel at once.
constexpr float kStartGuardSeconds = 0.5f;
// Has to match the number of flags that DoneCares adds up, or the bar would not end at full.
constexpr int kCareCount = 4;
constexpr float kRayLength = 2000;
// Compared with std::string::size, so it counts bytes, not characters: in UTF-8 that is 30 Latin
// letters or 10 Hangul syllables of 3 bytes.
constexpr int kNameBytes = 30;
constexpr float kInfoButtonGap = 40;
constexpr int kTutorialKind = 0;
constexpr int kPetActionTutorial = 38, kCandyTutorial = 39;
constexpr float kTutorialZ = -1200;
// Where the candy effect rests on the care-rate bar.
constexpr engine::Vec3 kEffectOnBar{200, 5, -1};

// A scene without a quest runner counts as no quest.
bool IsQuestRunning() {
  const QuestLoadUIManager* runner = QuestLoadUIManager::Instance();
  return runner && runner->DoingQuest;
}

void SetMultiTouch(bool on) { engine::Input::SetMultiTouchEnabled(on); }

// Null is accepted here and in SetText, so a panel part that was not assigned is passed over.
void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void SetText(engine::TextMesh* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

int DoneCares(const Pet& pet) {
  return static_cast<int>(pet.IsCompleteEatGame) + static_cast<int>(pet.IsCompleteWashGame) +
         static_cast<int>(pet.IsCompletePlayGame) + static_cast<int>(pet.IsCompleteStrokeGame);
}

// The reaction clip at the end of a care, by care and category.
std::pair<const char*, int> Reaction(CareType care, PETCATEGORY category) {
  const int value = static_cast<int>(category);
  const bool dog = value <= 1, cat = value == 2 || value == 3;
  switch (care) {
    case CareType::Eat: return {cat ? "wink" : "lovely", 1};
    case CareType::Wash: return {cat ? "lovely" : "stretch", 1};
    case CareType::Stroke: return dog ? std::pair<const char*, int>{"bark", 2} : std::pair<const char*, int>{cat ? "wink" : "lovely", 1};
    default: return {"lovely", 1};
  }
}

}  // namespace

engine::Ref<PetUIManager> PetUIManager::cache_;

PetUIManager* PetUIManager::Instance() { return engine::CachedInstance(cache_); }

// Maps names to methods for callers that know a handler by its text, such as the back key's
// "PetFocusOut" and the Invoke of "EndUIStartAction" below. A renamed entry has to be changed at
// those places as well, since the compiler does not check the strings.
const engine::HandlerTable& PetUIManager::Handlers() const {
  static const auto table = engine::MakeHandlers<PetUIManager>({{"PetFocusOut", &PetUIManager::PetFocusOut},
                                                                {"OpenFoodGame", &PetUIManager::OpenFoodGame},
                                                                {"OpenWashGame", &PetUIManager::OpenWashGame},
                                                                {"OpenPlayGame", &PetUIManager::OpenPlayGame},
                                                                {"OpenStrokeGame", &PetUIManager::OpenStrokeGame},
                                                                {"OpenStrokeGame_Tutorial", &PetUIManager::OpenStrokeGame_Tutorial},
                                                                {"ChangeName", &PetUIManager::ChangeName},
                                                                {"OpenDetailPopup", &PetUIManager::OpenDetailPopup},
                                                                {"ShowMasterNote", &PetUIManager::ShowMasterNote},
                                                                {"TouchedPet", &PetUIManager::TouchedPet},
                                                                {"EndUIStartAction", &PetUIManager::EndUIStartAction}});
  return table;
}

// Gives -1 when no pet is connected or the pet has no record, because 0 is a real kind.
int PetUIManager::GetCurrentPetIndex() const {
  const PetAI* pet = IsConnectPet ? currentPetAI.get() : nullptr;
  const Pet* record = pet ? pet->GetMyPet() : nullptr;
  return record ? record->Index : -1;
}

// The cameras come from the scene's camera manager and stay null without one; HitUI then finds
// nothing through them. The stroke game is handed its camera here as well, before a care can
// start.
void PetUIManager::Start() {
  if (CameraManager* camera = CameraManager::Instance()) {
    UICam = camera->UICam;
    MainCam = camera->MainCamera;
    if (strokeGame) strokeGame->UICam = UICam;
  }
  if (effect_Currency) {
    effect_Currency->Initialize();
    effect_Currency->Set(CurrencyType::Decoration_Right, false, false);
  }
}

// ---- Entering ----

void PetUIManager::UIStart(PetAI* target, bool FirstTouch) {
  if (!target) return;
  CameraManager* camera = CameraManager::Instance();
  if (camera) camera->IsPetSelectMode = true;
  Pet* record = target->GetMyPet();
  if (FirstTouch) {
    if (record) {
      const std::string voice = PetCV::PetSoundPath(record->Index);
      if (!voice.empty()) FrequencyFunction::OneShotAudio(voice);
    }
    if (TopInfoBar* bar = TopInfoBar::Instance()) {
      bar->Open({CurrencyType::PetAction, CurrencyType::Decoration_Right}, false);
      bar->UpdateInformationImmediatly();
    }
    if (QuillbitGameManager* house = QuillbitGameManager::Instance()) house->SetPetActionIcon(true);
    if (record && !record->IsConfirmInUI) {
      DictionaryManager::Confirm(DictionaryType::Pet, DictionaryManager::IndexToDicIndex(DictionaryType::Pet, record->Index));
      // The popup may be answered much later, so the callback keeps the pet's code and looks the
      // record up again instead of holding a pointer to it. The second test of IsConfirmInUI makes
      // the energy gift happen once, even if two such popups were opened for the same pet.
      const std::string code = record->Code;
      PopupAdministrator::CreateConfirmPetInUIPopup([code] {
        Pet* pet = PetManager::GetMyPet(code);
        if (!pet || pet->IsConfirmInUI) return;
        pet->IsConfirmInUI = true;
        UserManager::AddPetActionCurrency(UserCV::GetMaxPetActionCurrencyRange(), true);
        if (UserManager::user) UserManager::user->UpdatePetActionCurrencyValues();
      }, {0, 0, -900});
    }
    target->AIReset();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_petactivity");
  }
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->OpenPetUI();
  // These two are set before the buttons, the name and the bar are drawn, since SetCareButtons and
  // SetPgBarForActRate read the pet from them and would draw nothing or hide the bar.
  IsConnectPet = true;
  currentPetAI = target;
  HideGames();
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  PetCareEventIconActive(events && events->IsAvailable(QuillbitEventType::IncreasePetCareCandy));
  SetPanelControls(true);
  SetCareButtons();
  if (record) RefreshName(PetCV::GetName(record->Index, true), record->SavedNameLanguage);
  target->Wakeup();
  if (camera) camera->SetTargetAI(target);
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>()) pet->HideArrow();
  IsUIStartAction = true;
  // A guard still pending from an earlier call would end this one too early: with calls at 0 and
  // 0.3 seconds, taps would count again at 0.5 instead of 0.8.
  CancelInvoke("EndUIStartAction");
  Invoke("EndUIStartAction", kStartGuardSeconds);
}

void PetUIManager::EndUIStartAction() { IsUIStartAction = false; }

void PetUIManager::HideGames() {
  if (foodGame) foodGame->gameObject()->SetActive(false);
  if (washGame) washGame->gameObject()->SetActive(false);
  if (playGame) playGame->gameObject()->SetActive(false);
  if (strokeGame) strokeGame->gameObject()->SetActive(false);
}

void PetUIManager::SetPanelControls(bool on) {
  Show(Go_CenterBtns, on);
  Show(Go_ExitBtn, on);
  Show(Go_MasterNoteBtn, on);
}

// A button is set on while its care is still to be done in this cycle. It has to be called again
// whenever the flags change, as NextCycleCountdown does after its reset.
void PetUIManager::SetCareButtons() {
  const PetAI* pet = currentPetAI.get();
  const Pet* record = pet ? pet->GetMyPet() : nullptr;
  if (!record) return;
  EatBtn.Set(!record->IsCompleteEatGame);
  WashBtn.Set(!record->IsCompleteWashGame);
  PlayBtn.Set(!record->IsCompletePlayGame);
  StrokeBtn.Set(!record->IsCompleteStrokeGame);
  // Categories 0 and 1 use frame 0 of the play icon, higher ones frame 1.
  if (PlayBtn.Ps_Icon) PlayBtn.Ps_Icon->SetFrame(static_cast<int>(pet->myPetCategory) > 1 ? 1 : 0);
}

// Moves the panel from one pet to another without passing through the main screen. The old
// connection is undone first, with its back-key entry and its currency bar, so that these do not
// pile up; the new entry and UIStart's bar then take their places. The same pet again, or null, is
// ignored.
void PetUIManager::GoToOtherPet(PetAI* pet) {
  if (!pet || currentPetAI.get() == pet) return;
  BackButtonManager* back = BackButtonManager::Instance();
  if (currentPetAI) {
    if (back) back->Remove(1);
    ConnectEndPet();
    if (TopInfoBar* bar = TopInfoBar::Instance()) bar->ShowPastType();
  }
  if (back) back->Add(this, "PetFocusOut");
  if (PetInteractionManager* points = PetInteractionManager::Instance()) points->CancelInteraction(pet, true);
  UIStart(pet, true);
  if (CameraManager* camera = CameraManager::Instance()) camera->FocusingPet(pet->transform(), true);
}

void PetUIManager::DelayOpen(int targetIndex, int waitFrame) {
  if (!PetInteractionManager::Instance()) return;
  StartCoroutine(DelayOpenRoutine(targetIndex, waitFrame));
}

// Waits the given number of frames and looks for the pet only then, so a pet that appears during
// the wait is found. If there is none of that kind, nothing opens. The wait is lost when something
// stops this object's coroutines, as ConnectEndPet does.
engine::Routine PetUIManager::DelayOpenRoutine(int targetIndex, int waitFrame) {
  for (int frame = 0; frame < waitFrame; ++frame) co_await engine::EndOfFrame();
  if (PetAI* pet = FirstPetOfKind(targetIndex)) GoToOtherPet(pet);
}

// With several pets of one kind, the first in the engine's search order wins. Pets without a
// record are skipped.
PetAI* PetUIManager::FirstPetOfKind(int kind) {
  for (PetAI* pet : engine::FindObjectsOfType<PetAI>())
    if (const Pet* record = pet->GetMyPet(); record && record->Index == kind) return pet;
  return nullptr;
}

// ---- Leaving ----

void PetUIManager::Update() {
  if (!IsConnectPet || IsManaging || IsShowingAnim || IsUIStartAction || !engine::Input::GetMouseButtonUp(0)) return;
  if (!HitUI(engine::Input::mousePosition())) PetFocusOut();
}

// Two rays are needed because the panel and the controls on the room's grid are seen by different
// cameras on different layers. A hit through either one counts, and a missing camera counts as no
// hit.
bool PetUIManager::HitUI(engine::Vec3 hitPos) const {
  engine::RaycastHit hit;
  if (UICam && engine::Physics::Raycast(UICam->ScreenPointToRay(hitPos), hit, kRayLength, engine::Layers::Mask(engine::Layers::UI)))
    return true;
  return MainCam &&
         engine::Physics::Raycast(MainCam->ScreenPointToRay(hitPos), hit, kRayLength, engine::Layers::Mask(engine::Layers::OnGridUI));
}

// The full way out, also called by the back key. The connection is dropped before the main screen
// opens, and the lobby's tutorials are checked last, once that screen is in place. Without a
// connection just the stale pet is forgotten, so a second call does not remove a back-key entry
// that is not ours.
void PetUIManager::PetFocusOut() {
  if (!IsConnectPet) {
    currentPetAI = nullptr;
    return;
  }
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_lobby");
  ConnectEndPet();
  MainUIManager* lobby = MainUIManager::Instance();
  if (lobby) lobby->OpenMainUI();
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->ShowPastType();
  if (lobby) lobby->CheckAutoPlayedTutorials();
}

// Safe to repeat: the flag makes a second call return at once. The arrow is shown before
// currentPetAI is cleared, because the pet is reached through it. While a quest runs, the arrow
// and the pet action icon are left alone.
void PetUIManager::ConnectEndPet() {
  if (!IsConnectPet) return;
  IsConnectPet = false;
  if (CameraManager* camera = CameraManager::Instance()) {
    camera->IsPetSelectMode = false;
    camera->ForceFocusingPetMode = false;
  }
  const bool quest = IsQuestRunning();
  if (PetAI* pet = currentPetAI.get(); pet && !quest) pet->ShowArrow();
  // Ends the rest countdown, which would otherwise go on writing to the panel, and a pending
  // DelayOpen with it.
  StopAllCoroutines();
  currentPetAI = nullptr;
  if (!quest)
    if (QuillbitGameManager* house = QuillbitGameManager::Instance()) house->SetPetActionIcon(false);
}

// ---- Care buttons ----

void PetUIManager::OpenFoodGame() {
  if (const PetAI* pet = currentPetAI.get(); pet && pet->GetMyPet()) PetGame(pet->GetMyPet()->IsCompleteEatGame, &PetUIManager::StartFoodGame);
}

void PetUIManager::OpenWashGame() {
  if (const PetAI* pet = currentPetAI.get(); pet && pet->GetMyPet()) PetGame(pet->GetMyPet()->IsCompleteWashGame, &PetUIManager::StartWashGame);
}

void PetUIManager::OpenPlayGame() {
  if (const PetAI* pet = currentPetAI.get(); pet && pet->GetMyPet()) PetGame(pet->GetMyPet()->IsCompletePlayGame, &PetUIManager::StartPlayGame);
}

void PetUIManager::OpenStrokeGame() {
  if (const PetAI* pet = currentPetAI.get(); pet && pet->GetMyPet())
    PetGame(pet->GetMyPet()->IsCompleteStrokeGame, &PetUIManager::StartStrokeGame);
}

// Unlike the other openers it goes on without a record; the care then counts as not done and the
// energy decides.
void PetUIManager::OpenStrokeGame_Tutorial() {
  const PetAI* pet = currentPetAI.get();
  const Pet* record = pet ? pet->GetMyPet() : nullptr;
  PetGame(record && record->IsCompleteStrokeGame, &PetUIManager::StartStrokeGameForTutorial);
}

// The order of the tests decides which answer a tap gets. With the whole cycle played, the
// completion popup comes even though this care is done as well; with just this care done, the
// candy store opens; only then does the energy matter. A pet that has eaten, with 1 energy left,
// opens the store from the food button and starts the wash from the wash button. The energy is
// tested here but spent in MarkCare.
void PetUIManager::PetGame(bool isDone, void (PetUIManager::*start)()) {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  PetAI* pet = currentPetAI.get();
  const Pet* record = pet ? pet->GetMyPet() : nullptr;
  if (record && record->IsPlayedAllGame()) {
    PopupAdministrator::CreatePopupCompletePetAction(pet, {0, 0, -1000});
    return;
  }
  if (isDone) {
    PopupAdministrator::CreateStoreUI(StoreType::Candy, "screenview_petactivity", PopupAdministrator::NoPopupLayer);
    return;
  }
  if (UserManager::user && UserManager::user->petActionCurrency >= 1) {
    (this->*start)();
    return;
  }
  PopupAdministrator::CreateNotenoughPetActionCurrencyPopup({0, 0, -900});
}

// Puts the panel aside for an activity: taps no longer close it, the back key is blocked, the AI
// stands still and the name, buttons and bar are hidden. FinishCare gives back the input and lets
// UIStart draw the rest again, so something hidden here needs its counterpart there.
void PetUIManager::Init_PetGame() {
  IsManaging = true;
  SetMultiTouch(false);
  if (PetAI* pet = currentPetAI.get()) {
    pet->AIStop();
    pet->AIProcess(false, false);
  }
  Show(Go_NameChangeBtn, false);
  SetPanelControls(false);
  if (Tf_InfoBtn) Tf_InfoBtn->gameObject()->SetActive(false);
  SetText(Text_Name, "");
  SetText(Text_PetState, "");
  if (BackButtonManager* back = BackButtonManager::Instance()) back->IsBlockButton = true;
  SetPgBarForActRate(PgBarState::NotShow);
}

void PetUIManager::StartFoodGame() {
  Init_PetGame();
  if (!foodGame) return;
  // The activity's object is woken before it is initialized, and the first argument says that this
  // is no quest. The other Start methods keep the same order; the stroke game's last argument
  // marks the tutorial.
  foodGame->gameObject()->SetActive(true);
  foodGame->Initialize(false, currentPetAI.get());
}

void PetUIManager::StartWashGame() {
  Init_PetGame();
  if (!washGame) return;
  washGame->gameObject()->SetActive(true);
  washGame->Initialize(false, currentPetAI.get());
}

void PetUIManager::StartPlayGame() {
  Init_PetGame();
  if (!playGame) return;
  playGame->gameObject()->SetActive(true);
  playGame->Initialize(false, currentPetAI.get());
}

void PetUIManager::StartStrokeGame() {
  Init_PetGame();
  if (!strokeGame) return;
  strokeGame->gameObject()->SetActive(true);
  strokeGame->Initialize(false, currentPetAI.get(), false);
}

void PetUIManager::StartStrokeGameForTutorial() {
  Init_PetGame();
  if (!strokeGame) return;
  strokeGame->gameObject()->SetActive(true);
  strokeGame->Initialize(false, currentPetAI.get(), true);
}

// ---- The end of a care ----

void PetUIManager::EndToCareMode(bool IsQuestMode, PetAI* target, CareType careGameType, bool isTutorial) {
  if (target) {
    target->AIStop();
    // Categories 0 to 3 may sit down, decided by chance; higher ones do not.
    const bool sits = static_cast<int>(target->myPetCategory) <= 3 && engine::Random::Range(0, 2) == 1;
    target->AIProcess(true, sits);
  }
  if (IsQuestMode) {
    EndQuestAction();
    return;
  }
  PetAI* pet = currentPetAI.get();
  PetAnimation* anim = pet ? pet->GetMyAnim() : nullptr;
  if (!anim) return;
  const auto [clip, count] = Reaction(careGameType, pet->myPetCategory);
  // The clip outlasts this call, and the panel or the pet may be destroyed meanwhile. The Refs
  // turn null then and the callback stops.
  engine::Ref<PetUIManager> self(this);
  engine::Ref<PetAI> reacting(pet);
  anim->SetAnimation(clip, count, [self, reacting, careGameType, isTutorial] {
    PetUIManager* care = self.get();
    PetAI* ai = reacting.get();
    if (!care || !ai) return;
    if (careGameType != CareType::Wash) {
      care->MarkCare(ai, careGameType, isTutorial, true);
      return;
    }
    // Out of the bathroom first, then the care counts.
    care->MoveAndAction(ai, {WashGame::BathroomX, WashGame::BathroomY}, {WashGame::DoorX, WashGame::DoorY}, true,
                        [self, reacting, isTutorial] {
                          PetUIManager* back = self.get();
                          PetAI* washed = reacting.get();
                          if (back && washed) back->MarkCare(washed, CareType::Wash, isTutorial, false);
                        },
                        true);
  });
}

// Books the care and settles the pet: standing where it is, or, after a wash, walking on to a
// place the grid chooses. The spend's callback finds the record by code, as the record may be gone
// by the time it runs.
void PetUIManager::MarkCare(PetAI* pet, CareType careGameType, bool isTutorial, bool stand) {
  const Pet* record = pet->GetMyPet();
  const std::string code = record ? record->Code : std::string();
  // The energy was checked before the activity started, so the care counts whatever the spend says.
  UserManager::UsePetActionCurrency(1, [code, careGameType](bool) {
    if (Pet* cared = PetManager::GetMyPet(code)) cared->SetPlayedGame(careGameType);
  });
  if (stand) {
    if (PetAnimation* anim = pet->GetMyAnim()) anim->Stand();
  } else if (Grid* grid = Grid::Instance()) {
    pet->Managing_Moving(true, true, grid->GetMoveValidVector(), nullptr);
  }
  FinishCare(pet, isTutorial);
}

void PetUIManager::FinishCare(PetAI* pet, bool isTutorial) {
  // Cleared before UIStart draws the panel, so that taps count again once its short guard has
  // passed.
  IsManaging = false;
  SetMultiTouch(true);
  UIStart(pet, false);
  // A reward in flight keeps the back key blocked until it lands.
  if (BackButtonManager* back = BackButtonManager::Instance(); back && !IsShowingAnim) back->IsBlockButton = false;
  if (isTutorial) PlayedPetActionTutorial();
}

void PetUIManager::EndQuestAction() {
  IsManaging = false;
  SetMultiTouch(true);
  // The panel is released before the callback runs, so the quest step it starts finds no pet
  // connected and can connect its own.
  ConnectEndPet();
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->ClosePetUI();
  if (CareEndCallback) CareEndCallback();
}

// ---- Quest-driven care ----

void PetUIManager::MoveAndAction(PetAI* target, engine::Vec2 start, engine::Vec2 end, bool run, Action callback,
                                 bool forceMove) {
  if (!target) return;
  if (callback) {
    IsManaging = true;
    SetMultiTouch(false);
  }
  Grid* grid = Grid::Instance();
  if (!grid) {
    if (callback) callback();
    return;
  }
  // The casts cut off the fraction, so 34.9 means column 34.
  Node* from = grid->TargetNode(static_cast<int>(start.x), static_cast<int>(start.y));
  Node* to = grid->TargetNode(static_cast<int>(end.x), static_cast<int>(end.y));
  target->transform()->SetPosition(from->worldPosition);
  if (from == to) {
    if (callback) callback();
    return;
  }
  target->Managing_Moving(run, !forceMove, to->worldPosition, std::move(callback));
}

// Walks the pet to its place and starts the care on arrival. The callback is kept in
// CareEndCallback for EndQuestAction, so one quest care can be pending at a time; a second call
// replaces it.
void PetUIManager::OpenPetActionForQuest(CareType careType, const std::vector<FreeAction>& freeList, bool followCamera,
                                         PetAI* ai, engine::Vec2 start, engine::Vec2 end, bool isRun, bool forceMove,
                                         Action callback) {
  if (!ai) return;
  ai->InteractionForceStop(false);
  ai->AIStop();
  CareEndCallback = std::move(callback);
  engine::Ref<PetUIManager> self(this);
  engine::Ref<PetAI> pet(ai);
  // freeList is captured by copy, because the walk may end after the caller's vector is gone.
  MoveAndAction(ai, start, end, isRun, [self, pet, careType, freeList, followCamera] {
    PetUIManager* care = self.get();
    PetAI* target = pet.get();
    if (!care || !target) return;
    // The quest may have ended during the walk; the panel is then released and the callback still
    // runs, so its owner is not left waiting.
    if (!IsQuestRunning()) {
      care->EndQuestAction();
      return;
    }
    // A lean connection without UIStart's sound, popups, currency bar or tap guard, and with the
    // controls hidden. If the panel is already connected, this is skipped and it keeps its current
    // pet, while the care itself uses the quest's target.
    if (!care->IsConnectPet) {
      if (MainUIManager* lobby = MainUIManager::Instance()) lobby->OpenPetUI();
      care->currentPetAI = target;
      care->IsConnectPet = true;
      care->HideGames();
      care->SetPanelControls(false);
      Show(care->Go_NameChangeBtn, false);
      SetText(care->Text_Name, "");
      SetText(care->Text_PetState, "");
      if (care->Tf_InfoBtn) care->Tf_InfoBtn->gameObject()->SetActive(false);
      care->SetPgBarForActRate(PgBarState::NotShow);
      target->Wakeup();
      if (followCamera)
        if (CameraManager* camera = CameraManager::Instance()) camera->FocusingPet(target->transform(), false);
    }
    switch (careType) {
      case CareType::Eat:
        if (care->foodGame) {
          care->foodGame->gameObject()->SetActive(true);
          care->foodGame->Initialize(true, target);
        }
        break;
      case CareType::Wash:
        // Washing is the one care whose pet is noted here; RestorePetPosition later brings it back
        // to the floor.
        care->caredPetListInQuest.emplace_back(target);
        if (care->washGame) {
          care->washGame->gameObject()->SetActive(true);
          care->washGame->Initialize(true, target);
        }
        break;
      case CareType::Play:
        if (care->playGame) {
          care->playGame->gameObject()->SetActive(true);
          care->playGame->Initialize(true, target);
        }
        break;
      case CareType::Stroke:
        if (care->strokeGame) {
          care->strokeGame->gameObject()->SetActive(true);
          care->strokeGame->Initialize(true, target, false);
        }
        break;
      case CareType::FreeAction:
        // Free actions have no game object to report their end, so this callback closes the care
        // itself.
        target->FreeAction(freeList, [self] {
          if (PetUIManager* done = self.get()) done->EndQuestAction();
        });
        break;
      default:
        break;
    }
  }, forceMove);
}

// Pets destroyed since are passed over. A pet washed twice is in the list twice and keeps the last
// place it is given. The list is emptied even without a grid.
void PetUIManager::RestorePetPosition() {
  Grid* grid = Grid::Instance();
  for (const engine::Ref<PetAI>& pet : caredPetListInQuest)
    if (pet && grid) pet->transform()->SetPosition(grid->GetMoveValidNode()->worldPosition);
  caredPetListInQuest.clear();
}

// ---- The reward, the bar and the countdown ----

void PetUIManager::PlayEffect_DecorationCurrency() {
  if (!IsConnectPet) return;
  IsShowingAnim = true;
  if (BackButtonManager* back = BackButtonManager::Instance()) back->IsBlockButton = true;
  const int amount = PetCV::PetActionCompleteDecorationCurrencyCount();
  engine::Ref<PetUIManager> self(this);
  auto landed = [self] {
    if (PetUIManager* care = self.get()) care->CandyLanded();
  };
  const TopInfoBar* bar = TopInfoBar::Instance();
  if (!effect_Currency) {
    // Without the effect object the reward is added directly, and landed is still called, or the
    // panel would stay locked.
    UserManager::AddItemForRewardType(RewardType::Currency_Decoration, amount, "reward", "petManagement", false, true);
    landed();
    return;
  }
  engine::Transform* effect = effect_Currency->transform();
  const engine::Vec3 from = effect->position();
  // Without the bar's icon the target equals the start, so the effect plays on the spot.
  const engine::Vec3 to = bar && bar->Tf_DecorationCurrencyIcon ? bar->Tf_DecorationCurrencyIcon->position() : from;
  effect->SetParent(transform(), true);
  effect_Currency->gameObject()->SetActive(true);
  effect_Currency->Play(CurrencyType::Decoration_Right, from, to, 1, 2, amount, false, landed);
}

// Puts the effect back under the care bar at its fixed place and normal scale, ready for the next
// flight, and then unlocks what PlayEffect_DecorationCurrency locked.
void PetUIManager::CandyLanded() {
  if (effect_Currency && PgBar_CompleteActRate) {
    engine::Transform* effect = effect_Currency->transform();
    effect->SetParent(PgBar_CompleteActRate->transform(), false);
    effect->SetLocalPosition(kEffectOnBar);
    effect->SetLocalScale(1.0f);
  }
  IsShowingAnim = false;
  GetDecorationCurrencyTutorial();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent("get_candy");
    analytics->GA_ResourceEvent(false, "candy", 1, "reward", "petManagement");
  }
  if (BackButtonManager* back = BackButtonManager::Instance()) back->IsBlockButton = false;
}

void PetUIManager::PetCareEventIconActive(bool state) {
  Show(Go_PetCareEventIcon, state);
  if (!state || !Text_PetCareEventRate) return;
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  const int base = 10;
  // Asks what a base of 10 becomes under the event and shows the ratio: a result of 20 is shown as
  // 2 times, 15 as 1.5 times. Without an event manager the ratio is 1.
  const int price = events ? events->ApplyPrice(QuillbitEventType::IncreasePetCareCandy, base) : base;
  Text_PetCareEventRate->SetText(engine::Format("x{0}", static_cast<float>(price) / static_cast<float>(base)));
}

// NotShow hides the bar, as does a missing pet or record. Wait shows the cares done in this cycle,
// so three of them give a value of 0.75 and the text 3/4. The remaining state is the rest after a
// full cycle, where the bar shows the time left.
void PetUIManager::SetPgBarForActRate(PgBarState state) {
  engine::GameObject* bar = PgBar_CompleteActRate ? PgBar_CompleteActRate->gameObject() : nullptr;
  const PetAI* pet = currentPetAI.get();
  const Pet* record = pet ? pet->GetMyPet() : nullptr;
  if (!IsConnectPet || !record || state == PgBarState::NotShow) {
    Show(bar, false);
    return;
  }
  if (state == PgBarState::Wait) {
    Show(bar, true);
    const int done = DoneCares(*record);
    PgBar_CompleteActRate->SetValue(static_cast<float>(done) / kCareCount);
    SetText(Text_PgBarCounter, engine::Format("{0}/{1}", done, kCareCount));
    SetText(Text_PgBarTimer, "");
    Show(Go_IconTimer, false);
    Show(Go_IconRetry, false);
    IsShowingAnim = false;
    if (effect_Currency) {
      engine::Transform* effect = effect_Currency->transform();
      effect->SetParent(PgBar_CompleteActRate->transform(), false);
      effect->SetLocalScale(1.0f);
      effect->SetLocalPosition(kEffectOnBar);
      effect_Currency->gameObject()->SetActive(true);
      effect_Currency->SetAnimation("idle", true);
    }
    return;
  }
  // An effect in flight is left visible; one at rest on the bar is hidden during the countdown.
  if (effect_Currency && !IsShowingAnim) effect_Currency->gameObject()->SetActive(false);
  Show(bar, true);
  // Stopping the earlier countdown keeps two of them from writing to the same bar. The countdown
  // itself calls this method just with Wait, which returns above, so it does not stop itself here.
  StopAllCoroutines();
  StartCoroutine(NextCycleCountdown());
}

// Counts the rest down once a second and opens the next cycle at its end. The pet is held by a Ref
// because it can disappear between two seconds; its reset is then skipped. Offline there is no
// time to compare with, so the bar is hidden and the cycle stays as it is.
engine::Routine PetUIManager::NextCycleCountdown() {
  engine::Ref<PetAI> pet(currentPetAI);
  if (!IsConnectPet || !pet || !pet->GetMyPet()) co_return;
  if (!BackendManager::IsConnectedInternet()) {
    if (PgBar_CompleteActRate) PgBar_CompleteActRate->gameObject()->SetActive(false);
  } else {
    Pet* record = pet->GetMyPet();
    // With a wait of 600 seconds and a cycle completed 100 seconds ago, 600 - 1 - 100 = 499
    // seconds are left. A result of zero or less skips the loop and opens the next cycle at once.
    const double seconds = std::round(
        (record->ActCompleteTime.AddSeconds(PetCV::PetActionWaitSecond - 1) - BackendManager::DateTimeNow()).TotalSeconds());
    long long remaining = static_cast<long long>(seconds);
    // INT_MAX seconds are about 68 years, so just a completion time far from the present fails
    // this test.
    if (seconds > INT_MAX || seconds < INT_MIN) {
      // A cycle finished offline: its wait starts now.
      record->StartRestingNow();
      remaining = PetCV::PetActionWaitSecond;
      UserManager::Save(false);
    }
    if (remaining > 0) {
      Show(Go_IconTimer, true);
      Show(Go_IconRetry, true);
      SetText(Text_PgBarCounter, "");
      while (remaining > 0) {
        if (PgBar_CompleteActRate)
          PgBar_CompleteActRate->SetValue(static_cast<float>(remaining) / static_cast<float>(PetCV::PetActionWaitSecond));
        SetText(Text_PgBarTimer, Utilities::ConvertToTime(static_cast<int>(remaining), false, true));
        if (Go_IconTimer && Text_PgBarTimer) {
          const engine::Vec3 text = Text_PgBarTimer->transform()->localPosition();
          // Keeps the icon at the left edge of the centred text as its width changes: with the
          // text at x 0 and 80 wide, the icon goes to -40.
          Go_IconTimer->transform()->SetLocalPosition(
              {text.x - Text_PgBarTimer->preferredWidth() / 2, Go_IconTimer->transform()->localPosition().y,
               Go_IconTimer->transform()->localPosition().z});
        }
        co_await engine::Seconds(1);
        --remaining;
      }
    }
    // The reset comes first, because the bar and the care buttons below are drawn from the
    // record's flags.
    if (pet && pet->GetMyPet()) pet->GetMyPet()->ResetPetAct(true);
    SetPgBarForActRate(PgBarState::Wait);
    SetText(Text_PetState, "");
  }
  SetCareButtons();
}

// The countdown subtracts from its own counter and would miss the time spent in the background. It
// is stopped on pause and started again on return, which works the rest out from the clock.
void PetUIManager::OnApplicationPause(bool pause) {
  if (pause) {
    StopAllCoroutines();
    return;
  }
  if (IsConnectPet && !IsManaging && !IsShowingAnim && !IsUIStartAction) StartCoroutine(NextCycleCountdown());
}

// ---- Name and information ----

void PetUIManager::RefreshName(const std::string& _name, Language _nameLanguage) {
  if (_name.empty()) return;
  if (Text_Name) {
    if (UITMPChanger* font = Text_Name->GetComponent<UITMPChanger>()) font->FontChange(_nameLanguage);
    Text_Name->SetText(_name);
  }
  Show(Go_NameChangeBtn, true);
  if (Tf_InfoBtn) Tf_InfoBtn->gameObject()->SetActive(true);
  const PetAI* pet = currentPetAI.get();
  const Pet* record = pet ? pet->GetMyPet() : nullptr;
  if (record && record->OpenEffectType >= 0) {
    SetText(Text_PetState, Localization::Instance()->CheckKoreanTraditionalSystem(
                               engine::Format(Localization::Get("PetEmoteEffectNote0"), _name)));
    SetPgBarForActRate(PgBarState::Complete);
  } else {
    SetText(Text_PetState, "");
    SetPgBarForActRate(PgBarState::Wait);
  }
  if (Tf_InfoBtn && Text_Name) {
    const engine::Vec3 name = Text_Name->transform()->localPosition();
    // Uses the width of the text just set, so it has to follow SetText. A name 200 wide puts the
    // button at x 100 + 40 = 140, counted from 0 and not from the name's own x.
    Tf_InfoBtn->SetLocalPosition({Text_Name->preferredWidth() / 2 + kInfoButtonGap, name.y, name.z});
  }
}

void PetUIManager::ChangeName() {
  keyboard = PopupAdministrator::CreateKeyboardPopup(
      Localization::Get("UI_PetNameChangeTitle"), Localization::Get("UI_PetNameChangeNote"), false,
      [self = engine::Ref<PetUIManager>(this)](const std::string& value) {
        if (PetUIManager* care = self.get()) care->ChangeNameCallback(value);
      },
      {0, static_cast<float>(engine::Screen::height) * 0.25f, -850}, "", false);
}

// A refused name leaves the keyboard open with its reason, so the player can correct it. An
// accepted one is shown in the current language's font, the keyboard closes, and the name is
// stored under the pet's code. If the keyboard is already gone, the value is dropped.
void PetUIManager::ChangeNameCallback(const std::string& _val) {
  Popup_Keyboard* open = keyboard.get();
  if (!open) return;
  if (_val.empty()) {
    open->ConfirmFail(KeyboardConfirmFailType::EmptyName);
    return;
  }
  if (_val.size() > kNameBytes) {
    open->ConfirmFail(KeyboardConfirmFailType::NameTooLong);
    return;
  }
  if (Utilities::CheckingSpecialText(_val)) {
    open->ConfirmFail(KeyboardConfirmFailType::InvalidName);
    return;
  }
  RefreshName(_val, Localization::CurrentLanguage());
  open->Exit();
  keyboard = nullptr;
  if (const PetAI* pet = currentPetAI.get(); pet && pet->GetMyPet()) PetManager::SetName(pet->GetMyPet()->Code, _val);
}

void PetUIManager::OpenDetailPopup() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  const PetAI* pet = currentPetAI.get();
  const Pet* record = pet ? pet->GetMyPet() : nullptr;
  if (!record) return;
  const int entry = DictionaryManager::IndexToDicIndex(DictionaryType::Pet, record->Index);
  // A kind that has no dictionary entry opens nothing; the click sound has been played by then.
  if (!DictionaryManager::IsExist(DictionaryType::Pet, entry)) return;
  PopupAdministrator::CreatePopupDictionaryInformation(DictionaryType::Pet, entry, {0, 0, -700});
}

void PetUIManager::ShowMasterNote() {
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->ShowMasternote_ForDECOMode();
}

// ---- Tutorials ----

void PetUIManager::TouchedPet() {
  PetAI* pet = FirstPetOfKind(kTutorialKind);
  if (!pet) {
    engine::Log::Info("PetUIManager: no pet of kind 0 for the tutorial");
    return;
  }
  // Ends the forced focus that SummonPetForTutorial switched on, before the pet is opened like a
  // normal first touch.
  if (CameraManager* camera = CameraManager::Instance()) camera->ForceFocusingPetMode = false;
  UIStart(pet, true);
}

void PetUIManager::SummonPetForTutorial() {
  PetAI* pet = FirstPetOfKind(kTutorialKind);
  if (!pet) {
    engine::Log::Info("PetUIManager: no pet of kind 0 for the tutorial");
    return;
  }
  // The pet is freed from its interaction and its AI stopped before it is placed, or it could walk
  // off from the spot the tutorial shows.
  if (PetInteractionManager* points = PetInteractionManager::Instance()) points->CancelInteraction(pet, false);
  pet->AIStop();
  if (Grid* grid = Grid::Instance()) pet->transform()->SetPosition(grid->TargetNode(34, 28)->worldPosition);
  if (CameraManager* camera = CameraManager::Instance()) {
    camera->IsPetSelectMode = true;
    camera->ForceFocusingPetMode = true;
    camera->SetTargetAI(pet);
    camera->FocusingPet(pet->transform(), true);
  }
}

void PetUIManager::PlayedPetActionTutorial() {
  QuillbitTutorialManager* tutorial = QuillbitTutorialManager::Instance();
  // A cleared tutorial is not played again, so calling this after each tutorial care does no harm.
  // Without the bar it points at the origin.
  if (!tutorial || UserManager::IsClearedTutorial(kPetActionTutorial)) return;
  const engine::Vec3 at = PgBar_CompleteActRate ? PgBar_CompleteActRate->transform()->position() : engine::Vec3{};
  tutorial->PlayTutorial(kTutorialZ, kPetActionTutorial, {QuillbitTutorialTargetInformation(at, nullptr, "", 0)});
}

void PetUIManager::GetDecorationCurrencyTutorial() {
  QuillbitTutorialManager* tutorial = QuillbitTutorialManager::Instance();
  // CandyLanded calls this for each reward; the cleared mark limits the tutorial to players who
  // have not finished it.
  if (!tutorial || UserManager::IsClearedTutorial(kCandyTutorial)) return;
  const TopInfoBar* bar = TopInfoBar::Instance();
  const engine::Vec3 at = bar && bar->Tf_DecorationCurrencyIcon ? bar->Tf_DecorationCurrencyIcon->position() : engine::Vec3{};
  tutorial->PlayTutorial(kTutorialZ, kCandyTutorial, {QuillbitTutorialTargetInformation(at, nullptr, "", 0)});
}
