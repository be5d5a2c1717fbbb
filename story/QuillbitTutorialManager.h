#pragma once
// The guided tutorial overlay: one for the whole process. A caller names a tutorial, hands over the
// big-button targets and the small-mask transforms of its steps, and gets its completion action once
// the tutorial is cleared (at once when it already was).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "story/QuillbitTutorialSceneInformation.h"
#include "story/QuillbitTutorialTargetInformation.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class QuillbitTutorialButton;
class QuillbitTutorialTalkbox;

class QuillbitTutorialManager : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tutorial/QuillbitTutorialManager";
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float FadeAlpha = 0.4f;
  // The polling waits of the step sequence.
  static constexpr float PollSeconds = 0.04f;

  // Null at once while none exists: the stations and the tycoon finger ask on every frame.
  static QuillbitTutorialManager* Instance();

  QuillbitTutorialManager() { ++liveCount_; }
  ~QuillbitTutorialManager() override { --liveCount_; }
  QuillbitTutorialManager(const QuillbitTutorialManager&) = delete;
  QuillbitTutorialManager& operator=(const QuillbitTutorialManager&) = delete;

  engine::GameObject* Go_Tutorial = nullptr;
  engine::GameObject* Go_WorldActionBtn = nullptr;
  engine::ui::PackedSprite* FadeBack = nullptr;
  QuillbitTutorialTalkbox* talkBox = nullptr;
  QuillbitTutorialButton* Btn_Big = nullptr;
  engine::GameObject* Go_SmallClippingMask = nullptr;

  bool IsFade = false;
  bool IsWaitForUserInput = false;
  bool DoingTutorial = false;
  int CurrentPlayedIndex = -1;

  void Awake() override;
  void Start() override;

  // Either list may be empty; each step that uses a target takes it from the front.
  void PlayTutorial(float zLayer, int tutorialIndex, std::vector<QuillbitTutorialTargetInformation> bigBtnInfoList = {},
                    std::vector<engine::Transform*> smallClippingTargetList = {},
                    std::function<void()> completeCallback = {}, bool connectedTuto = false);
  // Stops the overlay at once: hidden, nothing cleared, no completion action; the backdrop and the
  // camera's input block stay as they are.
  void ForceQuit();
  // Ends the wait of the current step (the big button and the action control).
  void ButtonAction();
  void SetCallback(const std::string& target, const std::string& method);
  void SetCallback(engine::Component* target, const std::string& method);
  static engine::Vec3 GetNumberToPosition(int tutorialIndex, int number);

  void FadeIn(std::function<void()> endCallback);
  void FadeOut(int tutorialIndex, std::function<void()> endCallback);
  void SetOffItems();

  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  engine::Routine Fade(bool in, std::function<void()> endCallback);
  engine::Routine Sequence(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation> bigBtnInfoList,
                           std::vector<engine::Ref<engine::GameObject>> smallClippingTargetList,
                           std::function<void()> completeCallback);
  engine::RoutineHandle fade_;
  engine::RoutineHandle sequence_;
  static inline int liveCount_ = 0;
};
