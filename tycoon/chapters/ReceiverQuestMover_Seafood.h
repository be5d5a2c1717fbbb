#pragma once
// The flying copy of the seafood chapter's order bubble; it draws as the bubble does.
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/chapters/SeafoodOrderView.h"

class ReceiverQuestMover_Seafood : public ReceiverQuestionMover, public SeafoodOrderView {
 public:
  void Awake() override { BindView(this); }
  void InitCallback() override { InitViewLooks(); }
  void SetOffCallback() override { HideGroups(); }
  void MoveCallback(const std::string& question) override { DrawOrder(question); }
};
