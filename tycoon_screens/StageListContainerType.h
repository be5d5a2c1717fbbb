#pragma once
// The kinds of entry in the stage list. Open: reached, fewer than three medals; Close: ahead of the
// player's current stage; AllClear: three medals.
enum class StageListContainerType : int {
  Previous = 0,
  Next = 1,
  Tresurebox = 2,
  Commingsoon = 3,
  Open = 4,
  Close = 5,
  AllClear = 6,
};
