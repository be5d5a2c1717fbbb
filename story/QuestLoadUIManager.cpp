#include "story/QuestLoadUIManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<QuestLoadUIManager> instance;
}

QuestLoadUIManager* QuestLoadUIManager::Instance() { return engine::CachedInstance(instance); }

void QuestLoadUIManager::NextToTalkSequence() { ++talkSequenceIndex; }

void QuestLoadUIManager::CheckWaitTimeQuest() { ++waitTimeQuestChecks; }
