#pragma once
// The tycoon pause panel. This first version offers the back key's leave-game question: it keeps the
// callback and runs it when the question closes; the panel itself arrives with the tycoon chapters.
#include <functional>

#include "engine/Component.h"

class TycoonGamePause : public engine::Component {
 public:
  // Asks whether to leave the game; endCallback runs when the question closes.
  void OpenOutItemForBackButton(std::function<void()> endCallback);
  // The question closes (either answer).
  void CloseOutItem();
  bool outItemOpen = false;

 private:
  std::function<void()> outItemEnd_;
};
