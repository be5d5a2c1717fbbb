/*
 * Fills the static state of the user, pet and dictionary managers with fixed values derived from
 * loop counters, so each run measures similar data. The user is loaded first and edited in place,
 * the pets go through their own loader as JSON text, and the dictionary list is rebuilt directly.
 * It makes no save call itself; the caller does that afterwards.
 */
#pragma once
// The late-game player that the save benchmarks write: the local save and its cloud copy.
#include <string>

#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "story/DictionaryManager.h"
#include "tycoon/TycoonCV.h"

namespace bench {

// Every stage played with three medals, every station upgraded, 100 furniture skins, a full
// mission state, 40 pets with accessories and a full dictionary.
inline void MakeLateGameProfile() {
  UserManager::Load();
  User& user = *UserManager::user;
  // Only this list is emptied; the other user lists below are appended to whatever Load left in
  // them.
  user.PlayedStageInfo.clear();
  for (int i = 0; i < TycoonCV::GetStageFullCount(); ++i) user.PlayedStageInfo.emplace_back(i, 3);
  // One more entry, just past the last full stage, with 0 in place of 3.
  user.PlayedStageInfo.emplace_back(TycoonCV::GetStageFullCount(), 0);
  user.sectionLevel = 11;
  for (int i = 0; i < 50; ++i) user.ClearedTutorialList.push_back(i);
  // Quest ids run on without overlap: 0-159 cleared, 160-161 doing, 162-164 next, 165
  // auto-started.
  for (int i = 0; i < 160; ++i) user.ClearedQuestList.push_back(i);
  user.DoingQuestIndexes = {160, 161};
  user.NextQuestIndexes = {162, 163, 164};
  user.autoStartQuest = AutoStartedQuest(165, engine::DateTime(2026, 3, 1, 12, 0, 0), 7200);
  for (int t = 0; t < TycoonCV::TycoonObjectTypeCount; ++t)
    user.TycoonUpgradeInfo.emplace_back(static_cast<TycoonGameType>(t % 6), static_cast<TycoonObjectType>(t), 9);
  for (int i = 0; i < 12; ++i) user.ReceivedSectionRewardIndexes.push_back(i);
  // Type and index pairs never repeat: i = 0 gives (1, 1), i = 36 gives (1, 2) and i = 99 gives
  // (28, 3).
  for (int i = 0; i < 100; ++i)
    user.FurnitureSkins.emplace_back(static_cast<FurnitureSkinItemType>(1 + i % 36), i / 36 + 1, i % 3 == 0);
  user.upgradeCurrency = 1234567;
  user.cashCurrency = 54321;
  user.decorationCurrency = 9876;
  user.storyCurrency = 321;
  auto& mission = user.volatilityMission;
  for (int k = 0; k < 6; ++k) mission.DailyMissions.push_back({static_cast<DailyMissionType>(k), 3, true, true});
  for (int k = 0; k < 8; ++k) mission.WeeklyMissions.push_back({static_cast<WeeklyMissionType>(k), 30, true, true});
  mission.DailyMissionCompleteAccumulateCount = 40;
  mission.ReceivedDCCRewardList = {4, 10, 20, 40};

  engine::Json pets = engine::Json::array();
  for (int i = 0; i < 40; ++i) {
    engine::Json skins = engine::Json::array();
    for (int s = 0; s < 3; ++s) skins.push_back({{"t", s}, {"i", i % 7}, {"e", 1}});
    // The index wraps at 39, so the first and last pets share index 0 while their codes, PET100
    // and PET139, differ.
    pets.push_back({{"code", "PET" + std::to_string(100 + i)}, {"index", i % 39}, {"name", "Pet" + std::to_string(i)},
                    {"nameLang", 1}, {"act1", 1}, {"act2", 0}, {"act3", 1}, {"act4", 0}, {"confirm", 1},
                    {"actTime", "20260302080000"}, {"actType", 1}, {"skin", skins}});
  }
  PetManager::Load(engine::Json{{"list", pets}}.dump());
  // The list is static, so without this a second call would add the 60 entries again.
  DictionaryManager::dictionaryList.clear();
  for (int i = 0; i < 60; ++i) DictionaryManager::dictionaryList.push_back({static_cast<DictionaryType>(i % 2), i, true});
}

}  // namespace bench
