#pragma once
// A short warning line of the tycoon games' tutorials: fades in, holds a second, fades out.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class QuillbitTutorialWarningMsg : public engine::Component {
 public:
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float HoldSeconds = 1.0f;

  engine::GameObject* Go_ActionBtn = nullptr;
  engine::TextMesh* MyText = nullptr;
  bool IsInit = false;
  bool IsAnimating = false;

  void Init();
  void Show(const std::string& txt);
  void DoTerminate();

 private:
  engine::Routine ShowRoutine();
  engine::Routine FadeOut();
  void SetTextAlpha(float alpha);
};
