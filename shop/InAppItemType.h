#pragma once
// The families of shop products; a product is (type, index).
#include <string_view>

enum class InAppItemType : int { None = 0, Cash = 1, Candy = 2, Package = 3 };

inline std::string_view InAppItemTypeName(InAppItemType type) {
  switch (type) {
    case InAppItemType::None: return "None";
    case InAppItemType::Cash: return "Cash";
    case InAppItemType::Candy: return "Candy";
    case InAppItemType::Package: return "Package";
  }
  return "";
}
