#pragma once
// What a reward carries; the amount's meaning depends on the kind (seconds for the buff, the pet
// kind for a pet, a count for everything else).
enum class RewardType : int {
  Currency_Cash = 0,
  Currency_Upgrade = 1,
  Currency_GamePlay = 2,
  Item_NotBreak = 3,
  Item_DoubleUpgradeCurrency = 4,
  Item_ImmediatelyCreate = 5,
  Item_AddCustomer = 6,
  Item_AddTime = 7,
  Item_CureAll = 8,
  Item_CureOne = 9,
  Buff_InfinityGamePlayCurrency = 10,
  pet = 11,
  StoryCurrency = 12,
  Currency_Decoration = 13,
  Currency_RankCash = 14,
  Currency_PetAction = 15,
};
