#pragma once
// The continue offer. This first version keeps what it was opened with and answers its callback
// when it closes ("Exit": no continue); its offer arrives with the progression screens.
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
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
