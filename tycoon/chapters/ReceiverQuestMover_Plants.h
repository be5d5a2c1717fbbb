#pragma once
// The flying copy of the flower pot chapter's order bubble; it draws as the bubble does.
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/chapters/PlantsOrderView.h"

class ReceiverQuestMover_Plants : public ReceiverQuestionMover, public PlantsOrderView {
 public:
  void Awake() override { BindView(this); }
  void InitCallback() override { InitViewLooks(); }
  void SetOffCallback() override { HideGroups(); }
  void MoveCallback(const std::string& question) override { DrawOrder(question); }
};
