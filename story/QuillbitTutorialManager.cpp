#include "story/QuillbitTutorialManager.h"

#include "engine/Engine.h"

namespace {
engine::Ref<QuillbitTutorialManager> instance;
}

QuillbitTutorialManager* QuillbitTutorialManager::Instance() { return engine::CachedInstance(instance); }

void QuillbitTutorialManager::ForceQuit() {
  StopAllCoroutines();
  DoingTutorial = false;
}
