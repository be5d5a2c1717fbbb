/*
 * Shows a row of rewards on a dark backdrop and closes it by taps. Build makes one
 * hidden-until-needed slot per reward type with an icon; Initialize matches the items to these
 * slots by type and starts Opening, which slides them in. The first Touch may cut Opening short,
 * and the next one leads to Die, directly or through the fade in Closing. IsAllOpenedItem,
 * LastTouch and dead_ only go from false to true, so an object serves for one reveal.
 */
#include "profile/Effect_GetReward.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "profile/UserCV.h"
#include "shell/EffectListObject.h"
#include "shell/ResolutionController.h"
#include "shell/UILocalize.h"

// Calls f for each pair of item and slot with the same type. An item without a slot is passed
// over, and two items of one type visit the same slot twice.
template <typename F>
void Effect_GetReward::ForEachMatchingSlot(F f) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    for (EffectListObject* slot : Objects)
      if (slot && slot->MyType == items[i].type) f(i, *slot);
}

void Effect_GetReward::Initialize(engine::GameObject* parentBox, std::vector<EffectListItem> items_,
                                  bool isUselastFlyingEffect, std::function<void()> dieCallback, float backAlpha_,
                                  const std::string& ment) {
  const float s = ResolutionController::Scale();
  transform()->SetLocalScale(engine::Vec3{s, s, 1});
  backAlpha = backAlpha_;
  DieCallback = std::move(dieCallback);
  ParentBox = engine::Ref<engine::GameObject>(parentBox);
  IsUselastFlyingEffect = isUselastFlyingEffect;
  items = std::move(items_);
  // All slots are hidden first, so that only those matched below are active; Touch later relies on
  // this to choose which ones fly.
  for (EffectListObject* slot : Objects)
    if (slot) slot->gameObject()->SetActive(false);
  // Placed by item position, so an item without a slot still keeps its place in the row.
  const float n = static_cast<float>(items.size());
  ForEachMatchingSlot([&](std::size_t i, EffectListObject& slot) {
    slot.gameObject()->SetActive(true);
    // Centres the row on 0: three items stand at -250, 0 and 250, two at -125 and 125, and a
    // single one at 0.
    const float x = static_cast<float>(i) * ItemSpacing - (n - 1) * ItemSpacing / 2;
    slot.Initialize(items[i].type, items[i].count, items[i].type == RewardType::Buff_InfinityGamePlayCurrency, x);
    // Stays invisible until its turn in Opening, or until a tap shows all.
    slot.SetAlpha(0);
  });
  if (BackBlock) BackBlock->SetColor({0, 0, 0, backAlpha});
  StartCoroutine(Opening(ment));
}

void Effect_GetReward::Initialize(engine::GameObject* parentBox, EffectListItem item, bool isUselastFlyingEffect,
                                  std::function<void()> dieCallback, float backAlpha_, const std::string& ment) {
  Initialize(parentBox, std::vector<EffectListItem>{item}, isUselastFlyingEffect, std::move(dieCallback), backAlpha_,
             ment);
}

void Effect_GetReward::Start() {
  // A tap may have opened everything before Start runs, and then the hint must stay.
  if (!IsAllOpenedItem) ShowTapHint(false);
}

void Effect_GetReward::ShowTapHint(bool shown) {
  if (Go_TapText) Go_TapText->SetActive(shown);
}

bool Effect_GetReward::IsAnimAllStop() const {
  return std::none_of(Objects.begin(), Objects.end(), [](const EffectListObject* slot) {
    return slot && slot->IsAnimation;
  });
}

// Starts a slot every 0.1 seconds, then waits for the last slide to end. The loops are written out
// because co_await has to stand in the coroutine's own body, not in a function passed to
// ForEachMatchingSlot. The text is taken by value since the routine outlives the call that started
// it.
engine::Routine Effect_GetReward::Opening(std::string ment) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (EffectListObject* slot : Objects) {
      if (!slot || slot->MyType != items[i].type) continue;
      slot->SetAlpha(1);
      slot->Move();
      co_await engine::Seconds(0.1);
    }
  }
  while (!IsAnimAllStop()) co_await engine::Seconds(0.1);
  co_await engine::Seconds(0.3);
  if (Text_Ment) Text_Ment->SetText(ment);
  ShowTapHint(true);
  IsAllOpenedItem = true;
}

