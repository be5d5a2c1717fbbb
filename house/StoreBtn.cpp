/*
 * Keeps two flags, the button's state and the icon's hiding, and starts a fade only when a call
 * really changes its flag.
 */
#include "house/StoreBtn.h"

#include "shell/PackedSpriteAlphaController.h"

void StoreBtn::SetActive(bool state) {
  if (_active == state) return;
  _active = state;
  if (icon && !_hideIcon) icon->SetAlpha(state ? 1.0f : 0.0f, FadeSeconds);
}

void StoreBtn::HideIcon(bool state) {
  if (_hideIcon == state) return;
  _hideIcon = state;
  if (icon) icon->SetAlpha(state ? 0.0f : 1.0f, FadeSeconds);
}
