#pragma once
// The chapter tutorials of a stage, the base of each chapter's tutorial script. It decides whether a
// tutorial still has to play, waits its start delay behind the warning strip, collects the touch
// targets and highlights from the chapter subclass and hands them to the tutorial overlay. While a
// tutorial is accepted and not completed IsTutorial holds, and the stations ignore taps.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "story/QuillbitTutorialTargetInformation.h"

class QuillbitTutorialWarningMsg;
namespace engine {
class Transform;
}

class TycoonGameTutorialManager : public engine::Component {
 public:
  // The overlay's layer and the shared burnt-item tutorial.
  static constexpr float OverlayZ = -900;
  static constexpr int BrokenTutorialIndex = 7;

  struct Request {
    int tutorialIndex = 0;
    float delay = 0;
    bool operator==(const Request&) const = default;
  };

  // The cached manager, or the first of this class or a subclass in the scene.
  static TycoonGameTutorialManager* Instance();

  bool IsTutorial = false;
  bool IsDelay = false;
  QuillbitTutorialWarningMsg* warningMsg = nullptr;
  // What the session asked for, in order.
  std::vector<Request> requests;
  // The scene objects a chapter script names, by name: paths below the scene's root.
  std::map<std::string, std::string, std::less<>> sceneObjects;

  void PlayTutorial(int tutorialIndex, float delay);
  void PlayBrokenTutorial(int tutoIndex, engine::Transform* dropTarget);
  // The warning strip's "wait" line, during the start delay only.
  void ShowBlockMsg();

  const engine::HandlerTable& Handlers() const override;

 protected:
  // The named scene object's transform (inactive ones too); null with one log line when the scene
  // has no such object.
  engine::Transform* SceneTransform(std::string_view name);
  // The chapter's targets and highlights for the index, in the order the overlay's steps take them.
  virtual void SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                               std::vector<engine::Transform*>& smallList) {
    (void)tutorialIndex;
    (void)bigList;
    (void)smallList;
  }

 private:
  engine::Routine Run(int tutorialIndex, float delay, std::vector<QuillbitTutorialTargetInformation> bigList,
                      std::vector<engine::Transform*> smallList);
};
