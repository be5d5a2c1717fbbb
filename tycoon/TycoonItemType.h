#pragma once
// The seven tycoon boosters.
enum class TycoonItemType : int {
  NotBreak = 0,
  DoubleUpgradeCurrency = 1,
  ImmediatelyCreate = 2,
  AddCustomer = 3,
  AddTime = 4,
  CureAll = 5,
  CureOne = 6,
};
