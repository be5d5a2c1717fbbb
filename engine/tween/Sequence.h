#pragma once
// Tweens played on one timeline: appended one after another, joined to run beside the previous one,
// or inserted at a time offset. The sequence owns its tweens: they step only through it, and it
// completes when the last of them ends. Kill, pause and play by target reach a sequence through any
// of its tweens' targets.
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence() : Tween(0) { SetEase(Ease::Linear); }

  // After everything already in the sequence.
  Sequence& Append(const TweenPtr& tween);
  // At the same time as the tween appended or inserted last.
  Sequence& Join(const TweenPtr& tween);
  // At `atSeconds` from the sequence's start.
  Sequence& Insert(float atSeconds, const TweenPtr& tween);
  // A pause at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  // A call at `atSeconds` on the timeline.
  Sequence& InsertCallback(float atSeconds, Callback callback);

  bool HasTarget(const void* key) const override;
  bool TargetAlive() const override;
  std::size_t size() const { return items_.size(); }

 protected:
  void Apply(float, bool) override {}
  void Seek(float local) override;
  void OnKilled() override;

 private:
  struct Item {
    float at;
    TweenPtr tween;
  };
  std::vector<Item> items_;
  float lastStart_ = 0;
};

}  // namespace engine
