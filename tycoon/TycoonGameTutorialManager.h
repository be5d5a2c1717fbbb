#pragma once
// The chapter tutorials of a stage. This first version keeps the tutorial it was asked to play and
// never runs one; the tutorial scripts arrive with the chapters.
#include <vector>

#include "engine/Component.h"

class TycoonGameTutorialManager : public engine::Component {
 public:
  struct Request {
    int tutorialIndex = 0;
    float delay = 0;
    bool operator==(const Request&) const = default;
  };

  static TycoonGameTutorialManager* Instance();

  bool IsTutorial = false;
  std::vector<Request> requests;

  void PlayTutorial(int tutorialIndex, float delay) { requests.push_back({tutorialIndex, delay}); }
};
