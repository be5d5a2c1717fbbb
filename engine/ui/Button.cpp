/*
 * Ties a sprite to a collider that takes its touches, and runs the press itself. Awake sets up
 * routing, layer and collider; later size and visibility changes are passed on to that collider.
 * Fire runs the sound hook, the handler and the click code in that order.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/ui/TouchRouter.h"
#include "engine/ui/UIInput.h"

namespace engine::ui {

void Button::SetHandler(Component* target, std::string handlerName) {
  target_ = target;
  handler_ = std::move(handlerName);
}

void Button::SetPressSoundHook(std::function<void(const Button&)> hook) {
  TouchRouter::Current().pressSound = std::move(hook);
}

void Button::Awake() {
  UIInput::EnsureRouting();
  if (gameObject()->layer() == Layers::Default) gameObject()->SetLayer(Layers::UI);
  if (auto* existing = GetComponent<BoxCollider>()) {
    collider_ = existing;
  } else {
    collider_ = gameObject()->AddComponent<BoxCollider>();
    ownsCollider_ = true;
    // Size changes before Awake had no collider to reach, so the current size is applied now.
    OnSizeChanged();
  }
  OnHiddenChanged();
}

void Button::OnSizeChanged() {
  if (ownsCollider_ && collider_) collider_->SetSize({width(), height(), 0});
}

void Button::OnHiddenChanged() {
  if (collider_) collider_->SetEnabled(!IsHidden());
}

bool Button::Fire() {
  if (!IsAlive() || !isActiveAndEnabled() || !interactable() || IsHidden()) return false;
  ++pressCount_;
  // The hook or the handler may destroy this button; self then tests false and onClick_ is not
  // touched.
  const Ref<Button> self(this);
  if (TouchRouter* router = TouchRouter::Find(); router && router->pressSound) router->pressSound(*this);
  if (!handler_.empty()) CallHandler(target_.get(), handler_);
  if (self && onClick_) {
    const auto onClick = onClick_;  // the click code may rebind the button
    onClick();
  }
  return true;
}

}  // namespace engine::ui
