// Currencies: forwarded to the profile record, which keeps their rules, events and saves.
#include "profile/UserManager.h"

// The count goes through unexamined here, zero and negative values included; any limit has to come
// from the profile record.
void UserManager::AddUpgradeCurrency(int count, bool isUpdateUI) {
  if (user) user->AddUpgradeCurrency(count, isUpdateUI);
}
void UserManager::UpdateUpgradeCurrency() {
  if (user) user->UpdateUpgradeCurrency();
}
// Without a profile the callback is not called at all, not even with false, so a caller must not
// wait on it unconditionally. The other spends here behave the same way.
void UserManager::UseUpgradeCurrency(int count, const UseCallback& use_success, bool isUpdateUI) {
  if (user) user->UseUpgradeCurrency(count, use_success, isUpdateUI);
}

void UserManager::AddCashCurrency(int count, bool isUpdateUI) {
  if (user) user->AddCashCurrency(count, isUpdateUI);
}
// Completes a silent add: AddInAppItem credits with isUpdateUI false, and the reveal's close calls
// this afterwards.
void UserManager::UpdateCashCurrency() {
  if (user) user->UpdateCashCurrency();
}

void UserManager::AddDecorationCurrency(int count, bool isUpdateUI) {
  if (user) user->AddDecorationCurrency(count, isUpdateUI);
}
// Called beside UpdateCashCurrency when a package reveal closes, for candy that was credited
// silently.
void UserManager::UpdateDecorationCurrency() {
  if (user) user->UpdateDecorationCurrency();
}

void UserManager::AddStoryCurrency(int count, bool isUpdateUI) {
  if (user) user->AddStoryCurrency(count, isUpdateUI);
}
void UserManager::UpdateStoryCurrency() {
  if (user) user->UpdateStoryCurrency();
}
void UserManager::UseStoryCurrency(int count, const UseCallback& use_success, bool isUpdateUI) {
  if (user) user->UseStoryCurrency(count, use_success, isUpdateUI);
}

void UserManager::AddRankCurrency(int count, bool isUpdateUI) {
  if (user) user->AddRankCurrency(count, isUpdateUI);
}
void UserManager::UpdateRankCurrency() {
  if (user) user->UpdateRankCurrency();
}
void UserManager::UseRankCurrency(int count, const UseCallback& use_success, bool isUpdateUI) {
  if (user) user->UseRankCurrency(count, use_success, isUpdateUI);
}

void UserManager::AddKeyCurrency(int count, bool isUpdateUI) {
  if (user) user->AddKeyCurrency(count, isUpdateUI);
}
void UserManager::UpdateKeyCurrency() {
  if (user) user->UpdateKeyCurrency();
}
// Unlike the spends above, this one takes no isUpdateUI, so a caller cannot choose a silent spend.
void UserManager::UseKeyCurrency(int useCount, const UseCallback& useSuccess) {
  if (user) user->UseKeyCurrency(useCount, useSuccess);
}

// overCharging is handed on as given; no cap is applied at this level.
void UserManager::AddGamePlayCurrency(int count, bool overCharging) {
  if (user) user->AddGamePlayCurrency(count, overCharging);
}
void UserManager::UseGamePlayCurrency(int useCount, const UseCallback& useSuccess) {
  if (user) user->UseGamePlayCurrency(useCount, useSuccess);
}
void UserManager::AddPetActionCurrency(int count, bool overCharging) {
  if (user) user->AddPetActionCurrency(count, overCharging);
}
void UserManager::UsePetActionCurrency(int useCount, const UseCallback& useSuccess) {
  if (user) user->UsePetActionCurrency(useCount, useSuccess);
}

// Both prices travel in one call with one callback. Two separate spends would not be equivalent,
// since UseCashCurrency opens a confirmation popup and the player could decline it after the other
// currency was already paid.
void UserManager::UseBothUpgradeCurrencyAndCashCurrency(int upgrade_currency_count, int cash_currency_count,
                                                        const UseCallback& use_sueecss) {
  if (user) user->UseBothUpgradeCurrencyAndCashCurrency(upgrade_currency_count, cash_currency_count, use_sueecss);
}

void UserManager::SetInfinityGamePlayCurrency(int second) {
  if (user) user->SetInfinityGamePlayCurrency(second);
}
