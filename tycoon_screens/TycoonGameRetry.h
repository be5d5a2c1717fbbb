#pragma once
// The continue offer. This first version keeps what it was opened with and answers its callback
// once when it closes: "Retry" continues, "Exit" does not; the price and its payment arrive with the
// progression screens.
#include <functional>

#include "shell/PopupManager.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameMode.h"
#include "tycoon/TycoonRetryType.h"

class TycoonGameRetry : public PopupManager {
 public:
  bool hardLevel = false;
  TycoonRetryType retryType = TycoonRetryType::NotRetry;
  TycoonGameMode mode = TycoonGameMode::ScoreMode;
  TycoonGameFailType failType = TycoonGameFailType::Normal;
  int remainCount = 0;
  std::function<void(bool)> callback;

  void Initialize(bool hardLevel, TycoonRetryType type, TycoonGameMode mode, TycoonGameFailType failType,
                  int remainCount, std::function<void(bool)> callback);
  void Exit() { Answer(false); }
  void Retry() { Answer(true); }
  // Answers the callback once and closes.
  void Answer(bool yes);
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
