#pragma once
// The order bubble of the garden party chapter.
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/chapters/GardenPartyOrderLooks.h"

class ReceiverQuestionUI_GardenParty : public ReceiverQuestionUI, public GardenPartyOrderLooks {
 public:
  // The bubble with its picture's objects.
  static ReceiverQuestionUI_GardenParty* Add(engine::GameObject* object);

  void InitCallback() override { InitLooks(); }
  void SetOffCallback() override { HideGroups(); }
  void RefreshVal(const std::string& question) override { Draw(question); }
};
