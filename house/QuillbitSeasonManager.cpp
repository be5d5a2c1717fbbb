/*
 * Picks a season once, in Start, from the month of the backend clock and keeps it in CurType.
 * SetActive and SetAmbientActive each hand their own three lists to Switch, which shows the list
 * of that season and hides the other two. While CurType is None, as before Start or offline,
 * either call hides everything in its lists, even with true.
 */
#include "house/QuillbitSeasonManager.h"

#include "backend/BackendManager.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

engine::Ref<QuillbitSeasonManager> QuillbitSeasonManager::cache_;

QuillbitSeasonManager* QuillbitSeasonManager::Instance() { return engine::CachedInstance(cache_); }

// Months 1, 4, 5, 10 and 11, and numbers that are no month, give None.
QuillbitSeasonManager::SeasonType QuillbitSeasonManager::SeasonOfMonth(int month) {
  switch (month) {
    case 2:
    case 3: return SeasonType::Spring;
    case 6:
    case 7:
    case 8: return SeasonType::Summer;
    case 9: return SeasonType::Fall;
    case 12: return SeasonType::Winter;
    default: return SeasonType::None;
  }
}

void QuillbitSeasonManager::Start() {
  CurType = SeasonType::None;
  bool state = false;
  if (BackendManager::Instance() && BackendManager::IsConnectedInternet()) {
    CurType = SeasonOfMonth(BackendManager::DateTimeNow().Month());
    state = true;
  }
  SetActive(state);
  SetAmbientActive(state);
}

void QuillbitSeasonManager::Switch(bool state, const std::vector<engine::GameObject*>& springs,
                                   const std::vector<engine::GameObject*>& winters,
                                   const std::vector<engine::GameObject*>& summers) const {
  // Null entries are skipped, so a list may have gaps.
  const auto show = [](const std::vector<engine::GameObject*>& objects, bool shown) {
    for (engine::GameObject* object : objects)
      if (object) object->SetActive(shown);
  };
  // Fall has no list here: in September all three are hidden even when state is true.
  show(springs, state && CurType == SeasonType::Spring);
  show(winters, state && CurType == SeasonType::Winter);
  show(summers, state && CurType == SeasonType::Summer);
}

void QuillbitSeasonManager::SetActive(bool state) {
  Switch(state, Go_Spring_QuestTargets, Go_Winter_QuestTargets, Go_Summer_QuestTargets);
}

void QuillbitSeasonManager::SetAmbientActive(bool state) { Switch(state, Go_Springs, Go_Winters, Go_Summers); }
