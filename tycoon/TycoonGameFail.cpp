/*
 * Open raises the masks and the message box, places them and starts CloseAfter, which takes them
 * down after the given time and then runs the callback. JustMaskOpen raises only the masks and
 * starts no timer, so they stay until JustMaskClose or a pending CloseAfter hides them. A part
 * that is not bound is logged when it should be shown and ignored when it should be hidden.
 */
#include "tycoon/TycoonGameFail.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/Localization.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"

namespace {

// Passes null through, so SetVisible can name an unbound part instead of dereferencing it.
engine::GameObject* ObjectOf(engine::Component* part) { return part ? part->gameObject() : nullptr; }
engine::GameObject* ObjectOf(engine::Transform* part) { return part ? part->gameObject() : nullptr; }

// Moves a circle to the x and y of a point; the circle keeps its own depth.
void PlaceAt(engine::Transform* circle, engine::Vec3 point) {
  if (!circle) return;
  const engine::Vec3 own = circle->position();
  circle->SetPosition({point.x, point.y, own.z});
}

}  // namespace

void TycoonGameFail::Awake() {
  if (MaskingBack) {
    const float xScale = ResolutionController::XScale();
    // Turns the screen size into layout units: a width of 1280 at scale 2 gives 640. A scale of 0
    // or less is replaced by 1 to keep the division valid.
    const float divisor = xScale > 0 ? xScale : 1.0f;
    MaskingBack->SetSize(static_cast<float>(Screen::width) / divisor, static_cast<float>(Screen::height) / divisor);
  }
  ShowMasks(false);
  SetVisible(Go_MessageBox, false, "Go_MessageBox");
}

void TycoonGameFail::SetVisible(engine::GameObject* object, bool shown, const char* name) {
  if (object) {
    object->SetActive(shown);
  } else if (shown) {
    engine::Log::Warning(std::string("TycoonGameFail: no ") + name + "; it is not shown");
  }
}

void TycoonGameFail::ShowMasks(bool shown) {
  SetVisible(ObjectOf(MaskingBack), shown, "MaskingBack");
  SetVisible(ObjectOf(MaskCircle), shown, "MaskCircle");
  SetVisible(ObjectOf(MaskCircle_Penalty), shown, "MaskCircle_Penalty");
}

bool TycoonGameFail::IsShown() const {
  return MaskingBack && MaskingBack->gameObject()->activeSelf() && MaskCircle && MaskCircle->gameObject()->activeSelf();
}

std::string TycoonGameFail::GetNote(TycoonGameFailType type) {
  // Leave 0, Drop 1, Broken 2.
  return Localization::Get(engine::Format("TycoonFailAlert{0}", static_cast<int>(type)));
}

void TycoonGameFail::Open(TycoonGameFailType type, engine::Vec3 box_position, engine::Vec3 maskPos,
                          std::function<void()> endCallback, float showMaskingTime) {
  ShowMasks(true);
  PlaceAt(MaskCircle, maskPos);
  // Without a target the small circle stays at its last position, though it is still shown.
  if (Tf_MaskPenalryTarget) PlaceAt(MaskCircle_Penalty, Tf_MaskPenalryTarget->position());
  SetVisible(Go_MessageBox, true, "Go_MessageBox");
  if (Go_MessageBox) Go_MessageBox->transform()->SetPosition(box_position);
  if (Text_Note) Text_Note->SetText(GetNote(type));
  StartCoroutine(CloseAfter(showMaskingTime, std::move(endCallback)));
}

engine::Routine TycoonGameFail::CloseAfter(float seconds, std::function<void()> endCallback) {
  co_await engine::Seconds(seconds);
  // Everything is hidden before the callback runs, so a callback that opens the spotlight again is
  // not undone here.
  ShowMasks(false);
  SetVisible(Go_MessageBox, false, "Go_MessageBox");
  if (endCallback) endCallback();
}

void TycoonGameFail::JustMaskOpen(engine::Vec3 bigPos, engine::Vec3 smallPos) {
  ShowMasks(true);
  PlaceAt(MaskCircle, bigPos);
  PlaceAt(MaskCircle_Penalty, smallPos);
}

void TycoonGameFail::JustMaskClose() { ShowMasks(false); }
