#pragma once
// A dessert order bubble: a waffle or pancake plate, ice cream or coffee, drawn with sprite switchers.
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/chapters/DessertOrderView.h"

class ReceiverQuestionUI_Dessert : public DessertOrderView<ReceiverQuestionUI> {
 public:
  void RefreshVal(const std::string& question) override { this->pictures.Refresh(question); }
};
