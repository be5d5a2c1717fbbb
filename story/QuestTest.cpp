/*
 * Wipes the stored saves and builds a new game state in a single coroutine. Start only launches
 * Prepare, which loads the managers, initialises whichever bars and timers exist, and loads the
 * house scene as its last step, so that scene opens on finished data. Update runs each frame apart
 * from this and handles the two speed keys.
 */
#include "story/QuestTest.h"

#ifdef QUILLBIT_DEV_TOOLS
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "house/QuillbitGameManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetActionEnergyTimer.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "shop/EnergyTimer.h"
#include "shop/TreatDispenserTimer.h"
#include "story/DictionaryManager.h"

namespace {
engine::Ref<QuestTest> instance;
}

QuestTest* QuestTest::Instance() { return engine::CachedInstance(instance); }

void QuestTest::Start() { StartCoroutine(Prepare()); }

engine::Routine QuestTest::Prepare() {
  co_await engine::NextFrame();
  engine::DontDestroyOnLoad(gameObject());
  QuillbitGameManager::IsApplicationStart = false;
  engine::CheckedPrefs::ReloadSettings();
  // The saves must go before UserManager::Load below; otherwise an old profile could be read back
  // and the stars added to it.
  for (const char* save : {"User1", "User2", "User3"}) engine::CheckedPrefs::DeleteKey(save);
  engine::Prefs::DeleteKey("PastReceiveRewardDoingCount");

  UserManager::Load();
  PetManager::Load("");
  DictionaryManager::Load("");
  UserManager::CreateSectionInformations();
  UserManager::CheckTycoonUpgradeData();
  UserManager::CheckStoryIntegrity();
  UserManager::AddStoryCurrency(StartStars, false);

  if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Initialize();
  if (EnergyTimer* timer = EnergyTimer::Instance()) timer->Initialize();
  if (PetActionEnergyTimer* timer = PetActionEnergyTimer::Instance()) timer->Initialize();
  if (TreatDispenserTimer* timer = TreatDispenserTimer::Instance()) timer->Initialize();

  // The list is emptied first so that the loop leaves one pet for each kind from 0 to FullCount -
  // 1, instead of adding to pets already loaded.
  PetManager::Pets.clear();
  for (int kind = 0; kind < PetCV::FullCount; ++kind) PetManager::Create(kind, true);

  StaticSetting::IsBGM = true;
  StaticSetting::IsSOUND = true;
  engine::Prefs::SetInt("BGM", 1);
  engine::Prefs::SetInt("SOUND", 1);
  engine::SceneManager::LoadScene(HouseScene);
}

void QuestTest::Update() {
  // Presses multiply: two of Z give four times the speed, and one X then brings it back to double.
  if (engine::Input::GetKeyDown(engine::KeyCode::Z)) engine::Time::SetTimeScale(engine::Time::timeScale() * 2);
  if (engine::Input::GetKeyDown(engine::KeyCode::X)) engine::Time::SetTimeScale(engine::Time::timeScale() / 2);
}
#endif
