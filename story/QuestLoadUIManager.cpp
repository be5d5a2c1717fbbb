/*
 * Plays a story quest from its data row to the return to the lobby. Load reads row and script,
 * clears the screen, makes the dialogue and passes a Running record through ChapterOpening to
 * QuestRoutine. The routine starts one step at a time with StartStep and waits until IsNext or
 * IsSkip is set. EndState then applies the quest's results, played or skipped, and Finish gives
 * the house back. The counter wait_ ties each end callback to the wait it was made for, so
 * BeginWait must come before StepEnd.
 */
#include "story/QuestLoadUIManager.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "house/CameraManager.h"
#include "house/CaptureUI.h"
#include "house/FurnitureSkinUIManager.h"
#include "house/MainUIManager.h"
#include "house/MapBlockManager.h"
#include "house/QuestFurnitureAnimator.h"
#include "house/QuillbitGameManager.h"
#include "house/QuillbitSeasonManager.h"
#include "house/TopInfoBar.h"
#include "pets/FreeAction.h"
#include "pets/Grid.h"
#include "pets/Node.h"
#include "pets/PetAI.h"
#include "pets/PetInteractionManager.h"
#include "pets/PetManager.h"
#include "pets/PetUIManager.h"
#include "pets/QuillbitGenerator.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/Effect_Blackout.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "story/AchievementManager.h"
#include "story/AutoStartedQuest.h"
#include "story/DictionaryManager.h"
#include "story/Effect_ChapterClear.h"
#include "story/MasterNote.h"
#include "story/QuestCV.h"
#include "story/QuestDataLoader.h"
#include "story/QuestTimer.h"
#include "story/QuillbitTutorialManager.h"
#include "story/StarEffect.h"
#include "story/TalkSequence.h"

namespace {

engine::Ref<QuestLoadUIManager> instance;

// The values are the "type" numbers in the quest scripts, so they cannot be renumbered without
// changing the data.
enum StepType { Talk = 0, Camera = 1, PetAction = 2, Reveal = 3, ForcedInteraction = 4, SkinChoice = 5, Caption = 6 };

int Field(const std::vector<std::string>& row, int field) { return QuestDataLoader::FieldNumber(row, field); }

engine::Vec2 Node2(const engine::Json& step, const char* x, const char* y) {
  return {static_cast<float>(QuestDataLoader::StepInt(step, x)), static_cast<float>(QuestDataLoader::StepInt(step, y))};
}

float StepFloat(const engine::Json& step, std::string_view key) {
  return static_cast<float>(engine::json::GetDouble(step, key));
}

engine::Vec2 CameraNode(CameraManager& camera) {
  if (const Node* node = camera.CurrentSiteNode())
    return {static_cast<float>(node->gridX), static_cast<float>(node->gridY)};
  return {};
}

// Chapters 0 and 1 use 0.5 and later ones 0. An index past the story counts as chapter 0 and so
// gets 0.5 as well.
float ChapterZoom(int questIndex) { return QuestCV::GetChapterOfQuest(questIndex) <= 1 ? 0.5f : 0.0f; }

}  // namespace

QuestLoadUIManager* QuestLoadUIManager::Instance() { return engine::CachedInstance(instance); }

QuestLoadUIManager::QuestLoadUIManager() : starEffect(StarEffect::TemplatePath) {}

const engine::HandlerTable& QuestLoadUIManager::Handlers() const {
  static const auto table = engine::MakeHandlers<QuestLoadUIManager>({
      {"OnNext", &QuestLoadUIManager::OnNext},
      {"OnSkip", &QuestLoadUIManager::OnSkip},
      {"OpenFurnitureEnd", &QuestLoadUIManager::OpenFurnitureEnd},
      {"RemainTimeQuestPopup", &QuestLoadUIManager::RemainTimeQuestPopup},
      {"TimeEndQuestStart", &QuestLoadUIManager::TimeEndQuestStart},
      {"TutorialQuestStart", &QuestLoadUIManager::TutorialQuestStart},
  });
  return table;
}

