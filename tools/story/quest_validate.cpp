// quest_validate: checks the shipped story as the game reads and plays it; one line per finding, then
// the count. Exits 1 when anything is found, 2 on a usage error.
#include <cstdio>

#include "engine/Engine.h"
#include "tools/story/QuestValidate.h"

int main(int argc, char**) {
  if (argc > 1) {
    std::fprintf(stderr, "usage: quest_validate\n");
    return 2;
  }
  engine::Engine engine;
  QuestValidate check;
  check.Run();
  for (const auto& finding : check.Findings())
    std::printf("%s: %s: %s\n", finding.where.c_str(), finding.rule.c_str(), finding.detail.c_str());
  std::printf("%s\n", check.Summary().c_str());
  return check.Findings().empty() ? 0 : 1;
}
