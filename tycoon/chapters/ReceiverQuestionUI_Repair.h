#pragma once
// The repair chapter's order bubble: a paint pot, a board in its basket or a rope.
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/chapters/RepairOrderPicture.h"

class ReceiverQuestionUI_Repair : public ReceiverQuestionUI, public RepairOrderPicture {
 public:
  void Awake() override { BuildPicture(transform()); }
  void InitCallback() override { InitPicture(); }
  void SetOffCallback() override { HidePicture(); }
  void RefreshVal(const std::string& question) override { DrawPicture(question); }
};
