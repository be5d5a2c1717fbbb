#pragma once
// The flying copy of a repair order bubble, drawn as the bubble is.
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/chapters/RepairOrderPicture.h"

class ReceiverQuestMover_Repair : public ReceiverQuestionMover, public RepairOrderPicture {
 public:
  void Awake() override { BuildPicture(transform()); }
  void InitCallback() override { InitPicture(); }
  void SetOffCallback() override { HidePicture(); }
  void MoveCallback(const std::string& question) override { DrawPicture(question); }
};
