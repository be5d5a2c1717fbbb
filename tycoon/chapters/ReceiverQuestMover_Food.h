#pragma once
// The flying copy of a cooking order bubble, drawn as the bubble is.
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/chapters/FoodOrderView.h"

class ReceiverQuestMover_Food : public FoodOrderView<ReceiverQuestionMover> {
 public:
  void MoveCallback(const std::string& question) override { this->pictures.Refresh(question); }
};