void QuestLoadUIManager::Start() {
  SetFurniture();
  CheckNoteAlert();
  // The stars are made and set up ahead of use, then kept inactive. The first one that cannot be
  // made ends the filling, so the pool may hold fewer than StarPoolSize.
  StarEffects.clear();
  for (int i = 0; i < StarPoolSize; ++i) {
    auto* star = engine::Resources::Instantiate<StarEffect>(starEffect, engine::Vec3{});
    if (!star) break;
    star->Initialize();
    star->gameObject()->SetActive(false);
    StarEffects.emplace_back(star);
  }
}

// Only logs. The step ends because StartStep returns false after the call, which lets the routine
// go on without waiting.
void QuestLoadUIManager::QuestError(int questNumber, const std::string& what) const {
  engine::Log::Error("quest " + std::to_string(questNumber) + ": " + what + "; the step ends at once");
}

void QuestLoadUIManager::BeginWait() {
  // A new number makes the callbacks of all earlier waits stale. IsSkip is left alone, since a
  // skip holds for the rest of the quest and not for one step.
  ++wait_;
  IsNext = false;
  furnitureWait_ = false;
}

QuestLoadUIManager::Action QuestLoadUIManager::StepEnd() {
  engine::Ref<QuestLoadUIManager> self(this);
  // The number is captured by value. A callback made during wait 7 that fires after BeginWait has
  // moved on to 8 finds no match and does nothing, so a late animation cannot end the next step.
  const int wait = wait_;
  return [self, wait] {
    if (self && self->wait_ == wait) self->IsNext = true;
  };
}

// Carries no wait number, so it ends whichever wait is running when it is called.
void QuestLoadUIManager::OnNext() { IsNext = true; }

void QuestLoadUIManager::OnSkip() {
  // Both flags are needed: IsSkip ends the step loop, while the waits of the chapter opening and
  // the chapter end look at IsNext alone.
  IsNext = true;
  IsSkip = true;
}

void QuestLoadUIManager::OpenFurnitureEnd() {
  // Only the reveal or skin choice waiting for it may be ended by a furniture report.
  if (!furnitureWait_) return;
  furnitureWait_ = false;
  IsNext = true;
}

void QuestLoadUIManager::NextToTalkSequence() {
  if (currentOpenSequence) currentOpenSequence->Next();
}

void QuestLoadUIManager::TalkSequenceHide(bool state) {
  if (currentOpenSequence) currentOpenSequence->HidePopup(state, true);
}

void QuestLoadUIManager::HideSkip(bool state) {
  if (!currentOpenSequence) return;
  // With fewer than three cleared quests, or no profile, the skip button stays hidden whatever the
  // step asks for.
  const bool fewCleared = !UserManager::user || UserManager::user->ClearedQuestList.size() < 3;
  currentOpenSequence->HideSkip(fewCleared ? true : state);
}

std::vector<engine::Json> QuestLoadUIManager::GetSequenceItem(int type) const {
  std::vector<engine::Json> steps;
  for (const engine::Json& step : QuestData)
    if (QuestDataLoader::StepInt(step, "type") == type) steps.push_back(step);
  return steps;
}

PetAI* QuestLoadUIManager::ExistAI(int number) const {
  for (PetAI* ai : engine::FindObjectsOfType<PetAI>())
    if (const Pet* pet = ai->GetMyPet(); pet && pet->Index == number) return ai;
  return nullptr;
}

void QuestLoadUIManager::SetActivationDontUsePetAI(bool state) {
  // `state` is the opposite of what Hide takes: false before the quest hides the pets, true at the
  // end brings them back. Steps in between show the pets they need one by one.
  for (PetAI* ai : engine::FindObjectsOfType<PetAI>(true)) ai->Hide(!state, false);
  if (state)
    if (QuillbitGameManager* house = QuillbitGameManager::Instance()) house->SetPetActionIcon(false);
}

void QuestLoadUIManager::PetLocationRestore() {
  Grid* grid = Grid::Instance();
  if (!grid) return;
  // Pets in the middle of an interaction keep their place, since moving them would tear them away
  // from it.
  for (PetAI* ai : engine::FindObjectsOfType<PetAI>())
    if (!ai->IsInteraction) ai->transform()->SetPosition(grid->GetMoveValidVector());
}

// ---- Quest furniture.

