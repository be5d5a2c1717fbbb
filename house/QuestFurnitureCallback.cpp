/*
 * Links an animation's named handler to the quest runner: Start adds a listener to Callback, and
 * FurnitureOpen fires it.
 */
#include "house/QuestFurnitureCallback.h"

#include "story/QuestLoadUIManager.h"

const engine::HandlerTable& QuestFurnitureCallback::Handlers() const {
  static const auto table = engine::MakeHandlers<QuestFurnitureCallback>({{"FurnitureOpen", &QuestFurnitureCallback::FurnitureOpen}});
  return table;
}

void QuestFurnitureCallback::Start() {
  // Without a runner at this moment no listener is added.
  if (!QuestLoadUIManager::Instance()) return;
  Callback.Add([] {
    // Looked up again when the event fires, since the runner may be gone by then.
    if (QuestLoadUIManager* quests = QuestLoadUIManager::Instance()) quests->OpenFurnitureEnd();
  });
}

void QuestFurnitureCallback::FurnitureOpen() {
  if (Callback.Count() > 0) Callback.Invoke();
}