void Effect_GetReward::Touch() {
  if (!IsAllOpenedItem) {
    // Opening must stop before the slots are settled, or it would go on to move the remaining
    // ones.
    StopAllCoroutines();
    ForEachMatchingSlot([](std::size_t, EffectListObject& slot) {
      slot.SetAlpha(1);
      slot.Cancel();
    });
    ShowTapHint(true);
    IsAllOpenedItem = true;
    return;
  }
  // Further taps during the closing fade are ignored, so neither the flights nor Closing start
  // twice.
  if (LastTouch) return;
  LastTouch = true;
  ShowTapHint(false);
  if (!IsUselastFlyingEffect) {
    Die();
    return;
  }
  for (EffectListObject* slot : Objects)
    if (slot && slot->gameObject()->activeInHierarchy()) slot->LastFlying(true);
  StartCoroutine(Closing());
}

engine::Routine Effect_GetReward::Closing() {
  const double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < 0.5; co_await engine::NextFrame()) {
    // Falls from backAlpha to 0 in half a second: with 0.7, a quarter of a second gives 0.7 - 0.25
    // * 2 * 0.7 = 0.35.
    const float a = std::clamp(backAlpha - static_cast<float>(elapsed) * 2 * backAlpha, 0.0f, 1.0f);
    if (BackBlock) BackBlock->SetColor({0, 0, 0, a});
  }
  Die();
}

// Runs once, however it is reached. The callback is moved to a local before the call, so a nested
// Die can neither run it again nor destroy it while it runs, and this object is destroyed last.
void Effect_GetReward::Die() {
  if (dead_) return;
  dead_ = true;
  if (ParentBox) engine::Destroy(ParentBox.get());
  auto callback = std::move(DieCallback);
  DieCallback = nullptr;
  if (callback) callback();
  engine::Destroy(gameObject());
}

const engine::HandlerTable& Effect_GetReward::Handlers() const {
  // The name must match the one Build gives to the backdrop's SetHandler.
  static const auto table = engine::MakeHandlers<Effect_GetReward>({{"Touch", &Effect_GetReward::Touch}});
  return table;
}

engine::GameObject* Effect_GetReward::Build() {
  auto* root = engine::GameObject::Create("Effect_GetReward");
  auto* reveal = root->AddComponent<Effect_GetReward>();
  auto* back = engine::GameObject::Create("BackBlock", root->transform());
  back->transform()->SetLocalPosition({0, 0, 5});
  reveal->BackBlock = back->AddComponent<engine::ui::Button>("white", engine::Vec2{4000, 4000});
  reveal->BackBlock->SetHandler(reveal, "Touch");
  auto* ment = engine::GameObject::Create("Text_Ment", root->transform());
  ment->transform()->SetLocalPosition({0, -150, -1});
  reveal->Text_Ment = ment->AddComponent<engine::TextMesh>();
  reveal->Text_Ment->SetAlignment(engine::TextAlignment::Center);
  reveal->Text_Ment->SetFontSize(30);
  reveal->Go_TapText = engine::GameObject::Create("Go_TapText", root->transform());
  reveal->Go_TapText->transform()->SetLocalPosition({0, -250, -1});
  auto* tap = reveal->Go_TapText->AddComponent<engine::TextMesh>();
  tap->SetAlignment(engine::TextAlignment::Center);
  tap->SetFontSize(26);
  UILocalize::Attach(reveal->Go_TapText, "UI_TouchToContinue");
  // One slot per reward that has an icon; each waits to the right and slides into its place.
  for (int value = 0; value <= static_cast<int>(RewardType::Currency_PetAction); ++value) {
    const auto type = static_cast<RewardType>(value);
    if (UserCV::RewardIconSkinName(type, 1).empty()) continue;
    auto* slot = EffectListObject::Build(type, false);
    slot->transform()->SetParent(root->transform(), false);
    slot->transform()->SetLocalPosition({700, 40, -2});
    reveal->Objects.push_back(slot->GetComponent<EffectListObject>());
  }
  return root;
}

ENGINE_TEMPLATE(Effect_GetReward::TemplatePath, Effect_GetReward::Build);
