// The customer slot's order: building it from a sequence entry, the bubbles, and taking items.
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "shell/FrequencyFunction.h"
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonData.h"
#include "tycoon/TycoonText.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

constexpr float kBubbleX = 143;
constexpr float kBubbleSpacing = 100;
constexpr float kBubbleCentre = 75.7f;
constexpr float kBubbleZ = -30;

}  // namespace

// Appends up to three entries in table order and sums their extra time. A number below 1 means no
// item: it yields an empty text, which adds no time.
int Tycoon_Receiver::SetListToData(TycoonGameType gameType, int stageIndex, int stageSubIndex, const TycoonData& table) {
  int extra = 0;
  for (int item : {table.item0, table.item1, table.item2})
    extra += AdditionalWaitTime(gameType, SetDataAndGetData(gameType, stageIndex, stageSubIndex, item));
  return extra;
}

std::string Tycoon_Receiver::SetDataAndGetData(TycoonGameType gameType, int stageIndex, int stageSubIndex, int item) {
  if (item < 1) return std::string();
  TycoonGameQuestionData entry = TycoonCV::GetQuestionData(gameType, stageIndex, stageSubIndex, item - 1);
  // An entry without data could not be matched by a real item and would keep the order open, so it
  // is dropped and the customer orders the rest.
  if (entry.data.empty()) {
    engine::Log::Warning("Tycoon_Receiver: stage " + std::to_string(stageIndex + 1) + "-" +
                         std::to_string(stageSubIndex + 1) + " orders item " + std::to_string(item) +
                         ", which the chapter has no order for; it is left out");
    return std::string();
  }
  QuestionData.push_back(entry);
  return entry.data;
}

// Only garden party orders whose first field is "1" earn extra time. Fields 1 to 4 are piece
// counts: "1|2|0|1|1" has 4 pieces, giving 4 times the time per piece. Later fields are ignored,
// and one that is not a number counts as 0.
int Tycoon_Receiver::AdditionalWaitTime(TycoonGameType type, const std::string& data) {
  if (type != TycoonGameType::GardenPartyGame) return 0;
  const std::vector<std::string_view> fields = tycoon_text::Split(data, '|');
  if (fields.empty() || fields[0] != "1") return 0;
  int pieces = 0;
  for (std::size_t i = 1; i <= 4 && i < fields.size(); ++i) pieces += tycoon_text::ParseInt(fields[i]).value_or(0);
  return pieces * TycoonCV::ChickenGarnishPieceOfAddedTime;
}

void Tycoon_Receiver::DataQuestionClear() {
  for (ReceiverQuestionUI* bubble : QuestionUI)
    if (bubble) bubble->SetOff();
  for (ReceiverQuestionMover* mover : QuestionMoveUI)
    if (mover) mover->SetOff();
  QuestionData.clear();
}

bool Tycoon_Receiver::OrderComplete() const {
  // An empty order is not a finished one; without this test the loop would find nothing open and
  // report success.
  if (QuestionData.empty()) return false;
  for (const TycoonGameQuestionData& entry : QuestionData)
    if (!entry.success) return false;
  return true;
}

// Stacks the bubbles of the open entries around kBubbleCentre, closing the gaps left by served
// ones. The open entries are counted first because the lowest position depends on their number.
void Tycoon_Receiver::RefreshQuestionUI() {
  int open = 0;
  for (const TycoonGameQuestionData& entry : QuestionData)
    if (!entry.success) ++open;
  int k = 0;
  for (std::size_t i = 0; i < QuestionUI.size(); ++i) {
    ReceiverQuestionUI* bubble = QuestionUI[i];
    if (!bubble) continue;
    // Bubble i belongs to entry i for the whole visit; only its height changes. Receive and
    // OnLanded rely on the same index.
    if (i >= QuestionData.size() || QuestionData[i].success) {
      bubble->SetOff();
      continue;
    }
    // Three open entries sit at -24.3, 75.7 and 175.7, two at 25.7 and 125.7, and a single one at
    // 75.7.
    const float y = kBubbleSpacing * static_cast<float>(k) - 50.0f * static_cast<float>(open - 1) + kBubbleCentre;
    bubble->transform()->SetLocalPosition({kBubbleX, y, kBubbleZ});
    bubble->Refresh(QuestionData[i].data);
    ++k;
  }
}