void QuestLoadUIManager::SetFurniture() {
  // Remembers just one animator, so entries that share one must stand next to each other in
  // QuestFurnitures. With another animator between them, the earlier entry would set the machine
  // again.
  engine::Animator* last = nullptr;
  for (auto entry = QuestFurnitures.rbegin(); entry != QuestFurnitures.rend(); ++entry) {
    if (UserManager::IsClearQuest(entry->QuestNumber)) {
      if (entry->animator) {
        // Of neighbouring pieces that share one machine, the one nearest the end sets it.
        if (entry->animator != last) {
          entry->animator->SetTrigger(entry->animName);
          last = entry->animator;
        }
      } else if (entry->questAnim) {
        entry->questAnim->Set(false);
      }
    } else if (!entry->IsContinutyQuest) {
      // An uncleared piece is put into its state before the quest. One flagged IsContinutyQuest
      // gets no trigger, so whatever its animator shows is left as it is.
      if (entry->animator)
        entry->animator->SetTrigger("before");
      else if (entry->questAnim)
        entry->questAnim->Set(true);
    }
  }
}

bool QuestLoadUIManager::OpenFurniture(int questNumber) {
  const auto entry = std::find_if(QuestFurnitures.begin(), QuestFurnitures.end(),
                                  [&](const QuestOpenAction& piece) { return piece.QuestNumber == questNumber; });
  if (entry == QuestFurnitures.end()) return false;
  if (entry->IsSound) FrequencyFunction::OneShotAudio("Sounds/decoration_short");
  // The result tells whether an end report can be expected, not whether a piece was found. A
  // questAnim without animators still runs its sequence but returns false, so the caller does not
  // wait for a report.
  bool reports = false;
  if (entry->animator) {
    entry->animator->SetTrigger("after");
    reports = true;
  } else if (entry->questAnim) {
    entry->questAnim->StartCoroutine(entry->questAnim->OpenSequence());
    reports = !entry->questAnim->animators.empty();
  }
  if (PetInteractionManager* interactions = PetInteractionManager::Instance()) interactions->FurnitureOpen(questNumber);
  return reports;
}

bool QuestLoadUIManager::OpenFurnitureSelectUI(int questNumber) {
  FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance();
  // Without the skin screen no callback would come, so false tells the caller not to wait.
  if (!skins) return false;
  skins->OpenTargetUI(UserCV::FurnitreSkinItemTypeOfQuestNumber(questNumber), true);
  engine::Ref<QuestLoadUIManager> self(this);
  skins->SetCallback([self] {
    if (self) self->OpenFurnitureEnd();
  });
  return true;
}

// ---- Starting a quest.

