// The runner's hooks into the house screen: the star flight before a paid quest, the timed quest's
// bubble and countdown, the note book and its badge, and the story's tutorials.
#include <algorithm>
#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "house/MainUIManager.h"
#include "house/QuestFurnitureAnimator.h"
#include "house/TopInfoBar.h"
#include "pets/PetCV.h"
#include "pets/PetUIManager.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FadeUpText.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupAdministrator.h"
#include "shell/TimeWaitManager.h"
#include "story/AutoStartedQuest.h"
#include "story/DictionaryManager.h"
#include "engine/ui/PackedSprite.h"
#include "story/MasterNote.h"
#include "story/MasterNote_Story.h"
#include "story/QuestDataLoader.h"
#include "story/QuestLoadUIManager.h"
#include "story/QuestTimer.h"
#include "story/QuestUIItemContainer.h"
#include "story/QuillbitTutorialManager.h"
#include "story/StarEffect.h"

// ---- Star flight.

void QuestLoadUIManager::PlayQuestEffect(int use_star_count, engine::Vec3 endPoint, Action callback, bool useStarEffect) {
  // Runs before the branch below, so back-button entry 1 is removed whether or not stars fly.
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  // With nothing to spend or the effect turned off, the callback runs inside this call. With a
  // flight it runs frames later, so a caller must cope with both timings.
  if (use_star_count <= 0 || !useStarEffect) {
    if (callback) callback();
    return;
  }
  StartCoroutine(StarFlight(use_star_count, endPoint, std::move(callback)));
}

// Launches the stars one by one, waits until the landed count reaches the cost, shows the spent
// amount, then hands control to the callback a second later. The parameters are taken by value
// because they must outlive the caller across the waits.
engine::Routine QuestLoadUIManager::StarFlight(int use_star_count, engine::Vec3 endPoint, Action callback) {
  engine::Vec3 start{};
  // Without the top bar or its icon the start point stays at the origin and the flight still runs,
  // so the callback is still reached.
  if (const TopInfoBar* bar = TopInfoBar::Instance(); bar && bar->Tf_StoryCurrencyIcon)
    start = bar->Tf_StoryCurrencyIcon->position();
  start.z -= 1;
  // The count is shared with the landing callbacks, which hold their own reference and so stay
  // valid even if this routine ends before a star lands.
  auto arrived = std::make_shared<int>(0);
  // Null has two meanings here: every live star is moving, or the pool holds no live star. The
  // wait loop below has to tell them apart.
  auto freeStar = [this]() -> StarEffect* {
    for (const engine::Ref<StarEffect>& star : StarEffects)
      if (star && !star->IsMove) return star.get();
    return nullptr;
  };
  for (int launch = 0; launch < use_star_count; ++launch) {
    // The first star leaves at once and later ones at least 0.2 seconds apart. With a pool of five
    // and a cost of seven, the sixth launch also waits if the first five are still moving.
    if (launch > 0) co_await engine::Seconds(0.2f);
    // Every pooled star in the air: this round waits for one to come back, so each star is flown.
    while (!freeStar()) {
      // With no live star left, waiting would never end, so the loop gives up and the launch is
      // counted as landed further down.
      if (std::none_of(StarEffects.begin(), StarEffects.end(), [](const auto& star) { return bool(star); })) break;
      co_await engine::NextFrame();
    }
    StarEffect* star = freeStar();
    if (!star) {
      ++*arrived;  // no pool at all: nothing can fly this star
      continue;
    }
    star->gameObject()->SetActive(true);
    star->Move(start, endPoint, 1.25f, 0.3f, [arrived] {
      ++*arrived;
      FrequencyFunction::OneShotAudio("Sounds/star_use");
    });
  }
  while (*arrived < use_star_count) co_await engine::NextFrame();
  // The text appears once, after the last landing, and shows the whole cost: three stars give
  // "-3", placed 50 units above the end point.
  if (auto* text = engine::Resources::Instantiate<FadeUpText>(FadeUpText::TemplatePath, engine::Vec3{}))
    text->Initialize("-" + std::to_string(use_star_count), 1.0f, {endPoint.x, endPoint.y + 50, endPoint.z}, 150,
                     engine::Color{1, 1, 1, 1}, 1);
  co_await engine::Seconds(1.0f);
  if (callback) callback();
}

