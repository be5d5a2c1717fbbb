#pragma once
// One line of a rank board. Ranks are 64-bit: a board may hold more players than an int counts.
#include <cstdint>
#include <string>
#include <utility>

class RankInformation {
 public:
  std::int64_t rank = 0;
  int score = 0;
  std::string name;

  RankInformation(std::int64_t rank_, int score_, std::string name_)
      : rank(rank_), score(score_), name(std::move(name_)) {}
};
