/*
 * Joins the mover base to the shared garden party drawing: Add builds the looks, and the callbacks
 * then prepare, hide or redraw them for a question.
 */
#pragma once
// The flying copy of a garden party order bubble.
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/chapters/GardenPartyOrderLooks.h"

class ReceiverQuestMover_GardenParty : public ReceiverQuestionMover, public GardenPartyOrderLooks {
 public:
  static ReceiverQuestMover_GardenParty* Add(engine::GameObject* object);

  void InitCallback() override { InitLooks(); }
  void SetOffCallback() override { HideGroups(); }
  void MoveCallback(const std::string& question) override { Draw(question); }
};
