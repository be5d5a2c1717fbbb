#pragma once
// The note book's story page. This first version holds the card slots and makes the cards: the
// waiting quests move to the doing list and each doing quest gets one card, the row centred; the
// page's progress bar, gifts and card animations arrive with the note book.
#include <functional>
#include <vector>

#include "engine/Component.h"

class QuestUIItemContainer;

class MasterNote_Story : public engine::Component {
 public:
  static constexpr int CardSlotCount = 5;
  static constexpr float Center_Card_Interval = 240;

  static MasterNote_Story* Instance();

  std::vector<QuestUIItemContainer*> containers;
  // The page is making its cards; cards refuse touches meanwhile.
  bool IsCardRenewing = false;
  std::function<void(bool)> PopupHideCallback;

  void AppearQuest(std::function<void()> callback);
  // Some shown card waits for its stars to fly.
  bool IsStartedQuest() const;
  // The slot in use that shows that quest, or none.
  QuestUIItemContainer* GetContainer(int questIndex) const;

  // The page with its card slots under `parent`.
  static MasterNote_Story* Build(engine::Transform* parent);

 private:
  void AddContainer(int questIndex);
  std::vector<QuestUIItemContainer*> shown_;
};
