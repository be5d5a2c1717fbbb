#include "house/Cheat_PetContainer.h"

#ifdef QUILLBIT_DEV_TOOLS
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "pets/QuillbitGenerator.h"

const engine::HandlerTable& Cheat_PetContainer::Handlers() const {
  static const auto table = engine::MakeHandlers<Cheat_PetContainer>(
      {{"Exposure", &Cheat_PetContainer::Exposure}, {"Hide", &Cheat_PetContainer::Hide}});
  return table;
}

void Cheat_PetContainer::Init(int index) {
  Index = index;
  const std::string key = QuillbitGenerator::HiddenKindKey(index);
  if (engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key) <= 0)
    Hide();
  else
    Exposure();
  for (std::size_t i = 0; i < Images.size(); ++i)
    if (Images[i]) Images[i]->SetActive(static_cast<int>(i) == index);
}

void Cheat_PetContainer::Exposure() {
  engine::Prefs::SetInt(QuillbitGenerator::HiddenKindKey(Index), 1);
  if (Go_ExposureBtn) Go_ExposureBtn->SetActive(true);
  if (Go_HideBtn) Go_HideBtn->SetActive(false);
}

void Cheat_PetContainer::Hide() {
  engine::Prefs::SetInt(QuillbitGenerator::HiddenKindKey(Index), 0);
  if (Go_HideBtn) Go_HideBtn->SetActive(true);
  if (Go_ExposureBtn) Go_ExposureBtn->SetActive(false);
}
#endif
