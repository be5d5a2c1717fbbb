/*
 * Plays a punch-scale tween on Target and, when Endless, schedules the next through Invoke. Wait
 * is true while a tween runs and turns further Play calls away.
 */
#include "shell/ObjectPunchScale.h"

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/tween/Tweens.h"

void ObjectPunchScale::Start() {
  if (!Target) Target = transform();
  if (IsAutoStart) Play(defaultDuration);
}

void ObjectPunchScale::Play() { Play(defaultDuration); }

void ObjectPunchScale::Play(float duration) {
  if (Wait) return;
  if (!Target) Target = transform();
  Wait = true;
  // An inner punch uses the negative size: 0.2 becomes -0.2, so the object first shrinks.
  const float size = IsInnerScalePunch ? -defaultSize : defaultSize;
  engine::Ref<ObjectPunchScale> self(this);
  engine::Tweens::PunchScale(Target, engine::Vec3{size, size, size}, duration, defaultVibrato, defaultElasticty)
      ->SetEase(easeType)
      .OnComplete([self] {
        if (!self) return;
        self->Wait = false;
        // A disabled punch stays put until it is played again.
        if (self->playType == PunchScaleType::Endless && self->isActiveAndEnabled())
          self->Invoke("Play", self->repeatWaitTime);
      });
}

// Drops a repeat that is already scheduled.
void ObjectPunchScale::OnDisable() { CancelInvoke("Play"); }

const engine::HandlerTable& ObjectPunchScale::Handlers() const {
  // Play is overloaded; the cast picks the version without arguments for Invoke.
  static const auto table =
      engine::MakeHandlers<ObjectPunchScale>({{"Play", static_cast<void (ObjectPunchScale::*)()>(&ObjectPunchScale::Play)}});
  return table;
}
