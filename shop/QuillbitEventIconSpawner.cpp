#include "shop/QuillbitEventIconSpawner.h"

#include "engine/GameObject.h"

void QuillbitEventIconSpawner::SetIcons() { ++iconLayouts; }

void QuillbitEventIconSpawner::Hide(bool state) { gameObject()->SetActive(!state); }
