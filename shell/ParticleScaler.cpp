#include "shell/ParticleScaler.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/anim/ParticleSystem.h"
#include "shell/ResolutionController.h"
#include "shell/Utilities.h"

void ParticleScaler::SetOff() { gameObject()->SetActive(false); }

// Scales the particle system and, if asked, its local position, with x following XScale and y
// following Scale.
void ParticleScaler::Start() {
  Utilities::SetResolutionParticle(GetComponent<engine::ParticleSystem>(), ResolutionController::Scale(),
                                   useDefualtScale);
  if (useSettingPosition) {
    const engine::Vec3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x * ResolutionController::XScale(), p.y * ResolutionController::Scale(), p.z});
  }
  // OnEnable has already queued a hide for this first activation; it is cancelled because the
  // object hides right now. Later activations don't run Start again, so they get their full
  // second.
  if (isAutoDie) {
    CancelInvoke("SetOff");
    SetOff();
  }
}

void ParticleScaler::OnEnable() {
  if (!isAutoDie) return;
  CancelInvoke("SetOff");
  Invoke("SetOff", 1);
}

const engine::HandlerTable& ParticleScaler::Handlers() const {
  static const auto table = engine::MakeHandlers<ParticleScaler>({{"SetOff", &ParticleScaler::SetOff}});
  return table;
}