// ---- Timed quest.

void QuestLoadUIManager::CheckWaitTimeQuest() {
  const User* user = UserManager::user.get();
  if (!user || !user->autoStartQuest) {
    if (timer) timer->Reset();
    return;
  }
  const AutoStartedQuest& waiting = *user->autoStartQuest;
  engine::Vec3 position{};
  // TargetQuestIndex counts from 0 and QuestNumber from 1, so a waiting index of 6 matches the
  // piece with number 7.
  const auto entry = std::find_if(QuestFurnitures.begin(), QuestFurnitures.end(), [&](const QuestOpenAction& piece) {
    return piece.QuestNumber == waiting.TargetQuestIndex + 1;
  });
  if (entry != QuestFurnitures.end()) {
    // The explicit pivot wins, then the shared animator, then the piece's own animator set. If no
    // piece matches, or it has none of these, the bubble is placed at the origin.
    if (entry->Tf_Pivot)
      position = entry->Tf_Pivot->position();
    else if (entry->animator)
      position = entry->animator->transform()->position();
    else if (entry->questAnim)
      position = entry->questAnim->transform()->position();
  }
  // Read once so that the bubble and TimeWaitManager start from the same number of seconds.
  const int remain = waiting.RemainSeconds();
  if (timer) {
    // A bubble left initialised by an earlier wait would ignore the new one.
    timer->Reset();
    timer->Initialize(remain, position);
    // Under a running quest the bubble stays parked; the quest's end brings it back.
    if (DoingQuest) timer->Hide(true);
  }
  if (TimeWaitManager* wait = TimeWaitManager::Instance()) wait->Initialize(remain);
}

void QuestLoadUIManager::RemainTimeQuestPopup() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  const User* user = UserManager::user.get();
  // The popup is given the seconds already elapsed, unlike the bubble, which is given the seconds
  // remaining.
  if (user && user->autoStartQuest)
    PopupAdministrator::CreateWaitQuest({0, 0, -500}, user->autoStartQuest->ElapsedSeconds());
}

void QuestLoadUIManager::TimeEndQuestStart() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  const User* user = UserManager::user.get();
  if (!user || !user->autoStartQuest) return;
  if (timer) timer->Hide(true);
  // The index is passed as stored, counting from 0. The true flag marks the quest as auto-created,
  // and there is no end callback.
  Load(user->autoStartQuest->TargetQuestIndex, true, nullptr);
}

// ---- Note book.

bool QuestLoadUIManager::CheckValidQuestAlert() const {
  const User* user = UserManager::user.get();
  if (!user) return false;
  // One affordable quest is enough. A cost equal to the balance counts, so 3 stars cover a cost of
  // 3, and an index whose row cannot be loaded is passed over.
  return std::any_of(user->DoingQuestIndexes.begin(), user->DoingQuestIndexes.end(), [&](int index) {
    const auto row = QuestDataLoader::LoadData(index);
    return row && QuestDataLoader::FieldNumber(*row, 2) <= user->storyCurrency;
  });
}

void QuestLoadUIManager::CheckNoteAlert() {
  if (!Go_Alert) return;
  User* user = UserManager::user.get();
  bool show = false;
  if (user) {
    const bool waiting = !user->GetNextQuestIndexes().empty();
    // Either reason lights the badge: an affordable quest while next quests exist, or unconfirmed
    // dictionary entries once the pet stage is reached. The second does not depend on the star
    // balance.
    show = (waiting && CheckValidQuestAlert()) ||
           (UserManager::CurStageIndex() >= PetCV::PetAccessValidStage && !DictionaryManager::IsConfirmAll());
  }
  Go_Alert->SetActive(show);
}

void QuestLoadUIManager::OpenNote() {
  if (Go_Alert) Go_Alert->SetActive(false);
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->HideMainUI(false, false, false);
  PopupAdministrator::CreateMasterNote({0, 0, -600}, false, false, false);
  // The story page may call back after this component has gone, so the callback holds a Ref and
  // tests it instead of capturing a raw pointer.
  engine::Ref<QuestLoadUIManager> self(this);
  if (MasterNote_Story* story = MasterNote_Story::Instance())
    story->AppearQuest([self] {
      if (!self) return;
      self->ShowTutorial();
      self->ShowTimeWaitTutorial();
    });
}