void QuestLoadUIManager::Load(int quest_index, bool isAutoCreatedQuest, Action endCallback) {
  if (isAutoCreatedQuest) {
    UserManager::UseJustBeforeClearQuestIndex();
    UserManager::SetDoingQuestIndexes();
  }
  const auto row = QuestDataLoader::LoadData(quest_index);
  // One quest runs at a time: DoingQuest stays true from here until Finish, and a second Load in
  // between returns without starting.
  if (!row || DoingQuest) return;
  DoingQuest = true;

  QuillbitTutorialManager* tutorial = QuillbitTutorialManager::Instance();
  if (quest_index == 8 && tutorial && tutorial->DoingTutorial) {
    tutorial->ForceQuit();
    // The ForceQuit further down ends a tutorial for any quest; only quest index 8 also marks one
    // as cleared, and only while a tutorial is running.
    UserManager::ClearTutorial(15);
  }
  // Must be filled before the dialogue is made, because the dialogue gets its talk lines from
  // QuestData through GetSequenceItem.
  QuestData.clear();
  QuestDataLoader::LoadQuestData((*row)[10], QuestData, quest_index);

  CameraManager* camera = CameraManager::Instance();
  if (camera) camera->StartQuest();
  if (timer) timer->Hide(true);

  if (MasterNote* note = MasterNote::MySingleton(); note && note->IsOpen) note->Die(true);
  PopupAdministrator::AllKill();
  if (tutorial) tutorial->ForceQuit();
  if (PetUIManager* care = PetUIManager::Instance()) care->PetFocusOut();

  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->HideMainUI(true, false, false);
  if (QuillbitSeasonManager* seasons = QuillbitSeasonManager::Instance()) seasons->SetActive(false);
  if (QuillbitGameManager* house = QuillbitGameManager::Instance()) house->SetPetActionIcon(true);
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();

  // -1 when the quest brings no pet. Kept as a member because both the pet step and EndState may
  // have to create it.
  CreatedPet = Field(*row, 8);

  auto* dialogue = engine::Resources::Instantiate<TalkSequence>(TalkSequence::TemplatePath, engine::Vec3{0, 0, DialogueZ});
  currentOpenSequence = engine::Ref<TalkSequence>(dialogue);
  engine::Ref<QuestLoadUIManager> self(this);
  // A missing dialogue does not stop the quest: its talk steps report an error and end at once,
  // and the other steps still play.
  if (dialogue)
    dialogue->Initialize(Field(*row, 11) != 0, GetSequenceItem(Talk), [self] { if (self) self->OnSkip(); }, true);
  else
    engine::Log::Error("quest " + std::to_string(quest_index + 1) + ": the dialogue cannot be made");

  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_story");

  const bool openChapter = Field(*row, 12) != 0;
  Running quest;
  quest.questNumber = Field(*row, 0);
  quest.starCost = Field(*row, 2);
  // The row gives hours: 2 becomes 7200 seconds.
  quest.waitSeconds = Field(*row, 9) * 3600;
  quest.isAutoCreatedQuest = isAutoCreatedQuest;
  quest.isClearChapter = Field(*row, 13) != 0;
  quest.endCallback = std::move(endCallback);

  // The lambda holds its own copy of the record, as Load has returned by the time it runs after a
  // chapter opening. It moves that copy into the routine, so it may run only once.
  StartCoroutine(ChapterOpening(openChapter, quest_index, [self, quest_index, quest]() mutable {
    if (!self) return;
    if (PetInteractionManager* interactions = PetInteractionManager::Instance()) interactions->AllCancelInteraction();
    self->SetActivationDontUsePetAI(false);
    // Worked out before EndState clears the quest and then carried in the record, so the steps in
    // between cannot change the answer.
    quest.opened = QuestDataLoader::NextQuestList(quest_index);
    self->StartCoroutine(self->QuestRoutine(std::move(quest)));
  }));
}

engine::Routine QuestLoadUIManager::ChapterOpening(bool isOpen, int quest_index, Action continuation) {
  if (!isOpen) {
    continuation();
    co_return;
  }
  if (CameraManager* camera = CameraManager::Instance()) {
    BeginWait();
    // Quest mode uses the true chapter boundary, so quest index 22 already aims at the node of
    // chapter 1, (42, 23).
    const QuestGridNode target = QuestCV::ChapterOfCameraNode(quest_index, true);
    camera->MoveInQuest(StepEnd(), engine::Ease::OutQuad, 2.0f, CameraNode(*camera),
                        {static_cast<float>(target.x), static_cast<float>(target.y)}, ChapterZoom(quest_index), true);
    while (!IsNext) co_await engine::Seconds(0.1f);
  }
  co_await engine::Seconds(1.0f);
  IsNext = true;
  // The unlock plays on while the quest begins; its late report must end nothing.
  BeginWait();
  if (MapBlockManager* blocks = MapBlockManager::Instance()) blocks->BlockOffAnimation(quest_index, StepEnd());
  // StepEnd above took the current number; raising it at once turns that callback into one that
  // does nothing.
  ++wait_;
  co_await engine::Seconds(1.0f);
  continuation();
}

// ---- The quest routine.

