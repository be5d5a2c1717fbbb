#pragma once
// One chat line: who it is from, the sender's nickname (empty for operator and client lines), the
// text and the "hh:mm" time it is shown with.
#include <string>
#include <utility>

#include "backend/ChatTextTarget.h"

struct ChatText {
  ChatTextTarget target = ChatTextTarget::System;
  std::string name;
  std::string msg;
  std::string time;

  ChatText() = default;
  ChatText(ChatTextTarget target, std::string msg, std::string name, std::string time) {
    SetInfo(target, std::move(msg), std::move(name), std::move(time));
  }
  void SetInfo(ChatTextTarget target_, std::string msg_, std::string name_, std::string time_) {
    target = target_;
    msg = std::move(msg_);
    name = std::move(name_);
    time = std::move(time_);
  }
};
