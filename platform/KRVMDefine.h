#pragma once
// How the cross-promotion wall and interstitials slide in.
struct KRVMDefine {
  enum class AnimationType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };
};
