#pragma once
// One order bubble of a customer: it shows one order entry, and plays its done effect when that
// entry is delivered. Each chapter derives the drawing from the entry's item text; the base keeps the
// last text it was given and whether it is open.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class SkeletonAnimation;
}

class ReceiverQuestionUI : public engine::Component {
 public:
  engine::SkeletonAnimation* Sk_Done = nullptr;

  virtual void InitCallback() {}
  virtual void SetOffCallback() {}
  virtual void RefreshVal(const std::string& question) { (void)question; }

  void Initialize();
  void Refresh(const std::string& question);
  void SetOff();
  // The bubble's entry was delivered: its drawing goes and the done effect plays once; callback
  // runs when "effect" ends.
  void Done(std::function<void()> callback);

  // Readers: the entry last shown, and whether the bubble shows it now.
  const std::string& question() const { return question_; }
  bool IsOpen() const { return open_; }
  bool IsDoing() const { return doing_; }

 private:
  std::string question_;
  bool open_ = false;
  bool doing_ = false;
};
