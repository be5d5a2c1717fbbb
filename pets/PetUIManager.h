#pragma once
// Care mode of the house: the camera follows one pet and a panel offers the four cares of its care
// cycle (Eat, Wash, Play, Stroke). A care button checks the cycle, the care and the pet-action
// energy and starts the activity; the activity's end plays a reaction, spends one energy, marks the
// care and saves; the fourth care pays the candy reward and starts the 8-hour wait. Quest scripts
// use the same controller to make a pet perform a care or a list of free actions, and the care
// tutorials start here.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "pets/CareType.h"
#include "pets/FreeAction.h"
#include "pets/PetGameBtn.h"
#include "pets/PgBarState.h"
#include "shell/Language.h"

namespace engine {
class Camera;
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class ProgressBar;
}
}  // namespace engine
class CurrencyEffect;
class FoodGame;
class PetAI;
class PlayGame;
class Popup_Keyboard;
class StrokeGame;
class WashGame;

class PetUIManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  static PetUIManager* Instance();

  engine::Camera* UICam = nullptr;
  engine::Camera* MainCam = nullptr;
  engine::TextMesh* Text_Name = nullptr;
  engine::Transform* Tf_InfoBtn = nullptr;
  engine::GameObject* Go_NameChangeBtn = nullptr;
  engine::GameObject* Go_ExitBtn = nullptr;
  engine::GameObject* Go_MasterNoteBtn = nullptr;
  engine::GameObject* Go_CenterBtns = nullptr;
  PetGameBtn EatBtn, WashBtn, PlayBtn, StrokeBtn;
  engine::TextMesh* Text_PetState = nullptr;
  engine::ui::ProgressBar* PgBar_CompleteActRate = nullptr;
  engine::TextMesh* Text_PgBarCounter = nullptr;
  engine::TextMesh* Text_PgBarTimer = nullptr;
  engine::GameObject* Go_IconTimer = nullptr;
  engine::GameObject* Go_IconRetry = nullptr;
  CurrencyEffect* effect_Currency = nullptr;
  FoodGame* foodGame = nullptr;
  WashGame* washGame = nullptr;
  PlayGame* playGame = nullptr;
  StrokeGame* strokeGame = nullptr;
  engine::Transform* Tf_StrokeBtn = nullptr;
  engine::Ref<PetAI> currentPetAI;
  bool IsConnectPet = false;
  bool IsManaging = false;
  bool IsUIStartAction = false;
  engine::GameObject* Go_PetCareEventIcon = nullptr;
  engine::TextMesh* Text_PetCareEventRate = nullptr;
  bool IsShowingAnim = false;
  Action CareEndCallback;
  std::vector<engine::Ref<PetAI>> caredPetListInQuest;
  engine::Ref<Popup_Keyboard> keyboard;

  // The kind of the pet care mode is attached to; -1 with none.
  int GetCurrentPetIndex() const;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool pause) override;
  const engine::HandlerTable& Handlers() const override;

  void UIStart(PetAI* target, bool FirstTouch);
  void GoToOtherPet(PetAI* pet);
  void DelayOpen(int targetIndex, int waitFrame);
  void PetFocusOut();
  void ConnectEndPet();

  void OpenFoodGame();
  void OpenWashGame();
  void OpenPlayGame();
  void OpenStrokeGame();
  void OpenStrokeGame_Tutorial();
  void EndToCareMode(bool IsQuestMode, PetAI* target, CareType careGameType, bool isTutorial);

  void OpenPetActionForQuest(CareType careType, const std::vector<FreeAction>& freeList, bool followCamera, PetAI* ai,
                             engine::Vec2 start, engine::Vec2 end, bool isRun, bool forceMove, Action callback);
  void RestorePetPosition();
  void MoveAndAction(PetAI* target, engine::Vec2 start, engine::Vec2 end, bool run, Action callback, bool forceMove);

  void PlayEffect_DecorationCurrency();
  void PetCareEventIconActive(bool state);
  void SetPgBarForActRate(PgBarState state);
  void RefreshName(const std::string& _name, Language _nameLanguage);
  void ChangeName();
  void ChangeNameCallback(const std::string& _val);
  void OpenDetailPopup();
  // The panel's note-book button.
  void ShowMasterNote();

  void TouchedPet();
  void SummonPetForTutorial();
  void PlayedPetActionTutorial();
  void GetDecorationCurrencyTutorial();

  bool HitUI(engine::Vec3 hitPos) const;

  // The care panel with its four activities, inactive until care mode opens it.
  static engine::GameObject* Build();

 private:
  void PetGame(bool isDone, void (PetUIManager::*start)());
  void Init_PetGame();
  void StartFoodGame();
  void StartWashGame();
  void StartPlayGame();
  void StartStrokeGame();
  void StartStrokeGameForTutorial();
  void HideGames();
  void SetCareButtons();
  void SetPanelControls(bool on);
  void EndUIStartAction();
  // Spends the energy of a care and marks it, then stands the pet and rebuilds the panel.
  void MarkCare(PetAI* pet, CareType careGameType, bool isTutorial, bool stand);
  void FinishCare(PetAI* pet, bool isTutorial);
  void EndQuestAction();
  void CandyLanded();
  engine::Routine NextCycleCountdown();
  engine::Routine DelayOpenRoutine(int targetIndex, int waitFrame);
  static PetAI* FirstPetOfKind(int kind);

  bool strokeTutorial_ = false;
  static engine::Ref<PetUIManager> cache_;
};
