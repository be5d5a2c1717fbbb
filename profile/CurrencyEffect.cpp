/*
 * Flies a currency icon to the bar with the skeleton's "move" animation and holds back the change
 * of the total until it lands. Initialize must run first, then Set, since the bare Play refuses an
 * effect without a skeleton or a skin choice. The crediting Play adds the amount, builds two hooks
 * and hands them to the bare Play; the skeleton's listeners then call them through Event and
 * Complete. IsProcessing marks a flight under way, and OnDisable and OnEnable share it to settle a
 * flight that was cut off.
 */
#include "profile/CurrencyEffect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/TopInfoBar.h"
#include "profile/UserManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/ScaleRamp.h"

namespace {

const char* SkinOf(CurrencyType type) {
  switch (type) {
    case CurrencyType::Upgrade: return "UpgradeCurrency";
    case CurrencyType::Cash: return "CashCurrency";
    case CurrencyType::GamePlay: return "GamePlayCurrency";
    case CurrencyType::PetAction: return "PetActionCurrency";
    case CurrencyType::Decoration_Right:
    case CurrencyType::Decoration_Left: return "DecorationCurrency";
    case CurrencyType::Story: return "StoryCurrency";
    case CurrencyType::Key: return "KeyCurrency";
  }
  // Reached only by a value outside the enum; Set then leaves the skin as it is.
  return nullptr;
}

// Silent at the call: the bar hears of it on landing.
void Credit(CurrencyType type, int val) {
  switch (type) {
    case CurrencyType::Upgrade: UserManager::AddUpgradeCurrency(val, false); break;
    case CurrencyType::Cash: UserManager::AddCashCurrency(val, false); break;
    case CurrencyType::Decoration_Right:
    case CurrencyType::Decoration_Left: UserManager::AddDecorationCurrency(val, false); break;
    case CurrencyType::Story: UserManager::AddStoryCurrency(val, false); break;
    // Keys are credited by the caller; energies only animate.
    case CurrencyType::Key:
    case CurrencyType::GamePlay:
    case CurrencyType::PetAction: break;
  }
}

// Key raises its change here although Credit adds nothing for it, because the caller has already
// added the keys.
void RaiseChange(CurrencyType type) {
  switch (type) {
    case CurrencyType::Upgrade: UserManager::UpdateUpgradeCurrency(); break;
    case CurrencyType::Cash: UserManager::UpdateCashCurrency(); break;
    case CurrencyType::Decoration_Right:
    case CurrencyType::Decoration_Left: UserManager::UpdateDecorationCurrency(); break;
    case CurrencyType::Story: UserManager::UpdateStoryCurrency(); break;
    case CurrencyType::Key: UserManager::UpdateKeyCurrency(); break;
    case CurrencyType::GamePlay:
    case CurrencyType::PetAction: break;
  }
}

}  // namespace

void CurrencyEffect::Initialize() {
  // A second call stops here, so the listeners are never added twice.
  if (sk_My) return;
  sk_My = GetComponent<engine::SkeletonAnimation>();
  if (!sk_My) return;
  if (!Tf_End) Tf_End = sk_My->FindPoint("Tf_End");
  eventListener_ = sk_My->state().UserEvent.Add(
      [this](engine::TrackEntry& entry, const engine::SkeletonEvent& e) { Event(entry, e); });
  completeListener_ = sk_My->state().Complete.Add([this](engine::TrackEntry& entry) { Complete(entry); });
}

void CurrencyEffect::Unsubscribe() {
  if (!sk_My) return;
  sk_My->state().UserEvent.Remove(eventListener_);
  sk_My->state().Complete.Remove(completeListener_);
}

// Call it after Initialize: without a skeleton it still marks the effect as set, and later
// unforced calls return at once.
void CurrencyEffect::Set(CurrencyType type, bool loopAnimation, bool forceChange) {
  if (IsSet && !forceChange) return;
  IsSet = true;
  if (!sk_My) return;
  if (const char* skin = SkinOf(type)) sk_My->SetSkin(skin);
  // Idle starts only on an empty track, so a forced skin change does not interrupt an animation
  // already running.
  if (!sk_My->state().GetCurrent(0)) sk_My->state().SetAnimation(0, "idle", loopAnimation);
}

void CurrencyEffect::SetSpeed(float rate) {
  if (sk_My) sk_My->SetTimeScale(rate);
}

void CurrencyEffect::SetAnimation(const std::string& animName, bool loop) {
  // A scaled flight can leave the marker at its end scale, so it goes back to 1 here; the overload
  // with a track leaves the scale alone.
  if (Tf_End) Tf_End->SetLocalScale(1);
  SetAnimation(0, animName, loop);
}

void CurrencyEffect::SetAnimation(int track, const std::string& animName, bool loop) {
  if (sk_My) sk_My->state().SetAnimation(track, animName, loop);
}

