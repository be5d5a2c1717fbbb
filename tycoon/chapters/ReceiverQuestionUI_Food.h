#pragma once
// A cooking order bubble: a meat or potato plate, water or a cookie, drawn with packed sprites.
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/chapters/FoodOrderView.h"

class ReceiverQuestionUI_Food : public FoodOrderView<ReceiverQuestionUI> {
 public:
  void RefreshVal(const std::string& question) override { this->pictures.Refresh(question); }
};
