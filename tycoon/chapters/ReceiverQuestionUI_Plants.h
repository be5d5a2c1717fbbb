#pragma once
// The flower pot chapter's order bubble: a plate with its layers, or one simple item.
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/chapters/PlantsOrderView.h"

class ReceiverQuestionUI_Plants : public ReceiverQuestionUI, public PlantsOrderView {
 public:
  void Awake() override { BindView(this); }
  void InitCallback() override { InitViewLooks(); }
  void SetOffCallback() override { HideGroups(); }
  void RefreshVal(const std::string& question) override { DrawOrder(question); }
};
