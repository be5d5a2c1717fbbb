#pragma once
// The loading scene: the bar in three timed stretches (to 30 %, 60 % and 100 %), the backend session
// waited for in steps of 0.2 s, every local save loaded, the long-lived timers and the currency bar
// started, the cross-promotion notice from the second run on, and the house scene activated half a
// second after its load reaches 90 %.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class ProgressBar;
}
}  // namespace engine
class LoadingTipText;

class LoadingManager : public engine::Component {
 public:
  static constexpr float ServerPollSeconds = 0.2f;
  static constexpr float ActivationDelaySeconds = 0.5f;

  engine::GameObject* Go_Logo = nullptr;
  engine::ui::ProgressBar* PgBar = nullptr;
  engine::TextMesh* Text_Percent = nullptr;
  LoadingTipText* TipText = nullptr;
  bool IsWaitCompleteToServer = false;

  // The start-up steps in the order they ran ("UserManager.Load", ...), for a look afterwards.
  std::vector<std::string> stepLog;

  void InitToServer();
  void InitCallback();

  void Start() override;

  // Scene 2: the backend manager and the long-lived managers (made only when missing), the camera,
  // the bar, the tip and the title logo.
  static void BuildScene();

 private:
  engine::Routine LoadingRoutine();
  engine::Routine Stretch(float length, float seconds);
  void SetProgress(float value);
  void StartBackend();
  void LoadLocalData();
  void StartServices();
  void Step(const char* name) { stepLog.emplace_back(name); }
  bool announcementDone_ = false;
};
