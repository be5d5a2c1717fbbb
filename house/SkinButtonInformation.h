#pragma once
// One furniture type's icon on a skin button: its packed sprite's state animations are the type's
// skins, animation number = skin index.
#include "house/FurnitureSkinItemType.h"

namespace engine::ui {
class PackedSprite;
}

struct SkinButtonInformation {
  FurnitureSkinItemType type = FurnitureSkinItemType::None;
  engine::ui::PackedSprite* Ps_Icon = nullptr;
};