// ---- Tutorials.

void QuestLoadUIManager::ShowTutorial() {
  if (UserManager::IsClearedTutorial(13)) return;
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!overlay) return;
  std::vector<engine::Transform*> clipping;
  if (TopInfoBar* bar = TopInfoBar::Instance(); bar && bar->Tf_StoryCurrencyIcon) clipping.push_back(bar->Tf_StoryCurrencyIcon);
  // The target sits 0.23 of the screen height below the centre line, for example y = -441.6 at a
  // height of 1920. The handler is named by a string, so renaming the method means changing it
  // here too.
  overlay->PlayTutorial(-1200, 13,
                        {QuillbitTutorialTargetInformation(
                            engine::Vec3{0, -0.23f * static_cast<float>(engine::Screen::height), -1200}, this,
                            "TutorialQuestStart", 0)},
                        clipping, {}, false);
}

// Opens the first active card in container order and stops there. The note must still be open,
// since it can close between the tutorial's start and the tap.
void QuestLoadUIManager::TutorialQuestStart() {
  const MasterNote* note = MasterNote::MySingleton();
  MasterNote_Story* story = MasterNote_Story::Instance();
  if (!note || !note->IsOpen || !story) return;
  for (QuestUIItemContainer* card : story->containers)
    if (card && card->gameObject()->activeInHierarchy()) {
      card->ShowQuest();
      return;
    }
}

void QuestLoadUIManager::ShowTimeWaitTutorial() {
  if (UserManager::IsClearedTutorial(15)) return;
  const User* user = UserManager::user.get();
  const MasterNote* note = MasterNote::MySingleton();
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  MasterNote_Story* story = MasterNote_Story::Instance();
  if (!user || !user->autoStartQuest || !note || !note->IsOpen || !overlay || !story) return;
  QuestUIItemContainer* card = story->GetContainer(6);
  if (!card) return;
  // Without a button object the second step falls back to the card's own position, so both steps
  // point at the same place.
  const engine::Vec3 button = card->Go_Btn ? card->Go_Btn->transform()->position() : card->transform()->position();
  overlay->PlayTutorial(-950, 15,
                        {QuillbitTutorialTargetInformation(card->transform()->position(), nullptr, "", 0),
                         QuillbitTutorialTargetInformation(button, nullptr, "", 0)},
                        {}, {}, false);
}

void QuestLoadUIManager::ShowMasterNoteTutorial() {
  if (UserManager::IsClearedTutorial(46) || UserManager::CurStageIndex() < PetCV::PetAccessValidStage) return;
  MasterNote* note = MasterNote::MySingleton();
  QuillbitTutorialManager* overlay = QuillbitTutorialManager::Instance();
  if (!note || !note->IsOpen || !overlay) return;
  // A missing marker yields the origin instead of dropping its step, which keeps the number and
  // order of the steps fixed.
  auto at = [](engine::Transform* tf) { return tf ? tf->position() : engine::Vec3{}; };
  PetUIManager* care = PetUIManager::Instance();
  // The order matters: the note's buy and decorate steps come first, then its Exit, and the last
  // two steps act on the pet care screen. Entries with a null receiver just point at a spot.
  std::vector<QuillbitTutorialTargetInformation> targets = {
      {at(note->Tf_TutoTwoBtns), nullptr, "", 0},
      {at(note->Ps_BuyBtnBack ? note->Ps_BuyBtnBack->transform() : nullptr), note, "OpenBuyUI", 0},
      {at(note->Tf_AdoptPoint), nullptr, "", 0},
      {at(note->Ps_DecoBtnBack ? note->Ps_DecoBtnBack->transform() : nullptr), note, "OpenDecoUI", 0},
      {at(note->Tf_DecoItemPoint), nullptr, "", 0},
      {at(note->Tf_ExitBtn), note, "Exit", 0},
      {engine::Vec3{}, care, "TouchedPet", 0},
      {at(care ? care->Tf_StrokeBtn : nullptr), care, "OpenStrokeGame_Tutorial", 0},
  };
  // The number 46 must match the cleared check at the top, or the guard would test a different
  // tutorial from the one played.
  overlay->PlayTutorial(-1200, 46, std::move(targets), {}, {}, false);
}
