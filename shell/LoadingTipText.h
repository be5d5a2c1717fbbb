#pragma once
// The tip line under the loading bar: one of the thirteen "MainTip_{n}" texts, faded in and out in
// turn; the stored "MainTipIndex" carries the cycle from one pass of the loading scene to the next.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class TextMesh;
}

class LoadingTipText : public engine::Component {
 public:
  static constexpr int TipCount = 13;

  engine::TextMesh* Text_Tip = nullptr;

  // Shows a tip and starts the cycle.
  void Initialize();
  // Shows the next tip and advances the stored index.
  void SetTipText();

  void Start() override;

 private:
  engine::Routine TipCycle();
};
