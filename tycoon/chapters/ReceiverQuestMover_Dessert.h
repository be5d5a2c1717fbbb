#pragma once
// The flying copy of a dessert order bubble, drawn as the bubble is.
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/chapters/DessertOrderView.h"

class ReceiverQuestMover_Dessert : public DessertOrderView<ReceiverQuestionMover> {
 public:
  void MoveCallback(const std::string& question) override { this->pictures.Refresh(question); }
};
