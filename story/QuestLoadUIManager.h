#pragma once
// The quest runner of the house scene: it takes the house over for a story quest, plays the quest's
// scene script step by step (each step handed to the part of the house that plays it, with an end
// action), jumps to the quest's end state on skip, then spends the stars, records the clear, opens the
// next quests, arms the timed quest and gives the lobby back. Its hooks into the rest of the house (the
// star flight, the timed-quest bubble, the note book and its alert, the story tutorials) are in
// QuestLoadUIManagerHooks.cpp.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "story/QuestOpenAction.h"

namespace engine {
class GameObject;
}
class PetAI;
class QuestTimer;
class StarEffect;
class TalkSequence;

class QuestLoadUIManager : public engine::Component {
 public:
  using Action = std::function<void()>;
  static QuestLoadUIManager* Instance();

  // Pool of flying stars made when the scene starts.
  static constexpr int StarPoolSize = 5;
  static constexpr float DialogueZ = -800;

  QuestTimer* timer = nullptr;
  // The note book button's badge.
  engine::GameObject* Go_Alert = nullptr;
  std::vector<QuestOpenAction> QuestFurnitures;
  std::vector<engine::Json> QuestData;
  engine::Ref<TalkSequence> currentOpenSequence;
  bool IsNext = false;
  bool IsSkip = false;
  // From Load until the runner has finished; pets, care mode, the lobby and the back key read it.
  bool DoingQuest = false;
  // The flying star's template and its pool.
  std::string starEffect;
  std::vector<engine::Ref<StarEffect>> StarEffects;
  // The pet kind the running quest brings, -1 for none.
  int CreatedPet = -1;
  // The running step's position in QuestData; -1 outside the steps.
  int StepPosition = -1;

  QuestLoadUIManager();
  void Start() override;

  void Load(int quest_index, bool isAutoCreatedQuest, Action endCallback);
  void OnNext();
  void OnSkip();
  void OpenFurnitureEnd();
  void NextToTalkSequence();
  void TalkSequenceHide(bool state);
  void HideSkip(bool state);
  std::vector<engine::Json> GetSequenceItem(int type) const;
  PetAI* ExistAI(int number) const;
  void SetActivationDontUsePetAI(bool state);
  void PetLocationRestore();

  void SetFurniture();
  // False when no piece answers to the quest, so nothing will report the reveal's end.
  bool OpenFurniture(int questNumber);
  // False when the skin screen is missing.
  bool OpenFurnitureSelectUI(int questNumber);

  // Hooks.
  void PlayQuestEffect(int use_star_count, engine::Vec3 endPoint, Action callback, bool useStarEffect);
  void CheckWaitTimeQuest();
  void RemainTimeQuestPopup();
  void TimeEndQuestStart();
  void CheckNoteAlert();
  bool CheckValidQuestAlert() const;
  void OpenNote();
  void ShowTutorial();
  void ShowTimeWaitTutorial();
  void ShowMasterNoteTutorial();
  void TutorialQuestStart();

  const engine::HandlerTable& Handlers() const override;

 private:
  // What the quest routine keeps of the running quest.
  struct Running {
    int questNumber = 0;
    int starCost = 0;
    std::vector<int> opened;
    int waitSeconds = 0;
    bool isAutoCreatedQuest = false;
    bool isClearChapter = false;
    Action endCallback;
  };

  // An end action that sets IsNext only while the wait it was handed out for is still the current
  // one: a late report (an unlock nobody waits for, a skipped camera move) cannot end a later wait.
  Action StepEnd();
  void BeginWait();
  engine::Routine ChapterOpening(bool isOpen, int quest_index, Action continuation);
  engine::Routine QuestRoutine(Running quest);
  // Starts step `step`; false when it has nothing to wait for (the step is over at once).
  bool StartStep(const engine::Json& step, const Running& quest);
  // A reveal or skin choice that has started waits for OpenFurnitureEnd; one that has not is logged.
  bool AwaitFurniture(bool started, int questNumber, const char* missing);
  engine::Routine ForcedInteractionWait(Action end);
  void EndState(const Running& quest);
  engine::Routine ChapterClear(int questNumber);
  void Finish(const Running& quest);
  engine::Routine StarFlight(int use_star_count, engine::Vec3 endPoint, Action callback);
  void QuestError(int questNumber, const std::string& what) const;

  int wait_ = 0;
  // A reveal or skin-choice step waits for OpenFurnitureEnd.
  bool furnitureWait_ = false;
  // A reveal step has run in this quest.
  bool IsOpenFurniture = false;
};