void CurrencyEffect::Play(CurrencyType type, engine::Vec3 start, engine::Vec3 end, float startScale, float endScale,
                          int val, bool autoDestroy, std::function<void()> endCallback) {
  // Credited before the flight is tried, so the amount counts even if the icon cannot fly or is
  // cut off.
  Credit(type, val);
  auto onEvent = [type] {
    // A scene without the bar skips only the bounce.
    if (TopInfoBar* bar = TopInfoBar::Instance()) bar->Bouncing(type);
  };
  auto onComplete = [this, type, autoDestroy, endCallback] {
    // Cleared first: IsProcessing is still true here, so if the callback disables the object,
    // OnDisable would otherwise raise the change a second time.
    cutOff_ = nullptr;
    FrequencyFunction::OneShotAudio("Sounds/get_icon");
    RaiseChange(type);
    if (endCallback) endCallback();
    if (autoDestroy) engine::Destroy(gameObject());
  };
  if (!Play(start, end, startScale, endScale, onEvent, onComplete)) {
    // Nothing flies: the total shows and the caller goes on now.
    RaiseChange(type);
    if (endCallback) endCallback();
    return;
  }
  // Set only after the bare Play has succeeded, because that call clears cutOff_. A refused call
  // returns before clearing it, so the flight already in the air keeps its own.
  cutOff_ = [type] { RaiseChange(type); };
}

bool CurrencyEffect::Play(engine::Vec3 start, engine::Vec3 end, float startScale, float endScale,
                          std::function<void()> callback_event, std::function<void()> callback_complete) {
  if (!IsSet || IsProcessing || !sk_My || !gameObject()->activeInHierarchy()) return false;
  Callback_Event = std::move(callback_event);
  Callback_Complete = std::move(callback_complete);
  cutOff_ = nullptr;
  IsProcessing = true;
  // Both ends take the smaller z, so the icon flies at one depth: a start at 3 and an end at -2
  // both become -2.
  const float z = std::min(start.z, end.z);
  transform()->SetPosition({start.x, start.y, z});
  // The marker is placed after the icon, since as a child it would be carried along when the icon
  // moves.
  if (Tf_End) Tf_End->SetPosition({end.x, end.y, z});
  sk_My->state().SetAnimation(0, "move", false);
  if (startScale != endScale) {
    // The length of "move" is read from the track just started, so the scaling lasts as long as
    // the flight.
    const engine::TrackEntry* entry = sk_My->state().GetCurrent(0);
    StartCoroutine(ScaleRoutine(entry ? entry->animationEnd() : 0, startScale, endScale));
  }
  return true;
}

engine::Routine CurrencyEffect::ScaleRoutine(float duration, float startScale, float endScale) {
  co_await ScaleRamp(Tf_End, duration, startScale, endScale);
}

void CurrencyEffect::Event(engine::TrackEntry& entry, const engine::SkeletonEvent& /*e*/) {
  if (entry.animationName() != "move" || !IsProcessing) return;
  // The event's name is not looked at: each event during "move" runs the hook. It is called
  // through a copy, so it stays alive if the member is replaced meanwhile.
  if (auto hook = Callback_Event) hook();
}

void CurrencyEffect::Complete(engine::TrackEntry& entry) {
  if (entry.animationName() != "move" || !IsProcessing) return;
  // Moved out first: the hook may start the next flight's bookkeeping.
  auto hook = std::move(Callback_Complete);
  Callback_Complete = nullptr;
  Callback_Event = nullptr;
  if (hook) hook();
  // Still true while the hook runs, so a Play made from the hook is refused. It is cleared before
  // SetActive so that OnDisable sees a landed flight and does nothing.
  IsProcessing = false;
  gameObject()->SetActive(false);
}

void CurrencyEffect::OnDisable() {
  if (!IsProcessing) return;
  // Only the change is raised for a flight cut off; the end callback does not run. IsProcessing
  // stays true so that OnEnable knows there is something to clean up.
  if (auto cut = std::move(cutOff_)) {
    cutOff_ = nullptr;
    cut();
  }
}

void CurrencyEffect::OnEnable() {
  if (!IsProcessing) return;
  // Back after a flight that was cut off: start clean, and the old hooks never run.
  IsProcessing = false;
  StopAllCoroutines();
  Callback_Event = nullptr;
  Callback_Complete = nullptr;
  if (sk_My) {
    sk_My->state().ClearTracks();
    sk_My->SetToSetupPose();
  }
}

void CurrencyEffect::OnDestroy() { Unsubscribe(); }

engine::GameObject* CurrencyEffect::Build() { return BuildNamed("CurrencyEffect", nullptr); }

engine::GameObject* CurrencyEffect::BuildNamed(std::string name, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(std::move(name), parent);
  root->AddComponent<engine::SkeletonAnimation>()->Initialize(SkeletonModel);
  auto* effect = root->AddComponent<CurrencyEffect>();
  if (!effect->Tf_End) effect->Tf_End = engine::GameObject::Create("Tf_End", root->transform())->transform();
  return root;
}
