/*
 * Formats the constant chosen by type and writes it once, in Start, to the text component on the
 * same object, if there is one.
 */
#include "profile/CVValueCounter.h"

#include "engine/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "profile/UserCV.h"

std::string CVValueCounter::GetTypeOfValue(ValueType valueType) const {
  std::string value;
  if (valueType == ValueType::USERCV_GetDoingJewelCount) value = engine::FormatGroupedForDevice(UserCV::GetDoingJewelCount);
  // NONE gives an empty value, or just "x" with the mark.
  return ShowMultipleMark ? "x" + value : value;
}

void CVValueCounter::Start() {
  TEXT = GetComponent<engine::TextMesh>();
  if (TEXT) TEXT->SetText(GetTypeOfValue(type));
}
