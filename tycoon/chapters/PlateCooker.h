#pragma once
// A cooker of a two-sided plate chapter: food of its side put on it cooks, is done, and burns when
// left past the chapter's over time (a Broken stage then fails). The chapter subclass gives the
// cooker's own look: a pan shown or hidden, or an animator told to stop and cook.
#include "tycoon/TycoonGameRawmaterialProcessor.h"

struct PlateChapterTable;
namespace engine {
class Animator;
}

class PlateCooker : public TycoonGameRawmaterialProcessor {
 public:
  bool IsFirstSide = true;
  // The cooking effect; its triggers are the food levels "0", "1", "2".
  engine::Animator* Anim_Effect = nullptr;

  const PlateChapterTable& chapter() const { return *chapter_; }
  int Side() const { return IsFirstSide ? 0 : 1; }
  // The food level on the cooker.
  int MaterialLevel() const { return level; }

 protected:
  explicit PlateCooker(const PlateChapterTable& table) : chapter_(&table) {}

  void InitializeListener() override;
  void Callback_ResetAndHideListener(bool hide) override;
  void ProcessStartListener() override;
  void ProcessDoneListener() override;
  void ProcessEndListener(bool fail) override;
  void SetOffListener() override;

  // The cooker's look.
  virtual void ShowCooker(bool on) = 0;
  virtual void CookerStop() {}
  virtual void CookerCooking() {}

 private:
  void ShowEffect(bool on);
  const PlateChapterTable* chapter_;
};