bool QuestLoadUIManager::StartStep(const engine::Json& step, const Running& quest) {
  // The fallback is -1 because 0 would make a step without a type a talk line. Returning true
  // promises that something will end the wait; false means there is nothing to wait for and the
  // routine goes straight on.
  const int type = QuestDataLoader::StepInt(step, "type", -1);
  switch (type) {
    case Talk:
      TalkSequenceHide(false);
      HideSkip(false);
      if (!currentOpenSequence) {
        QuestError(quest.questNumber, "a talk line without the dialogue");
        return false;
      }
      currentOpenSequence->RenewCharacter();
      currentOpenSequence->PlayTalkSequence(StepEnd());
      return true;
    case Camera: {
      TalkSequenceHide(true);
      HideSkip(false);
      CameraManager* camera = CameraManager::Instance();
      if (!camera) {
        QuestError(quest.questNumber, "a camera move without the camera");
        return false;
      }
      // The script gives the zoom in percent: 50 becomes 0.5.
      camera->MoveInQuest(StepEnd(), engine::Ease::InOutQuad, StepFloat(step, "moveSecond"), Node2(step, "start_x", "start_y"),
                          Node2(step, "end_x", "end_y"), StepFloat(step, "zoomRatio") * 0.01f, true);
      return true;
    }
    case PetAction: {
      TalkSequenceHide(true);
      HideSkip(true);
      PetAI* ai = ExistAI(QuestDataLoader::StepInt(step, "species"));
      // The pet the quest brings may not be in the house yet, so it is created here at the step's
      // start node. Pets.back() is taken as the pet just created, so nothing may add another one
      // between the two calls.
      if (!ai && CreatedPet >= 0) {
        PetManager::Create(CreatedPet, false);
        QuillbitGenerator* generator = QuillbitGenerator::Instance();
        Grid* grid = Grid::Instance();
        if (generator && !PetManager::Pets.empty()) {
          engine::Vec3 at{};
          if (grid)
            if (Node* node = grid->TargetNode(QuestDataLoader::StepInt(step, "start_x"), QuestDataLoader::StepInt(step, "start_y")))
              at = node->worldPosition;
          ai = generator->CreatePetAI(*PetManager::Pets.back(), at);
        }
      }
      PetUIManager* care = PetUIManager::Instance();
      if (!ai || !care) return false;
      ai->Hide(false, true);
      std::vector<FreeAction> freeList;
      const engine::Json& list = engine::json::Get(step, "freeList");
      if (list.is_array())
        for (const engine::Json& action : list)
          freeList.emplace_back(QuestDataLoader::StepInt(action, "i"), QuestDataLoader::StepInt(action, "a"),
                                QuestDataLoader::StepInt(action, "c"));
      // Script action types start at 0 and are shifted by one for CareType, so 0 becomes the value
      // 1.
      care->OpenPetActionForQuest(static_cast<CareType>(QuestDataLoader::StepInt(step, "actionType") + 1), freeList,
                                  QuestDataLoader::StepInt(step, "camera") != 0, ai, Node2(step, "start_x", "start_y"),
                                  Node2(step, "end_x", "end_y"), QuestDataLoader::StepInt(step, "moveType") != 0,
                                  QuestDataLoader::StepInt(step, "forceMove", 1) != 0, StepEnd());
      return true;
    }
    case Reveal:
      TalkSequenceHide(true);
      HideSkip(false);
      // Set even when no furniture is found, so EndState does not try the reveal a second time and
      // a later skin choice is let through.
      IsOpenFurniture = true;
      return AwaitFurniture(OpenFurniture(quest.questNumber), quest.questNumber, "a reveal without its quest furniture");
    case ForcedInteraction: {
      TalkSequenceHide(true);
      HideSkip(true);
      PetAI* ai = ExistAI(QuestDataLoader::StepInt(step, "pet"));
      PetInteractionManager* interactions = PetInteractionManager::Instance();
      if (ai && interactions) {
        ai->AIStop();
        ai->InteractionForceStop(true);
        ai->Hide(false, true);
        interactions->SetForcedInteraction(quest.questNumber, ai);
      }
      // Started with or without the pet, so the step ends after half a second in either case.
      StartCoroutine(ForcedInteractionWait(StepEnd()));
      return true;
    }
    case SkinChoice:
      TalkSequenceHide(true);
      HideSkip(true);
      // A skin choice needs the furniture revealed first; without an earlier reveal step it is
      // passed over without an error.
      if (!IsOpenFurniture) return false;
      return AwaitFurniture(OpenFurnitureSelectUI(quest.questNumber), quest.questNumber,
                            "a skin choice without the skin screen");
    case Caption: {
      TalkSequenceHide(true);
      HideSkip(true);
      auto* blackout = engine::Resources::Instantiate<Effect_Blackout>(Effect_Blackout::TemplatePath, engine::Vec3{});
      if (!blackout) {
        QuestError(quest.questNumber, "a caption whose screen cannot be made");
        return false;
      }
      blackout->Initialize(1.0f, Localization::Get(engine::json::GetString(step, "script")), StepEnd());
      return true;
    }
    default:
      QuestError(quest.questNumber, "a step of unknown type " + std::to_string(type));
      return false;
  }
}

