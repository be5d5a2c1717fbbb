// tycoon_content_check: checks the shipped tycoon stage files and balance tables as the game reads them.
//   tycoon_content_check                 every rule; a line per finding and per section, then the count
//   tycoon_content_check --describe 12-2 one stage as a session and the stage bot read it
// Exits 1 when anything is found (or the stage to describe does not read), 2 on a usage error.
#include <cstdio>
#include <string>

#include "tools/tycoon/TycoonContentCheck.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--describe") {
    if (argc != 3) {
      std::fprintf(stderr, "usage: tycoon_content_check [--describe STAGE-SUB]\n");
      return 2;
    }
    const std::string text = TycoonContentCheck::Describe(argv[2]);
    if (text.empty()) {
      std::fprintf(stderr, "tycoon_content_check: stage %s does not read\n", argv[2]);
      return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  if (argc > 1) {
    std::fprintf(stderr, "usage: tycoon_content_check [--describe STAGE-SUB]\n");
    return 2;
  }
  TycoonContentCheck check;
  check.Run();
  for (const auto& finding : check.Findings())
    std::printf("%s: %s: %s\n", finding.file.c_str(), finding.rule.c_str(), finding.detail.c_str());
  for (const std::string& line : check.SectionLines()) std::printf("%s\n", line.c_str());
  std::printf("%s\n", check.Summary().c_str());
  return check.Findings().empty() ? 0 : 1;
}
