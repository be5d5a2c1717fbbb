#pragma once
// The section's treasure box, shown on the start screen in place of a stage. Opening it spends every
// key the section's stages give, opens the next section and pays the box's jewels; with too few keys
// its button leads to the nearest listed stage that still gives a key.
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class TrackEntry;
class Transform;
}  // namespace engine
class CurrencyEffect;
class TycoonGameScrollList;

class TycoonStart_Treasurebox : public engine::Component {
 public:
  static constexpr const char* BoxModel = "TycoonTreasureBox";

  engine::TextMesh* Text_Title = nullptr;
  engine::SkeletonAnimation* Sk_Box = nullptr;
  engine::GameObject* Go_KeyCountObjects = nullptr;
  engine::GameObject* Go_RewardCountObjects = nullptr;
  // The flying jewel icon; it is used up by its flight and made again for a later opening.
  engine::Ref<CurrencyEffect> rewardEffect;
  engine::TextMesh* Text_KeyCount = nullptr;
  engine::TextMesh* Text_RewardCount = nullptr;
  engine::GameObject* Go_FindKeyBtnText = nullptr;
  engine::GameObject* Go_OpenBoxBtnText = nullptr;
  engine::TextMesh* Text_OpenboxBtn = nullptr;

  int needKeyCounts = 0;
  bool IsValidOpenBox = false;
  // Open, waiting for its reward to be collected.
  bool IsOpenBoxSuccess = false;
  // The button is busy.
  bool IsInputBlock = false;
  // Asks the start screen to show a stage.
  std::function<void(int)> OnTycoonGameStartRefresh;
  float pastTopInfoBarZLayer = 0;

  void Refresh(int _needKeyCounts);
  // The box's button; also what the key tutorials press.
  void Process();
  // The end of the "open" animation.
  void Complete(engine::TrackEntry& entry);

  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;

  // The box view's object tree under the start screen's root.
  static TycoonStart_Treasurebox* Build(engine::Transform* parent);

 private:
  void Collect();
  void OpenBox(TycoonGameScrollList* list);
  void LeadToKeyStage(TycoonGameScrollList* list);
  void PrepareRewardIcon();
  void UnsubscribeComplete();

  int completeListener_ = 0;
};
