#include "story/QuestLoadUIManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<QuestLoadUIManager> instance;
}

QuestLoadUIManager* QuestLoadUIManager::Instance() { return engine::CachedInstance(instance); }

void QuestLoadUIManager::NextToTalkSequence() { ++talkSequenceIndex; }

void QuestLoadUIManager::CheckWaitTimeQuest() { ++waitTimeQuestChecks; }

void QuestLoadUIManager::Load(int questIndex, bool isAutoQuest, std::function<void()> endCallback) {
  loadRequests.push_back({questIndex, isAutoQuest, std::move(endCallback)});
}

void QuestLoadUIManager::OpenNote() { ++noteOpens; }