// Scales the whole bubble group. Without animation the size is ignored and the group simply
// collapses to zero; with it, a positive size pops up with a sound and zero shrinks away quietly.
void Tycoon_Receiver::ShowQuestion(float size, bool isAnimation) {
  if (!Tf_QuestionParent) return;
  // A tween still running would go on changing the scale against the new one.
  engine::Tweens::Kill(Tf_QuestionParent);
  if (!isAnimation) {
    Tf_QuestionParent->SetLocalScale({0, 0, 1});
    return;
  }
  Tf_QuestionParent->gameObject()->SetActive(true);
  const engine::Vec3 target{size, size, 1};
  engine::Transform* group = Tf_QuestionParent;
  auto finish = [group, target] { group->SetLocalScale(target); };
  if (size > 0) {
    FrequencyFunction::OneShotAudio("Sounds/speechbubble_appear");
    engine::Tweens::Scale(group, target, 0.5f)->SetEase(engine::Ease::OutBack).OnComplete(finish);
  } else {
    engine::Tweens::Scale(group, target, 0.2f)->SetEase(engine::Ease::Linear).OnComplete(finish);
  }
}

// Compares the item with the order by its data text alone and answers through the callback in
// every case. The entry counts as served at once, while the bubble and the customer react only
// when the flying item lands in OnLanded.
void Tycoon_Receiver::Receive(engine::Vec3 targetPosition, TycoonCompleteItemType, const std::string& data,
                              const ReceiveAnswer& callback, float startScale) {
  // An empty slot or a walking customer takes nothing and answers with zeros, leaving the item
  // with the caller.
  if (!IsUse || IsAnimated) {
    if (callback) callback({0, 0, 0}, false, false, 0);
    return;
  }
  // The first open match wins, so an order holding the same item twice needs two deliveries.
  int found = -1;
  for (std::size_t i = 0; i < QuestionData.size(); ++i) {
    if (!QuestionData[i].success && QuestionData[i].data == data) {
      found = static_cast<int>(i);
      break;
    }
  }
  bool complete = false;
  bool taken = false;
  if (found < 0) {
    // A finished order stays finished while its last bubble lands, or the bar would drain on.
    if (!OrderComplete()) IsClear_ForWaitBarQuit = false;
  } else {
    // Marked before the item flies, so a second equal item arriving meanwhile cannot be credited
    // to the same entry.
    QuestionData[found].Success();
    complete = OrderComplete();
    taken = true;
    for (ReceiverQuestionMover* mover : QuestionMoveUI) {
      if (!mover || mover->IsMoving()) continue;
      const engine::Vec3 end =
          found < static_cast<int>(QuestionUI.size()) && QuestionUI[found] ? QuestionUI[found]->transform()->position()
                                                                            : transform()->position();
      // Copied now and compared on landing, when the slot may already hold someone else.
      const int arrival = arrival_;
      mover->Move(QuestionData[found].data, targetPosition, end,
                  [this, found, complete, arrival] { OnLanded(found, complete, arrival); }, startScale);
      break;
    }
    // Tells the Patience routine to stop on its next step, so a served customer cannot run out of
    // time while the last item is in the air.
    IsClear_ForWaitBarQuit = complete;
  }
  // Each item short of the full order refills part of the bar, capped at 1. The callback below
  // reports the value after the refill.
  if (taken && !complete) PgBar_Wait.SetValue(std::min(PgBar_Wait.Value() + TycoonCV::ReceiverWaitBarCurePercent, 1.0f));
  const engine::Vec3 effect = EffectStart ? EffectStart->position() : transform()->position();
  if (callback) callback(effect, complete, taken, PgBar_Wait.Value());
}

// Closes the served bubble, then lays out the remaining ones or sends the customer off. The
// arrival is checked again inside the continuation, because the slot can change hands while the
// bubble plays its closing animation.
void Tycoon_Receiver::OnLanded(int entry, bool complete, int arrival) {
  if (arrival != arrival_) return;
  FrequencyFunction::OneShotAudio("Sounds/speechbubble_get");
  auto after = [this, complete, arrival] {
    if (arrival != arrival_) return;
    RefreshQuestionUI();
    if (complete) {
      QuestionData.clear();
      Out(false, true);
    }
  };
  if (entry < static_cast<int>(QuestionUI.size()) && QuestionUI[entry])
    QuestionUI[entry]->Done(after);
  else
    after();
}
