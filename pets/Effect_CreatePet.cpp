/*
 * Plays the reveal of a newly granted pet, then lets the player rename it or leave. Build
 * assembles the object tree; Initialize fills it and starts Reveal, whose last step clears
 * InputBlock, and until then SetName and End return at once. An accepted name runs through
 * ChangeNameCallback into End, so both buttons lead to Closing, which drops the listener, gives
 * back the camera, destroys the object and last runs the caller's callback. The name goes to the
 * last entry of PetManager::Pets, so that entry has to be the pet on show.
 */
#include "pets/Effect_CreatePet.h"

#include <algorithm>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/CameraManager.h"
#include "pets/Pet.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/PetNameRule.h"
#include "pets/PetUIModel.h"
#include "platform/Popup_Keyboard.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/Screen.h"

namespace {

// Runs `apply` once a frame with the share of `seconds` gone (0 to below 1), then with exactly 1.
engine::Routine Over(float seconds, std::function<void(float)> apply) {
  float elapsed = 0;
  // With seconds at 1 and frames of 0.4 s, apply gets 0, 0.4 and 0.8; elapsed then reaches 1.2 and
  // the loop ends. A duration of 0 skips the loop, leaving only the final call with 1.
  while (elapsed < seconds) {
    apply(elapsed / seconds);
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  apply(1);
}

void HoldCamera(bool hold) {
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = hold;
}

}  // namespace

float Effect_CreatePet::SizeScale(int size) {
  // The factor falls as the size class grows, which narrows the gap between small and large pets
  // on screen.
  switch (static_cast<PETSIZE>(size)) {
    case PETSIZE::SS:
    case PETSIZE::S: return 0.45f;
    case PETSIZE::M: return 0.4f;
    case PETSIZE::L:
    case PETSIZE::XL: return 0.35f;
  }
  return 0;
}

const engine::HandlerTable& Effect_CreatePet::Handlers() const {
  // The keys are the strings that Build passes to its two buttons, so a rename has to be made in
  // both places.
  static const auto table = engine::MakeHandlers<Effect_CreatePet>({
      {"SetName", &Effect_CreatePet::SetName},
      {"End", &Effect_CreatePet::End},
  });
  return table;
}

void Effect_CreatePet::Initialize(bool _new, int pet_index, std::function<void()> dieCallback) {
  kind = pet_index;
  isNew = _new;
  DieCallback = std::move(dieCallback);
  // A popup underneath holds the camera already and gives it back when it closes.
  if (PopupAdministrator::PopupOpenCount <= 0) HoldCamera(true);
  InputBlock = true;

  if (Sk_Back) {
    // The lambda holds a plain this, so the listener must be gone before the object is; Closing
    // removes it ahead of Destroy, and listening_ records that there is something to remove.
    backListener_ = Sk_Back->state().UserEvent.Add(
        [this](engine::TrackEntry& entry, const engine::SkeletonEvent& e) { OnBackEvent(entry, e); });
    listening_ = true;
  }
  if (Tf_BackLight) Tf_BackLight->SetLocalScale(engine::Vec3{0, 0, 0});

  PetAnim = PetUIModel::Make(pet_index, Tf_PetParent);
  if (PetAnim) {
    // Black equals the first step of the colour fade in Reveal (t = 0), so the fade starts without
    // a jump.
    PetAnim->SetColor(engine::Color::Black());
    PetAnim->ConvertToRealScale(SizeScale(static_cast<int>(PetCV::GetSize(pet_index))));
  }

  const std::string name = PetCV::GetName(pet_index, false);
  if (Text_Specie) {
    Text_Specie->SetText(name);
    Text_Specie->SetAlpha(0);
  }
  if (Text_SpecieMent) {
    Localization* localization = Localization::Instance();
    const std::string line = engine::Format(Localization::Get("PetVisitAlert"), name);
    Text_SpecieMent->SetText(localization ? localization->CheckKoreanTraditionalSystem(line) : line);
    Text_SpecieMent->SetAlpha(0);
  }
  if (Ps_Out) Ps_Out->SetAlpha(0);

  if (Sk_Back) {
    if (_new) Sk_Back->SetSkin("0");
    Sk_Back->state().SetAnimation(0, "idle", false);
  }
  // Started last, so the coroutine finds the model, texts and background already in their hidden
  // starting state.
  StartCoroutine(Reveal());
}

engine::Routine Effect_CreatePet::Reveal() {
  co_await engine::Seconds(2);
  // The silhouette takes on the pet's colours.
  co_await Over(1, [this](float t) {
    if (PetAnim) PetAnim->SetColor({t, t, t, 1});
  });
  // The three fades below share the length of the "start" animation: for 2 s they take 0.5, 0.5
  // and 1 s. Without a background the length stays 0 and each fade jumps straight to its end
  // value.
  float length = 0;
  if (Sk_Back) {
    Sk_Back->state().SetAnimation(0, "start", false);
    length = Sk_Back->state().Duration("start");
  }
  FrequencyFunction::OneShotAudio("Sounds/pet_summon");
  co_await Over(length * 0.25f, [this](float t) {
    if (Text_Specie) Text_Specie->SetAlpha(t);
  });
  co_await Over(length * 0.25f, [this](float t) {
    if (Text_SpecieMent) Text_SpecieMent->SetColor({1, 1, 1, t});
  });
  co_await Over(length * 0.5f, [this](float t) {
    if (Ps_Out) Ps_Out->SetColor({1, 1, 1, t});
  });
  // Opens the buttons only once the closing control is fully visible.
  InputBlock = false;
}

void Effect_CreatePet::OnBackEvent(engine::TrackEntry&, const engine::SkeletonEvent& e) {
  if (!Tf_BackLight) return;
  // This tests the name of the skeleton event, not of the animation: "start" grows the light to
  // double size, and every other event shrinks it back to nothing.
  const engine::Vec3 to = e.name == "start" ? engine::Vec3{2, 2, 1} : engine::Vec3{0, 0, 0};
  engine::Tweens::Scale(Tf_BackLight, to, 0.2f)->SetEase(engine::Ease::Linear);
}

void Effect_CreatePet::SetName() {
  if (InputBlock || closing_) return;
  const Pet* last = PetManager::Pets.empty() ? nullptr : PetManager::Pets.back().get();
  // The popup's callback holds a Ref and tests it, because the popup could still answer after this
  // effect is destroyed. The last pet's current CustomName is handed over along with it, or an
  // empty text when there is no pet.
  keyboard = PopupAdministrator::CreateKeyboardPopup(
      Localization::Get("UI_PetNameChangeTitle"), Localization::Get("UI_PetNameChangeNote"), false,
      [self = engine::Ref<Effect_CreatePet>(this)](const std::string& typed) {
        if (self) self->ChangeNameCallback(typed);
      },
      {0, static_cast<float>(Screen::height) * 0.25f, transform()->position().z - 10}, last ? last->CustomName : "",
      false);
}

void Effect_CreatePet::ChangeNameCallback(const std::string& _val) {
  Popup_Keyboard* entry = keyboard.get();
  if (!entry) return;
  const KeyboardConfirmFailType refusal = PetNameRule::Check(_val);
  if (refusal != KeyboardConfirmFailType::None) {
    // A refused name leaves the popup open and the keyboard reference set, so the player can try
    // again; neither the rename nor End is reached.
    entry->ConfirmFail(refusal);
    return;
  }
  entry->Exit();
  keyboard = nullptr;
  // The pet is renamed before End, so the name is in place by the time the caller's callback runs.
  if (!PetManager::Pets.empty()) PetManager::SetName(PetManager::Pets.back()->Code, _val);
  End();
}

void Effect_CreatePet::End() {
  // Once closing, a second press would run the caller's callback twice.
  if (InputBlock || closing_) return;
  closing_ = true;
  // The animation must be set before Closing starts, because Closing reads its waiting time from
  // whatever plays on track 0.
  if (Sk_Back) Sk_Back->state().SetAnimation(0, "end", false);
  StartCoroutine(Closing());
}

engine::Routine Effect_CreatePet::Closing() {
  const engine::TrackEntry* current = Sk_Back ? Sk_Back->state().GetCurrent(0) : nullptr;
  co_await engine::Seconds(current ? current->animationEnd() : 0);
  // Removed only after the wait, so events fired by the "end" animation can still shrink the
  // light.
  if (listening_ && Sk_Back) Sk_Back->state().UserEvent.Remove(backListener_);
  listening_ = false;
  co_await engine::Seconds(0.1);
  // The same test as in Initialize: while a popup is open the camera stays held, and only with
  // none open is it released here.
  if (PopupAdministrator::PopupOpenCount <= 0) HoldCamera(false);
  // Moved into a local first, so the call after Destroy does not depend on a member of the
  // destroyed component.
  auto callback = std::move(DieCallback);
  DieCallback = nullptr;
  engine::Destroy(gameObject());
  if (callback) callback();
}

engine::GameObject* Effect_CreatePet::Build() {
  auto* root = engine::GameObject::Create("Effect_CreatePet");
  auto* effect = root->AddComponent<Effect_CreatePet>();
  engine::Transform* tf = root->transform();

  auto* back = engine::GameObject::Create("Sk_Back", tf);
  // Depth sets the layers: background at 2, light at 1, pet at 0, and texts and buttons at -1.
  back->transform()->SetLocalPosition({0, 0, 2});
  effect->Sk_Back = back->AddComponent<engine::SkeletonAnimation>();
  effect->Sk_Back->Initialize("Effect_CreatePet");
  auto* light = engine::GameObject::Create("Tf_BackLight", tf);
  light->transform()->SetLocalPosition({0, 40, 1});
  light->AddComponent<engine::ui::PackedSprite>("effect_backlight", engine::Vec2{400, 400});
  effect->Tf_BackLight = light->transform();
  auto* parent = engine::GameObject::Create("Tf_PetParent", tf);
  parent->transform()->SetLocalPosition({0, -20, 0});
  effect->Tf_PetParent = parent->transform();

  effect->Text_Specie = PopupTemplates::Text(tf, "Text_Specie", {0, 230, -1}, 44, {}, true);
  effect->Text_SpecieMent = PopupTemplates::Text(tf, "Text_SpecieMent", {0, -230, -1}, 30, {}, true);
  PopupTemplates::Button(tf, "Btn_SetName", {-120, -300, -1}, effect, "SetName", "btn_edit", {80, 80});
  auto* out = PopupTemplates::Button(tf, "Btn_Out", {120, -300, -1}, effect, "End", "btn_close", {80, 80});
  // Kept because Reveal fades this button in; the rename button needs no reference.
  effect->Ps_Out = out;
  return root;
}

ENGINE_TEMPLATE(Effect_CreatePet::TemplatePath, Effect_CreatePet::Build);
