#pragma once
// The seafood chapter's order bubble: a plate with its layers, or one simple item.
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/chapters/SeafoodOrderView.h"

class ReceiverQuestionUI_Seafood : public ReceiverQuestionUI, public SeafoodOrderView {
 public:
  // The bubble keeps the scene's colour animator; it is not driven here.
  engine::Animator*& Color = color;
  void Awake() override { BindView(this); }
  void InitCallback() override { InitViewLooks(); }
  void SetOffCallback() override { HideGroups(); }
  void RefreshVal(const std::string& question) override { DrawOrder(question); }
};
