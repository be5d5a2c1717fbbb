#include "tycoon/TycoonGamePause.h"

void TycoonGamePause::OpenOutItemForBackButton(std::function<void()> endCallback) {
  outItemOpen = true;
  outItemEnd_ = std::move(endCallback);
}

void TycoonGamePause::CloseOutItem() {
  outItemOpen = false;
  if (auto end = std::move(outItemEnd_)) {
    outItemEnd_ = nullptr;
    end();
  }
}
