/*
 * Turns a compact text table into the steps of each tutorial. GetSceneInformation picks the row
 * for an index, cuts it at the semicolons and numbers the pieces from 0; ParseStep reads each
 * piece as tokens that fill in one step record, and StationWait supplies the waits that depend on
 * a tycoon station. Nothing is cached: each call parses its row again and asks TycoonCV for the
 * station times it needs. A tutorial's index is its position in the table, so moving or dropping a
 * row renumbers those after it.
 */
#include "story/QuillbitTutorialCV.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "tycoon/TycoonCV.h"

namespace {

// Steps split by ";": Tn talk box at point n, B big button, BT big button to touch, D double touch,
// M small mask, Wx forced wait of x seconds; W(water), W(drink) and W(garnish) wait on a tycoon
// station; "-" a step with none of them.
constexpr std::array<std::string_view, QuillbitTutorialCV::TutorialCount> kTable = {
    "T3 B",                                                   // 0
    "T1 BT",                                                  // 1
    "BT; BT M",                                               // 2
    "T1 BT; BT; BT",                                          // 3
    "BT",                                                     // 4
    "T3 B",                                                   // 5
    "T1 B; BT D",                                             // 6
    "T1 B",                                                   // 7
    "BT M; T3 M; BT M; BT M; T3 M",                           // 8
    "T3 B",                                                   // 9
    "BT; BT M",                                               // 10
    "T3; T1 BT",                                              // 11
    "T1 BT",                                                  // 12
    "T2 BT M",                                                // 13
    "",                                                       // 14
    "T1 B; T1 B",                                             // 15
    "T1 BT; T1 BT",                                           // 16
    "T1 BT",                                                  // 17
    "T1 BT",                                                  // 18
    "T5 B",                                                   // 19
    "BT; BT; BT M",                                           // 20
    "B",                                                      // 21
    "B",                                                      // 22
    "B",                                                      // 23
    "B",                                                      // 24
    "T3 B",                                                   // 25
    "T3 M",                                                   // 26
    "T3 M",                                                   // 27
    "T3 M",                                                   // 28
    "T1 BT",                                                  // 29
    "T3 M; T3 M",                                             // 30
    "",                                                       // 31
    "T3; T3 BT",                                              // 32
    "B",                                                      // 33
    "B",                                                      // 34
    "T4 BT; BT",                                              // 35
    "B",                                                      // 36
    "T1 BT",                                                  // 37
    "T3 B",                                                   // 38
    "T3 B",                                                   // 39
    "T1 BT",                                                  // 40
    "B",                                                      // 41
    "B",                                                      // 42
    "B",                                                      // 43
    "B",                                                      // 44
    "BT; T3; T4 B; T2 B; T3",                                 // 45
    "T3 B; T2 BT; T4 B; T2 BT; T2 B; BT; BT W1; T1; T3 BT",  // 46
    "T3 BT",                                                  // 47
    "T5; T5 B",                                               // 48
    "",                                                       // 49
    "T1 B",                                                   // 50
    "BT; B W2; BT; B W2",                                     // 51
    "T5 B; BT; BT; BT",                                       // 52
    "B",                                                      // 53
    "BT; B W(water); BT",                                     // 54
    "BT; B; B",                                               // 55
    "BT; BT M",                                               // 56
    "BT",                                                     // 57
    "BT; BT M",                                               // 58
    "B",                                                      // 59
    "BT; B W2; BT; B W2",                                     // 60
    "B; B",                                                   // 61
    "B; B",                                                   // 62
    "B",                                                      // 63
    "B; B",                                                   // 64
    "B",                                                      // 65
    "B; B",                                                   // 66
    "BT; B W(drink); BT",                                     // 67
    "BT; BT; BT",                                             // 68
    "BT; BT; BT M",                                           // 69
    "BT",                                                     // 70
    "BT; BT; B W(garnish); BT; BT",                           // 71
    "B",                                                      // 72
    "B",                                                      // 73
    "B",                                                      // 74
};

// A creator's item appears a moment after its creation time; the step waits for it.
constexpr float kCreatedItemMargin = 0.4f;

// The two creators get the margin, so a creation time of 3 seconds gives a wait of 3.4, while the
// garnish time is returned as it comes. A name not listed here gives 0, so a misspelt station in
// the table means no forced wait and raises no error.
float StationWait(std::string_view name) {
  if (name == "water") return TycoonCV::ObjectCreateTime(TycoonObjectType::PLANT_water_creator, -1) + kCreatedItemMargin;
  if (name == "drink") return TycoonCV::ObjectCreateTime(TycoonObjectType::SEAFOOD_drinkCreator, -1) + kCreatedItemMargin;
  if (name == "garnish") return TycoonCV::GardenPartyGameChickenGarnish1CreatedTime();
  return 0;
}

// Tokens may stand in any order; each sets its own fields over the defaults, and one that matches
// no case is ignored. "T1 BT" gives TalkboxPosition 1 with both big button flags set, and "BT D"
// sets the same two flags plus IsDoubleTouch.
QuillbitTutorialSceneInformation ParseStep(std::string_view step) {
  QuillbitTutorialSceneInformation info;
  while (!step.empty()) {
    // At the last token find returns npos: substr then takes all that is left, and step is emptied
    // below so that the loop ends.
    const std::size_t space = step.find(' ');
    const std::string_view token = step.substr(0, space);
    step = space == std::string_view::npos ? std::string_view{} : step.substr(space + 1);
    // Empty tokens come from leading or doubled spaces. Skipping them also means the token[0]
    // tests below have a character to read.
    if (token.empty() || token == "-") continue;
    if (token == "B") {
      info.IsUseBigButton = true;
    } else if (token == "BT") {
      // A trigger includes the button itself, so BT is enough and B need not stand beside it.
      info.IsUseBigButton = info.IsUseBigButtonTrigger = true;
    } else if (token == "D") {
      info.IsDoubleTouch = true;
    } else if (token == "M") {
      info.IsUseSmallClippingMask = true;
    } else if (token[0] == 'T') {
      // Exactly one digit is read, so a T token must carry one and points stay within 0 to 9: for
      // T3, '3' - '0' is 3.
      info.TalkboxPosition = token[1] - '0';
    } else if (token[0] == 'W') {
      // W(water) has 8 characters, so the name starts at 2 and is 8 - 3 = 5 long, which drops the
      // brackets and the W. A plain W2 gives 2 seconds; its digits are copied into a string
      // because atof needs a terminating zero, which a string_view does not promise.
      info.ForceWaitTime = token[1] == '(' ? StationWait(token.substr(2, token.size() - 3))
                                           : static_cast<float>(std::atof(std::string(token.substr(1)).c_str()));
    }
  }
  return info;
}

}  // namespace

std::map<int, QuillbitTutorialSceneInformation> QuillbitTutorialCV::GetSceneInformation(int tutorialIndex) {
  std::map<int, QuillbitTutorialSceneInformation> steps;
  // An index out of range gives the same empty map as a row without text, such as 14, so a caller
  // cannot tell the two apart.
  if (tutorialIndex < 0 || tutorialIndex >= TutorialCount) return steps;
  std::string_view row = kTable[static_cast<std::size_t>(tutorialIndex)];
  int number = 0;
  // Row 2, "BT; BT M", is cut at position 2: "BT" becomes step 0, the space after the semicolon is
  // dropped, and "BT M" becomes step 1. Keys therefore run from 0 without gaps. An empty row never
  // enters the loop and has no steps, whereas a row holding just "-" would have one step with
  // default values.
  while (!row.empty()) {
    const std::size_t semicolon = row.find(';');
    steps.emplace(number++, ParseStep(row.substr(0, semicolon)));
    row = semicolon == std::string_view::npos ? std::string_view{} : row.substr(semicolon + 1);
    while (!row.empty() && row.front() == ' ') row.remove_prefix(1);
  }
  return steps;
}