bool QuestLoadUIManager::AwaitFurniture(bool started, int questNumber, const char* missing) {
  // Lets OpenFurnitureEnd through only when a report is expected. Otherwise the flag stays false,
  // the text is logged and the returned false moves the routine on.
  furnitureWait_ = started;
  if (!started) QuestError(questNumber, missing);
  return started;
}

engine::Routine QuestLoadUIManager::ForcedInteractionWait(Action end) {
  co_await engine::Seconds(0.5f);
  end();
}

engine::Routine QuestLoadUIManager::QuestRoutine(Running quest) {
  // Both flags belong to one quest, so what the previous quest left in them is cleared before the
  // first step.
  IsSkip = false;
  IsOpenFurniture = false;
  std::size_t i = 0;
  while (i < QuestData.size() && !IsSkip) {
    // A copy, so the step does not depend on QuestData staying unchanged while the routine is
    // suspended.
    const engine::Json step = QuestData[i];
    StepPosition = static_cast<int>(i);
    // Comes before StartStep because the step may end while it is being started. IsNext is then
    // already true and the loop below does not wait.
    BeginWait();
    if (StartStep(step, quest)) {
      while (!IsNext && !IsSkip) co_await engine::EndOfFrame();
    }
    ++i;
  }
  // Callbacks of the last or the skipped step become stale here and cannot end the camera move or
  // photo wait of the chapter end.
  BeginWait();
  StepPosition = -1;
  if (IsSkip) {
    const std::vector<engine::Json> cameras = GetSequenceItem(Camera);
    if (!cameras.empty())
      if (CameraManager* camera = CameraManager::Instance()) {
        // A skipped camera step's move would carry the camera on from where the skip puts it.
        if (camera->MainCamera) {
          engine::Tweens::Kill(camera->MainCamera->transform());
          engine::Tweens::Kill(camera->MainCamera);
        }
        // Puts the camera where the last camera step would have left it, so a skipped quest ends
        // with the same view. A script without camera steps leaves the camera alone.
        camera->MoveInQuestImmediately(Node2(cameras.back(), "end_x", "end_y"));
      }
  }
  // Comes before the chapter celebration, so the profile already holds the results while that
  // plays.
  EndState(quest);
  if (quest.isClearChapter) co_await ChapterClear(quest.questNumber);
  Finish(quest);
}

void QuestLoadUIManager::EndState(const Running& quest) {
  // From here on the results must come out the same for a played and a skipped quest, so the
  // reveal and the pet first check whether a step has already done them.
  if (PetUIManager* care = PetUIManager::Instance()) care->RestorePetPosition();
  // Skipped before its reveal, the furniture still opens.
  if (!IsOpenFurniture && !GetSequenceItem(Reveal).empty()) OpenFurniture(quest.questNumber);
  // Covers a pet whose step was skipped or that has none. The ExistAI check keeps one made during
  // the quest from being created twice.
  if (CreatedPet >= 0 && !ExistAI(CreatedPet)) {
    PetManager::Create(CreatedPet, false);
    if (QuillbitGenerator* generator = QuillbitGenerator::Instance(); generator && !PetManager::Pets.empty()) {
      Grid* grid = Grid::Instance();
      generator->CreatePetAI(*PetManager::Pets.back(), grid ? grid->GetMoveValidVector() : engine::Vec3{});
    }
  }
  // Goes through the script and not the lines shown, so a skipped quest enters its characters in
  // the dictionary as well. Character 5 gets no entry.
  for (const engine::Json& talk : GetSequenceItem(Talk)) {
    const int character = QuestDataLoader::StepInt(talk, "character");
    if (character != 5) DictionaryManager::Create(DictionaryType::Character, character, false);
  }
  if (User* user = UserManager::user.get()) {
    const int cost = quest.starCost;
    UserManager::UseStoryCurrency(cost, [cost](bool spent) {
      // The gift progress grows by the stars spent, and only when the payment went through.
      if (spent) UserManager::SetReceiveRewardDoingCount(cost);
    }, true);
    // Quest numbers start at 1 and ClearQuest is given the index, so quest 5 clears index 4.
    UserManager::ClearQuest(quest.questNumber - 1);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("screenview_lobby");
    if (FurnitureSkinUIManager* skins = FurnitureSkinUIManager::Instance()) {
      skins->RealRegistredToQuestBuyItem();
      skins->CheckFreeFurnitureSkin();
    }
    if (!quest.opened.empty()) {
      user->NextQuestIndexes.insert(user->NextQuestIndexes.end(), quest.opened.begin(), quest.opened.end());
      CheckNoteAlert();
    }
    // Quest 5 waits 60 seconds instead of its row's hours. Only the first opened quest starts by
    // itself after the wait; the others are just added to the next quests.
    if (quest.waitSeconds > 0) {
      const int wait = quest.questNumber == 5 ? 60 : quest.waitSeconds;
      if (!quest.opened.empty())
        user->autoStartQuest = AutoStartedQuest(wait, quest.opened.front());
      else
        engine::Log::Error("quest " + std::to_string(quest.questNumber) + ": a wait without a quest to open");
    } else if (quest.isAutoCreatedQuest) {
      // The record that started this quest is used up. When the quest has a wait of its own and
      // opens a quest, the record was replaced above instead.
      user->autoStartQuest.reset();
    }
    // Runs once autoStartQuest holds its new value, and the save comes last so that it includes
    // all the changes above.
    CheckWaitTimeQuest();
    UserManager::Save(false);
  }
  if (currentOpenSequence) engine::Destroy(currentOpenSequence->gameObject());
  currentOpenSequence = {};
}

