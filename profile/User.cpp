/*
 * Changes one player's balances, furniture skins and quest lists by fixed rules. The Add and Use
 * methods mostly pass through AddTo and SpendFrom, which change the balance, raise its event when
 * asked and save; the Update methods just raise the event. The constructor sets starting values
 * directly, without event or save. CheckStoryIntegrity repairs story currency and quest lists from
 * the played stages and the quest table.
 */
#include "profile/User.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_set>

#include "backend/BackendManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/QuestDataLoader.h"

namespace {

// Counts are used as they come; a sum beyond the int range stops at its end instead of wrapping.
int Sum(int value, long long delta) {
  // Added as long long so the sum cannot wrap before the clamp: 2147483600 plus 100 gives
  // 2147483647.
  const long long sum = static_cast<long long>(value) + delta;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Field first, then the event, then the save.
void AddTo(int& field, engine::Event<int>& changed, int count, bool isUpdateUI) {
  // With isUpdateUI false the field is changed and a save requested, but listeners hear nothing of
  // it until the matching event is next raised.
  field = Sum(field, count);
  if (isUpdateUI) changed.Invoke(field);
  UserManager::Save(false);
}

// Field, event, save, callback; nothing changes when the balance does not cover the count.
void SpendFrom(int& field, engine::Event<int>* changed, int useCount, const User::UseCallback& use_success, bool save) {
  // A balance equal to the count is enough. On refusal the callback still runs, with false, but
  // there is no event and no save.
  if (field < useCount) {
    if (use_success) use_success(false);
    return;
  }
  field = Sum(field, -static_cast<long long>(useCount));
  if (changed) changed->Invoke(field);
  if (save) UserManager::Save(false);
  if (use_success) use_success(true);
}

// Keeps the first occurrence of each value, in order.
void RemoveRepeats(std::vector<int>& values) {
  std::unordered_set<int> seen;
  values.erase(std::remove_if(values.begin(), values.end(), [&](int v) { return !seen.insert(v).second; }), values.end());
}

// Reads the third column of the quest row as its cost. A missing row, a short row or text that is
// no number counts as 0, since from_chars leaves cost untouched on failure.
int StarCost(int questIndex) {
  const auto row = QuestDataLoader::LoadData(questIndex);
  if (!row || row->size() < 3) return 0;
  int cost = 0;
  const std::string& text = (*row)[2];
  std::from_chars(text.data(), text.data() + text.size(), cost);
  return cost;
}

}  // namespace

User::User() {
  const engine::DateTime now = BackendManager::DateTimeNow();
  // CheckStoryIntegrity subtracts this first entry again, so a new profile counts as stage 0.
  PlayedStageInfo.emplace_back(0, 0);
  upgradeCurrency = 100;
  gamePlayCurrency = UserCV::EnergyBaseValue;
  petActionCurrency = UserCV::PetActionCurrencyBaseValue;
  gamePlayCurrencyLastChargingTime = now;
  petActionCurrencyLastChargingTime = now;
  dailyRewardLastReceiveTime = now.AddDays(-1);
  treatDispenserLastChargingTime = now;
  AdvertiseResetTime = now.Date();
  InfinityGPCurrencyStartDate = now.Date().AddYears(-1);
  rouletteLastPlayedTime = now.AddDays(-1);
  SetCheckAdvertiseListSystem(false);
}

void User::AddUpgradeCurrency(int count, bool isUpdateUI) { AddTo(upgradeCurrency, OnUpdateUpgradeCurrency, count, isUpdateUI); }
void User::UpdateUpgradeCurrency() { OnUpdateUpgradeCurrency.Invoke(upgradeCurrency); }
void User::UseUpgradeCurrency(int useCount, const UseCallback& use_success, bool isUpdateUI) {
  SpendFrom(upgradeCurrency, isUpdateUI ? &OnUpdateUpgradeCurrency : nullptr, useCount, use_success, true);
}

void User::AddCashCurrency(int count, bool isUpdateUI) { AddTo(cashCurrency, OnUpdateCashCurrency, count, isUpdateUI); }
void User::UpdateCashCurrency() { OnUpdateCashCurrency.Invoke(cashCurrency); }
void User::UseCashCurrency(int useCount, const UseCallback& use_success, bool isUpdateUI) {
  SpendFrom(cashCurrency, isUpdateUI ? &OnUpdateCashCurrency : nullptr, useCount, use_success, true);
}

void User::AddDecorationCurrency(int count, bool isUpdateUI) {
  AddTo(decorationCurrency, OnUpdateDecorationCurrency, count, isUpdateUI);
}
void User::UpdateDecorationCurrency() { OnUpdateDecorationCurrency.Invoke(decorationCurrency); }
// Here the caller decides about the save; with false the new balance waits for a later one.
void User::UseDecorationCurrency(int useCount, const UseCallback& use_success, bool save, bool isUpdateUI) {
  SpendFrom(decorationCurrency, isUpdateUI ? &OnUpdateDecorationCurrency : nullptr, useCount, use_success, save);
}

void User::AddStoryCurrency(int count, bool isUpdateUI) { AddTo(storyCurrency, OnUpdateStoryCurrency, count, isUpdateUI); }
void User::UpdateStoryCurrency() { OnUpdateStoryCurrency.Invoke(storyCurrency); }
void User::UseStoryCurrency(int useCount, const UseCallback& use_success, bool isUpdateUI) {
  SpendFrom(storyCurrency, isUpdateUI ? &OnUpdateStoryCurrency : nullptr, useCount, use_success, true);
}

void User::AddRankCurrency(int count, bool isUpdateUI) { AddTo(rankCurrency, OnUpdateRankCurrency, count, isUpdateUI); }
void User::UpdateRankCurrency() { OnUpdateRankCurrency.Invoke(rankCurrency); }
void User::UseRankCurrency(int useCount, const UseCallback& use_success, bool isUpdateUI) {
  SpendFrom(rankCurrency, isUpdateUI ? &OnUpdateRankCurrency : nullptr, useCount, use_success, true);
}

void User::AddKeyCurrency(int count, bool isUpdateUI) { AddTo(keyCurrency, OnUpdateKeyCurrency, count, isUpdateUI); }
void User::UpdateKeyCurrency() { OnUpdateKeyCurrency.Invoke(keyCurrency); }
void User::UseKeyCurrency(int useCount, const UseCallback& use_success) {
  // No event is passed, so spending keys tells no listener; UpdateKeyCurrency can do that.
  SpendFrom(keyCurrency, nullptr, useCount, use_success, true);
}

void User::UseBothUpgradeCurrencyAndCashCurrency(int upgrade_currency_count, int cash_currency_count,
                                                 const UseCallback& use_success) {
  // Both balances are checked before either is touched, so a refusal never leaves half the price
  // paid. Two SpendFrom calls would not give that, and would save and call back twice.
  if (upgradeCurrency < upgrade_currency_count || cashCurrency < cash_currency_count) {
    if (use_success) use_success(false);
    return;
  }
  upgradeCurrency = Sum(upgradeCurrency, -static_cast<long long>(upgrade_currency_count));
  cashCurrency = Sum(cashCurrency, -static_cast<long long>(cash_currency_count));
  OnUpdateUpgradeCurrency.Invoke(upgradeCurrency);
  OnUpdateCashCurrency.Invoke(cashCurrency);
  UserManager::Save(false);
  if (use_success) use_success(true);
}

void User::AddFurnitureSkin(FurnitureSkinItemType type, int index) {
  const bool owned = std::any_of(FurnitureSkins.begin(), FurnitureSkins.end(),
                                 [&](const FurnitureSkin& skin) { return skin.type == type && skin.index == index; });
  if (owned) return;
  FurnitureSkins.emplace_back(type, index);
  UserManager::Save(false);
}

void User::EquipFurnitureSkin(FurnitureSkinItemType type, int index, bool saveData) {
  // Of this type only the skin with this index ends up equipped; if it is not owned, the whole
  // type ends up unequipped. Other types keep their state.
  for (auto& skin : FurnitureSkins)
    if (skin.type == type) skin.equip = skin.index == index;
  if (saveData) UserManager::Save(false);
}

void User::CheckDoingQuestIntegrity() { RemoveRepeats(DoingQuestIndexes); }

// Returns the live list, so changes by the caller reach the profile. Removing repeats does not
// save by itself.
std::vector<int>& User::GetNextQuestIndexes() {
  RemoveRepeats(NextQuestIndexes);
  return NextQuestIndexes;
}

void User::CheckStoryIntegrity() {
  const int stage = static_cast<int>(PlayedStageInfo.size()) - 1;
  RemoveRepeats(ClearedQuestList);
  // Quests are cleared in table order, so the first n rows are the cleared ones.
  long long spent = 0;
  for (int i = 0; i < static_cast<int>(ClearedQuestList.size()); ++i) spent += StarCost(i);
  bool added = false;
  // Each stage past the first entry counts for one story currency, either held or spent. With 11
  // entries, 3 held and 5 spent, 10 - 3 - 5 leaves 2 to add. A surplus gives a negative number and
  // is left as it is.
  const long long missing = static_cast<long long>(stage) - storyCurrency - spent;
  if (missing > 0) {
    AddStoryCurrency(static_cast<int>(std::min<long long>(missing, std::numeric_limits<int>::max())), true);
    // Emptied so that the step below can choose the following quests anew; a filled list would
    // keep it from running.
    NextQuestIndexes.clear();
    JustBeforeClearQuestIndex = -1;
    added = true;
  }
  if (NextQuestIndexes.empty() && DoingQuestIndexes.empty() && !autoStartQuest && !ClearedQuestList.empty()) {
    const int highest = *std::max_element(ClearedQuestList.begin(), ClearedQuestList.end());
    for (int next : QuestDataLoader::NextQuestList(highest)) DoingQuestIndexes.push_back(next);
    UserManager::Save(false);
  } else if (added) {
    // AddStoryCurrency saved before the two quest fields were reset, so they need another save.
    UserManager::Save(false);
  }
}
