#pragma once
// The note book's story page: the row of quest cards and, above it, the story gift bar that the
// stars spent on quests fill. When the book opens after a quest the page plays the story's turn: the
// finished quest's card leaves, the bar fills by the quest's stars, a full bar pays the next gift
// (a pet first, jewels after), and the new quests' cards slide in from the right.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "shell/EffectListItem.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class ProgressBar;
}
}  // namespace engine
class QuestUIItemContainer;

class MasterNote_Story : public engine::Component {
 public:
  static constexpr int CardSlotCount = 5;
  static constexpr float Center_Card_Interval = 240;
  // The turn's pauses and moves, in seconds.
  static constexpr float BarPause = 0.5f;
  static constexpr float BarMoveSeconds = 0.3f;
  static constexpr float EffectPollSeconds = 0.2f;
  static constexpr float CardMoveSeconds = 0.2f;
  static constexpr float CardStagger = 0.15f;
  // Where the gift's effects stand.
  static constexpr float RevealLocalZ = -1000;
  static constexpr float GiftBoxZ = -900;
  static constexpr float GiftBarZ = -950;
  static constexpr float GiftRewardZ = -1400;

  static MasterNote_Story* Instance();

  std::vector<QuestUIItemContainer*> containers;
  // The cards shown, in display order.
  std::vector<QuestUIItemContainer*> currentContainer;
  engine::ui::ProgressBar* PgBar_Quest = nullptr;
  engine::TextMesh* Text_Progress = nullptr;
  engine::Transform* Tf_QuestBarParent = nullptr;
  engine::GameObject* Go_GiftBox = nullptr;
  engine::GameObject* Go_PetIcon = nullptr;
  // The page is rebuilding or animating its cards; the book cannot close and cards refuse touches.
  bool IsCardRenewing = false;
  std::function<void(bool)> PopupHideCallback;
  bool IsInit = false;

  // The first call keeps hideCallback for the cards; every call hides the slots, and with
  // isAutoAppearToStoryCard makes the cards at once.
  void Initialize(bool isAutoAppearToStoryCard, std::function<void(bool)> hideCallback);
  // Makes the cards and plays the turn; callback runs when the turn is over (at once while one runs).
  void AppearQuest(std::function<void()> callback);
  // Some shown card waits for its stars to fly.
  bool IsStartedQuest() const;
  // The slot in use that shows that quest, or none.
  QuestUIItemContainer* GetContainer(int questIndex) const;

  // The bar against the next gift's target, from the stored count the bar last showed.
  void SetInitProgress();
  // The gift box once a gift was received, the pet before.
  void SetRightIconForProgress();
  void SetProgressInformation(float value);

  // The page with its card slots and bar under `parent`.
  static MasterNote_Story* Build(engine::Transform* parent);

 private:
  void AddContainer(int questIndex);
  // Local x of card i of n, the row centred.
  static float CardX(std::size_t i, std::size_t n);
  void DeletedCardCheck(std::function<void()> callback);
  void NewCardCheck(std::function<void()> callback);
  void EndTurn(const std::function<void()>& callback);
  void SetProgressText(int shown, int target);
  // The turn's routines run on the book, which stays active while its pages are switched or hidden,
  // so a turn always finishes once its gift is counted.
  engine::Component* TurnHost();
  engine::Routine GiftRoutine(std::function<void()> callback);
  engine::Routine MoveBar(float from, float to);
  void PayGift(const std::vector<EffectListItem>& gift);
};