engine::Routine QuestLoadUIManager::ChapterClear(int questNumber) {
  if (CameraManager* camera = CameraManager::Instance()) {
    BeginWait();
    const QuestGridNode target = QuestCV::ChapterOfCameraNode(questNumber - 1, true);
    camera->MoveInQuest(StepEnd(), engine::Ease::OutQuad, 0.5f, CameraNode(*camera),
                        {static_cast<float>(target.x), static_cast<float>(target.y)}, ChapterZoom(questNumber - 1), true);
    while (!IsNext) co_await engine::EndOfFrame();
  }
  if (auto* effect = engine::Resources::Instantiate<Effect_ChapterClear>(Effect_ChapterClear::TemplatePath,
                                                                         engine::Vec3{0, 0, -900})) {
    // The celebration has no end callback here: the Ref turns false when the effect's object is
    // destroyed, and that ends the wait.
    engine::Ref<Effect_ChapterClear> celebration(effect);
    effect->Play();
    while (celebration) co_await engine::EndOfFrame();
  }
  BeginWait();
  if (auto* capture = engine::Resources::Instantiate<CaptureUI>(CaptureUI::TemplatePath, engine::Vec3{})) {
    CameraManager* camera = CameraManager::Instance();
    // House touches stay blocked while the photo screen is open. The callback lifts the block
    // before it ends the wait, and looks the camera up again instead of keeping a pointer.
    if (camera) camera->IsBlockTouchProcess = true;
    if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Close();
    Action end = StepEnd();
    capture->Initialize(camera ? camera->MainCamera : nullptr, true, [end] {
      if (CameraManager* houseCamera = CameraManager::Instance()) houseCamera->IsBlockTouchProcess = false;
      end();
    });
    while (!IsNext) co_await engine::EndOfFrame();
  } else {
    engine::Log::Error("quest " + std::to_string(questNumber) + ": the photo screen cannot be made");
  }
  // Reached even when the camera, the effect or the photo screen is missing, so the chapter's
  // achievement check does not depend on them.
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->CheckCahpterClear();
}

void QuestLoadUIManager::Finish(const Running& quest) {
  // Must be false before endCallback runs, or a Load from inside that callback would return
  // without starting.
  DoingQuest = false;
  if (CameraManager* camera = CameraManager::Instance()) {
    camera->StopQuest();
    camera->InitFlags();
  }
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->HideMainUI(false, false, false);
  if (QuillbitSeasonManager* seasons = QuillbitSeasonManager::Instance()) seasons->SetActive(true);
  SetActivationDontUsePetAI(true);
  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->OpenDefault();
  // The bubble was parked for the quest; a reset bubble has nowhere to go back to.
  if (timer) timer->Hide(false);
  // Cleared before the callback for the same reason: a quest started there fills QuestData anew,
  // and clearing it afterwards would wipe the new steps.
  QuestData.clear();
  if (quest.endCallback) quest.endCallback();
  // Quest number 1 returns to the lobby without the note; from number 2 on it opens by itself.
  if (quest.questNumber >= 2) OpenNote();
}
